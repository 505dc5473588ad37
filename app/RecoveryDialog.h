// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/recovery/RecoveryStore.h"

#include <QDialog>
#include <QList>

class QVBoxLayout;

namespace Orvel_2_5 {

// "Recover unsaved documents": what a run that did not end properly left, one row each with the
// document's name, its folder and when it was last kept, each with Recover and Discard. A row
// goes once answered; the dialog closes when none is left. Decide Later closes it with the rest
// kept on disk for the next start; nothing is ever discarded without the user's word.
class RecoveryDialog : public QDialog {
    Q_OBJECT
public:
    // Lists left, over parent.
    RecoveryDialog(const QList<platform::RecoveryStore::Left>& left, QWidget* parent = nullptr);

    // The entries not answered yet, in the order shown.
    QList<platform::RecoveryStore::Left> remaining() const { return left_; }
    // The name a row shows for an entry: its file's name, or "Untitled".
    static QString nameOf(const platform::RecoveryStore::Left& left);
    // The folder a row shows for an entry, or a word for a document that has none.
    static QString folderOf(const platform::RecoveryStore::Left& left);

Q_SIGNALS:
    // The user chose to recover left.
    void recoverChosen(const platform::RecoveryStore::Left& left);
    // The user chose to discard left.
    void discardChosen(const platform::RecoveryStore::Left& left);

private:
    void answered(const QString& path, bool recover);

    QList<platform::RecoveryStore::Left> left_;
    QVBoxLayout* rows_ = nullptr;
};

} // namespace Orvel_2_5
