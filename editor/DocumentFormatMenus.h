// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editor/LineEnds.h"

#include "platform/encoding/TextEncoding.h"

#include <QObject>
#include <QPointer>

class QMenu;
class QTextDocument;

namespace Orvel_2_5 {

class DocumentState;
class StatusLine;

// The menus of the status line's encoding and line-end buttons, and the line showing both. The
// encoding menu offers "Reopen with" (the page reads the file again, see reopenRequested) and
// "Save with" (the next saves use that encoding); the line-end menu converts the document's line
// ends, one step of the undo history.
class DocumentFormatMenus : public QObject {
    Q_OBJECT
public:
    // Keeps line showing state's encoding and line end, and gives line's buttons their menus;
    // document is the editor's. All three must outlive this object.
    DocumentFormatMenus(StatusLine& line, DocumentState& state, QTextDocument& document, QObject* parent = nullptr);

    // The short name shown for a line end: "LF", "CRLF" or "CR".
    static QString lineEndName(LineEnd lineEnd);
    // Makes lineEnd the line end the document is written with, as one undo step that undo takes
    // back (and with it the modified mark, when the step made it); nothing when it is already.
    static void convertLineEnds(DocumentState& state, QTextDocument& document, LineEnd lineEnd);

    // The menus, for tests and for the keyboard.
    QMenu* encodingMenu() const { return encodingMenu_; }
    QMenu* lineEndMenu() const { return lineEndMenu_; }

Q_SIGNALS:
    // The user asked to read the document's file again in encoding.
    void reopenRequested(const platform::TextEncoding& encoding);

private:
    void showFormat();
    void fillEncodingMenu();

    StatusLine& line_;
    QPointer<DocumentState> state_;
    QPointer<QTextDocument> document_;
    QMenu* encodingMenu_ = nullptr;
    QMenu* reopenMenu_ = nullptr;
    QMenu* saveMenu_ = nullptr;
    QMenu* lineEndMenu_ = nullptr;
};

} // namespace Orvel_2_5
