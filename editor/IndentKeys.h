// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editor/Indentation.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

namespace platform {
class RichEditBox;
}

namespace Orvel_2_5 {

// The keys that indent in an editor, as source editors have them: Tab over lines indents them,
// Shift+Tab unindents (with or without a selection), Enter keeps the line's indentation (a
// level more after the language's opener), Tab at a cursor in source types one level. Tab and
// Shift+Tab never move the focus out of the text. The indentation follows the document's file
// and text (Indentation::forDocument), looked at again once its text has changed when it did not
// tell before.
class IndentKeys : public QObject {
    Q_OBJECT
public:
    // Watches editor's keys; editor must outlive the object or be its parent.
    explicit IndentKeys(platform::RichEditBox& editor, QObject* parent = nullptr);

    // The document now belongs to fileName (empty: a new document) or its text was replaced:
    // the indentation is decided again.
    void setFileName(const QString& fileName);
    // The indentation the keys use now.
    Indentation indentation();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<platform::RichEditBox> editor_;
    QString fileName_;
    std::optional<Indentation> decided_;
    // Whether decided_ came from the text itself (else from the language, until the text tells).
    bool fromText_ = false;
    int revision_ = -1;
};

} // namespace Orvel_2_5
