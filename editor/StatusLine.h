// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTimer>
#include <QWidget>

#include <vector>

class QLabel;
class QPlainTextEdit;
class QToolButton;

namespace Orvel_2_5 {

// The quiet line under the editor: where the cursor is (line and column), the document's encoding
// and line end (each a button that opens its menu), and a short message such as the
// confirmation of a save. It takes no focus and never grows taller than one line.
class StatusLine : public QWidget {
    Q_OBJECT
public:
    // Follows editor's cursor.
    explicit StatusLine(QPlainTextEdit& editor, QWidget* parent = nullptr);

    // Shows text beside the position until timeoutMs have passed (0: until the next message or
    // clearMessage) and tells assistive technology about it.
    void showMessage(const QString& text, int timeoutMs = 5000);
    // Takes the message away.
    void clearMessage();
    // The message shown now, or empty.
    QString message() const;

    // The cursor's position as shown: "Line L, Column C", both from 1. A line ends at every
    // paragraph and line break, as the saved file's do; a column is one character, a character
    // beyond the BMP included.
    QString positionText() const;

    // Shows the document's encoding and line end as their buttons' texts.
    void showFormat(const QString& encoding, const QString& lineEnd);
    // The two as shown, joined: "UTF-16 LE with BOM · CRLF".
    QString formatText() const;
    // The buttons that show the encoding and the line end; their menus are the page's.
    QToolButton* encodingButton() const { return encoding_; }
    QToolButton* lineEndButton() const { return lineEnd_; }

private:
    void updatePosition();
    void forgetLinesFrom(int position);
    int lineBreaksBefore(int blockNumber) const;
    void noteLineBreaksIn(int position, int added);

    QPlainTextEdit& editor_;
    // Entry n is how many line breaks within paragraphs come before paragraph n; entries from
    // known_ on are out of date. An edit only puts the ones after it out of date.
    mutable std::vector<int> breaksBefore_ { 0 };
    mutable int known_ = 1;
    // Whether a line break inside a paragraph (U+2028) ever went into the text; until one does,
    // every paragraph is one line.
    bool hasLineBreaks_ = false;
    QLabel* position_ = nullptr;
    QLabel* message_ = nullptr;
    QToolButton* encoding_ = nullptr;
    QToolButton* lineEnd_ = nullptr;
    QTimer pending_;
    QTimer messageTimeout_;
};

} // namespace Orvel_2_5
