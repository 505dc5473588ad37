// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>

namespace platform {
class RichEditBox;
}

namespace Orvel_2_5 {

// Marks where the cursor is: its line, subtly, across the whole width (painted under the text,
// once the layout has reached the line), and the bracket at the cursor with its partner
// (BracketMatch, an extra selection); a bracket without one is not marked. Both follow the cursor
// and the palette.
class CursorMarks : public QObject {
    Q_OBJECT
public:
    // Marks in editor (EditorHighlights), which must outlive the object or be its parent.
    explicit CursorMarks(platform::RichEditBox& editor, QObject* parent = nullptr);

    // Whether the current line is shown (it is by default).
    void setCurrentLineShown(bool shown);
    // Marks the cursor's place again.
    void update();
    // Where the current line is shown in the editor's viewport; null when it is not.
    QRect currentLineRect() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<platform::RichEditBox> editor_;
    bool currentLine_ = true;
    // Where the current line was painted last, to paint over when the cursor moves.
    QRect lineRect_;
};

} // namespace Orvel_2_5
