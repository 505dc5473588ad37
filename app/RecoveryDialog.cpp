// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RecoveryDialog.h"

#include "editor/DocumentState.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace Orvel_2_5 {

// Lists the documents an earlier run left and turns the user's clicks into signals; loading and
// discarding are up to whoever is connected. The constructor builds one row for each entry, and
// the Recover, Discard and Recover All buttons lead to answered(), which drops the entry from
// left_, removes its row, emits the choice and closes the dialog once left_ is empty. A row and
// its entry are matched by the snapshot's path, so each entry needs a path of its own.
QString RecoveryDialog::nameOf(const platform::RecoveryStore::Left& left)
{
    return left.header.file.isEmpty() ? QCoreApplication::translate("RecoveryDialog", "Untitled") : QFileInfo(left.header.file).fileName();
}

QString RecoveryDialog::folderOf(const platform::RecoveryStore::Left& left)
{
    // An empty file name marks a document that was never saved. Otherwise the name is cut off:
    // "/home/u/a.txt" leaves "/home/u".
    if (left.header.file.isEmpty())
        return QCoreApplication::translate("RecoveryDialog", "a new document, never saved");
    return DocumentState::shownPath(QFileInfo(left.header.file).absolutePath());
}

RecoveryDialog::RecoveryDialog(const QList<platform::RecoveryStore::Left>& left, QWidget* parent)
    : QDialog(parent)
    , left_(left)
{
    setObjectName(QStringLiteral("RecoveryDialog"));
    setWindowTitle(QCoreApplication::translate("RecoveryDialog", "Recover unsaved documents"));
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(QCoreApplication::translate("RecoveryDialog", "The last run did not end properly. These documents had changes that were not saved:"), this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    auto* list = new QWidget;
    rows_ = new QVBoxLayout(list);
    rows_->setContentsMargins(0, 0, 0, 0);
    for (const platform::RecoveryStore::Left& entry : left) {
        auto* row = new QWidget(list);
        row->setObjectName(QStringLiteral("RecoveryRow"));
        // answered() finds the row to remove by this property and the object name above.
        row->setProperty("snapshotPath", entry.path);
        auto* line = new QHBoxLayout(row);
        const QString when = QLocale().toString(QDateTime::fromMSecsSinceEpoch(entry.header.takenMs), QLocale::ShortFormat);
        // The label shows rich text, so a file called "a<b>.txt" would lose part of its name
        // unless escaped. Passing all three values in one arg() call keeps a "%2" inside a file
        // name from being replaced.
        QString what = QStringLiteral("<b>%1</b><br>%2<br>%3").arg(nameOf(entry).toHtmlEscaped(), folderOf(entry).toHtmlEscaped(), when);
        if (entry.interruptedSave)
            what += QStringLiteral("<br>") + QCoreApplication::translate("RecoveryDialog", "the text before a save that did not finish").toHtmlEscaped();
        auto* label = new QLabel(what, row);
        label->setObjectName(QStringLiteral("RecoveryText"));
        label->setTextFormat(Qt::RichText);
        auto* recover = new QPushButton(QCoreApplication::translate("RecoveryDialog", "Recover"), row);
        recover->setObjectName(QStringLiteral("RecoverButton"));
        // The buttons read the same on every row, so the accessible name adds the document's name.
        recover->setAccessibleName(QCoreApplication::translate("RecoveryDialog", "Recover %1").arg(nameOf(entry)));
        auto* discard = new QPushButton(QCoreApplication::translate("RecoveryDialog", "Discard"), row);
        discard->setObjectName(QStringLiteral("DiscardButton"));
        discard->setAccessibleName(QCoreApplication::translate("RecoveryDialog", "Discard %1").arg(nameOf(entry)));
        line->addWidget(label, 1);
        line->addWidget(recover);
        line->addWidget(discard);
        rows_->addWidget(row);
        // Each handler captures its own copy, as entry is gone when a button is clicked.
        const QString path = entry.path;
        connect(recover, &QPushButton::clicked, this, [this, path] { answered(path, true); });
        connect(discard, &QPushButton::clicked, this, [this, path] { answered(path, false); });
    }
    // Takes up the spare height, which keeps a few rows together at the top.
    rows_->addStretch(1);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    // Hands list, made without a parent, to the scroll area, which owns it from here on.
    scroll->setWidget(list);
    layout->addWidget(scroll, 1);

    auto* buttons = new QDialogButtonBox(this);
    auto* all = buttons->addButton(QCoreApplication::translate("RecoveryDialog", "Recover All"), QDialogButtonBox::AcceptRole);
    all->setObjectName(QStringLiteral("RecoverAllButton"));
    auto* later = buttons->addButton(QCoreApplication::translate("RecoveryDialog", "Decide Later"), QDialogButtonBox::RejectRole);
    later->setObjectName(QStringLiteral("DecideLaterButton"));
    // Enter must never throw a text away, nor close the list unanswered by accident.
    all->setDefault(true);
    connect(all, &QPushButton::clicked, this, [this] {
        // answered() erases from left_, so the loop has to run over a copy.
        const QList<platform::RecoveryStore::Left> every = left_;
        for (const platform::RecoveryStore::Left& entry : every)
            answered(entry.path, true);
    });
    // Emits neither choice and leaves left_ as it is, so the remaining entries stay unanswered.
    connect(later, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(560, 320);
}

void RecoveryDialog::answered(const QString& path, bool recover)
{
    const auto found = std::find_if(left_.begin(), left_.end(), [&](const platform::RecoveryStore::Left& entry) { return entry.path == path; });
    // A path already answered is ignored, so a second click before its row is gone does not emit
    // again.
    if (found == left_.end())
        return;
    // Copied before the erase, which makes found invalid; the signals below still need the entry.
    const platform::RecoveryStore::Left entry = *found;
    left_.erase(found);
    // The click being handled came from a button inside the row, so deletion waits for the event
    // loop.
    for (QWidget* row : findChildren<QWidget*>(QStringLiteral("RecoveryRow"))) {
        if (row->property("snapshotPath").toString() == path)
            row->deleteLater();
    }
    if (recover)
        Q_EMIT recoverChosen(entry);
    else
        Q_EMIT discardChosen(entry);
    // Comes after the signal, so the last choice is delivered before the dialog finishes.
    if (left_.isEmpty())
        accept();
}

} // namespace Orvel_2_5
