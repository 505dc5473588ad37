// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QTextBlock>
#include <QWidget>

namespace platform {
class RichEditBox;
}

namespace Orvel_2_5 {

// The line numbers at the left of an editor's text: one per paragraph, in the editor's font,
// the cursor's one in the text's own colour and the others quieter (4.5:1 all the same). Only
// the paragraphs in view are read and painted, whatever the length of the text; it follows the
// view as it scrolls and the text as it changes.
class LineNumberGutter : public QWidget {
    Q_OBJECT
public:
    // A gutter at the left of editor, hidden until shown.
    explicit LineNumberGutter(platform::RichEditBox& editor);

    // Shows or hides the numbers; the text takes the room back when they go.
    void setShown(bool shown);
    // Whether the numbers are shown.
    bool isShown() const { return shown_; }
    // The width the numbers take: room for the largest, at least two digits.
    int neededWidth() const;
    // The numbers of the paragraphs painted last, top to bottom.
    QList<int> shownNumbers() const { return painted_; }

    // The colour of the numbers other than the cursor's on palette.
    static QColor numberColour(const QPalette& palette);
    // The gutter's background on palette.
    static QColor backgroundColour(const QPalette& palette);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateWidth();
    void updateLineOf(const QTextBlock& block);
    void place();

    QPointer<platform::RichEditBox> editor_;
    bool shown_ = false;
    int width_ = 0;
    QList<int> painted_;
    int currentNumber_ = -1;
};

} // namespace Orvel_2_5
