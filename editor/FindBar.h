// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editor/FindMarks.h"
#include "editor/MatchCounter.h"
#include "editor/MatchSeeker.h"
#include "editor/TextSearch.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QToolButton;
class QPushButton;

namespace platform {
class RichEditBox;
}

namespace Orvel_2_5 {

// The editor's find and replace bar. Hidden until Ctrl+F (find) or Ctrl+H (find and replace)
// within scope. As the pattern is typed, the first match at or after the cursor is selected and
// every match in view is marked; Enter finds the next match and Shift+Enter the previous one,
// going on from the other end of the text; Escape closes the bar and gives the focus back to the
// text. The pattern is a text or a regular expression (\1 in the replacement for its first
// group); one that does not compile is said so and replaces nothing. The number of matches is
// counted as the pattern or the text changes, without stalling the window. Replacing all is one
// step of undo.
class FindBar : public QWidget {
    Q_OBJECT
public:
    // A hidden bar searching editor, its keys active anywhere in scope.
    FindBar(platform::RichEditBox& editor, QWidget& scope, QWidget* parent = nullptr);

    // Shows the bar for finding (replacing too when withReplace), the pattern taken from the
    // selection when it lies within one paragraph, and puts the focus in the pattern.
    void open(bool withReplace);
    // Hides the bar and puts the focus back in the editor.
    void close();
    // Puts the bar's fields and buttons in the Tab order right before next, where it is shown.
    void placeInTabOrderBefore(QWidget* next);

    // Selects the next match after the selection; false, selection kept, when there is none.
    bool findNext();
    // Selects the match before the selection; false, selection kept, when there is none.
    bool findPrevious();
    // Replaces the selection when it is a match, then selects the next match.
    void replace();
    // Replaces every match as one step of undo and returns how many there were.
    int replaceAll();

    // The search the bar's fields describe.
    TextSearch search() const;
    // The line shown beside the fields: the number of matches, or what the last command did.
    QString countText() const;

Q_SIGNALS:
    // Replace all replaced count matches (at least one).
    void replacedAll(int count);
    // The bar was opened (to give it the place of others).
    void opened();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool find(bool backward);
    void searchChanged();
    void showCount(int count, bool finished);
    // False, with the reason shown, for a pattern that does not compile.
    bool checkPattern(const TextSearch& search);

    platform::RichEditBox& editor_;
    MatchCounter counter_;
    MatchSeeker seeker_;
    FindMarks marks_;
    QLineEdit* pattern_ = nullptr;
    QLineEdit* replacement_ = nullptr;
    QCheckBox* matchCase_ = nullptr;
    QCheckBox* wholeWords_ = nullptr;
    QCheckBox* regularExpression_ = nullptr;
    QToolButton* previous_ = nullptr;
    QToolButton* next_ = nullptr;
    QToolButton* close_ = nullptr;
    QLabel* count_ = nullptr;
    QWidget* replaceRow_ = nullptr;
    QPushButton* replaceOne_ = nullptr;
    QPushButton* replaceEvery_ = nullptr;
};

} // namespace Orvel_2_5
