// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/FindBar.h"

#include "platform/text/RichEditBox.h"

#include <QCoreApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolButton>

#include <vector>

namespace Orvel_2_5 {

namespace {

// The text found is selected in the editor; the text to look for stays where the user types it.
void selectInEditor(platform::RichEditBox& editor, const QTextCursor& found)
{
    // The cursor is set first, because ensureCursorVisible() scrolls to wherever the editor's
    // cursor is.
    editor.setTextCursor(found);
    editor.ensureCursorVisible();
}

// The label serves twice: as the placeholder, which disappears once text is typed, and as the
// accessible name, which stays.
QLineEdit* field(QWidget* bar, const char* name, const QString& label)
{
    auto* edit = new QLineEdit(bar);
    edit->setObjectName(QLatin1String(name));
    edit->setPlaceholderText(label);
    edit->setAccessibleName(label);
    return edit;
}

// The label is not drawn; it only names the button for assistive tools. The caller adds what is
// seen, an arrow or a text.
QToolButton* toolButton(QWidget* bar, const char* name, const QString& label, const QString& toolTip)
{
    auto* button = new QToolButton(bar);
    button->setObjectName(QLatin1String(name));
    button->setAccessibleName(label);
    button->setToolTip(toolTip);
    return button;
}

// The shortcut belongs to scope and works while scope or a widget inside it has the focus, so the
// find keys work from the text with the bar hidden. A standard key gives only its first binding
// here.
QShortcut* shortcut(const QKeySequence& keys, QWidget& scope)
{
    auto* s = new QShortcut(keys, &scope);
    s->setContext(Qt::WidgetWithChildrenShortcut);
    return s;
}

} // namespace

// The editor is kept by reference and must outlive the bar. counter_ and seeker_ are built on the
// document the editor has at this moment, while find() and the replace functions ask the editor
// for its document at each call.
FindBar::FindBar(platform::RichEditBox& editor, QWidget& scope, QWidget* parent)
    : QWidget(parent)
    , editor_(editor)
    , counter_(editor.document())
    , seeker_(editor.document())
    , marks_(editor)
{
    setObjectName(QStringLiteral("FindBar"));
    setAccessibleName(QCoreApplication::translate("FindBar", "Find"));

    pattern_ = field(this, "FindText", QCoreApplication::translate("FindBar", "Find"));
    pattern_->setClearButtonEnabled(true);
    previous_ = toolButton(this, "FindPrevious", QCoreApplication::translate("FindBar", "Previous match"), QCoreApplication::translate("FindBar", "Previous match (Shift+Enter)"));
    previous_->setArrowType(Qt::UpArrow);
    next_ = toolButton(this, "FindNext", QCoreApplication::translate("FindBar", "Next match"), QCoreApplication::translate("FindBar", "Next match (Enter)"));
    next_->setArrowType(Qt::DownArrow);
    matchCase_ = new QCheckBox(QCoreApplication::translate("FindBar", "Match case"), this);
    matchCase_->setObjectName(QStringLiteral("MatchCase"));
    wholeWords_ = new QCheckBox(QCoreApplication::translate("FindBar", "Whole words"), this);
    wholeWords_->setObjectName(QStringLiteral("WholeWords"));
    regularExpression_ = new QCheckBox(QCoreApplication::translate("FindBar", "Regular expression"), this);
    regularExpression_->setObjectName(QStringLiteral("RegularExpression"));
    regularExpression_->setToolTip(QCoreApplication::translate("FindBar", "Perl's syntax; \\1 in the replacement stands for the first group"));
    count_ = new QLabel(this);
    count_->setObjectName(QStringLiteral("MatchCount"));
    // Room for seven digits is kept from the start, so that the row does not shift as the count
    // grows.
    count_->setMinimumWidth(count_->fontMetrics().horizontalAdvance(QStringLiteral("0000000 matches")));
    close_ = toolButton(this, "CloseFind", QCoreApplication::translate("FindBar", "Close find"), QCoreApplication::translate("FindBar", "Close (Escape)"));
    close_->setText(QStringLiteral("\u2715"));
    close_->setAutoRaise(true);

    replacement_ = field(this, "ReplaceText", QCoreApplication::translate("FindBar", "Replace with"));
    replaceOne_ = new QPushButton(QCoreApplication::translate("FindBar", "Replace"), this);
    replaceOne_->setObjectName(QStringLiteral("Replace"));
    replaceEvery_ = new QPushButton(QCoreApplication::translate("FindBar", "Replace all"), this);
    replaceEvery_->setObjectName(QStringLiteral("ReplaceAll"));

    auto* findRow = new QHBoxLayout;
    findRow->setContentsMargins(0, 0, 0, 0);
    findRow->setSpacing(6);
    findRow->addWidget(pattern_, 1);
    findRow->addWidget(previous_);
    findRow->addWidget(next_);
    findRow->addWidget(matchCase_);
    findRow->addWidget(wholeWords_);
    findRow->addWidget(regularExpression_);
    findRow->addWidget(count_);
    findRow->addWidget(close_);

    replaceRow_ = new QWidget(this);
    auto* replaceLayout = new QHBoxLayout(replaceRow_);
    replaceLayout->setContentsMargins(0, 0, 0, 0);
    replaceLayout->setSpacing(6);
    replaceLayout->addWidget(replacement_, 1);
    replaceLayout->addWidget(replaceOne_);
    replaceLayout->addWidget(replaceEvery_);
    replaceLayout->addStretch(0);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addLayout(findRow);
    layout->addWidget(replaceRow_);

    // The filter sees Enter in the two fields before they do; see eventFilter().
    pattern_->installEventFilter(this);
    replacement_->installEventFilter(this);
    connect(pattern_, &QLineEdit::textChanged, this, &FindBar::searchChanged);
    connect(matchCase_, &QCheckBox::toggled, this, &FindBar::searchChanged);
    connect(wholeWords_, &QCheckBox::toggled, this, &FindBar::searchChanged);
    connect(regularExpression_, &QCheckBox::toggled, this, &FindBar::searchChanged);
    connect(&seeker_, &MatchSeeker::found, this, [this](int start, int length) {
        QTextCursor found(editor_.document());
        // The first call sets both anchor and position, the second moves the position alone: start
        // 20 and length 5 select 20 to 25.
        found.setPosition(start);
        found.setPosition(start + length, QTextCursor::KeepAnchor);
        selectInEditor(editor_, found);
    });
    connect(previous_, &QToolButton::clicked, this, &FindBar::findPrevious);
    connect(next_, &QToolButton::clicked, this, &FindBar::findNext);
    connect(close_, &QToolButton::clicked, this, &FindBar::close);
    connect(replaceOne_, &QPushButton::clicked, this, &FindBar::replace);
    connect(replaceEvery_, &QPushButton::clicked, this, &FindBar::replaceAll);
    connect(&counter_, &MatchCounter::countChanged, this, &FindBar::showCount);

    connect(shortcut(QKeySequence::Find, scope), &QShortcut::activated, this, [this] { open(false); });
    connect(shortcut(QKeySequence(Qt::CTRL | Qt::Key_H), scope), &QShortcut::activated, this, [this] { open(true); });
    connect(shortcut(QKeySequence::FindNext, scope), &QShortcut::activated, this, &FindBar::findNext);
    connect(shortcut(QKeySequence::FindPrevious, scope), &QShortcut::activated, this, &FindBar::findPrevious);

    // Hidden explicitly, so that showing the parent does not bring the bar up with it.
    hide();
}

void FindBar::open(bool withReplace)
{
    const QTextCursor selection = editor_.textCursor();
    // Only a selection inside one paragraph becomes the pattern. One that takes in the paragraph's
    // closing break ends in the next block, so the previous pattern stays.
    if (selection.hasSelection() && editor_.document()->findBlock(selection.selectionStart()) == editor_.document()->findBlock(selection.selectionEnd())) {
        QString selected = selection.selectedText();
        // The editor's own separators (line breaks, objects) never appear in a pattern.
        selected.remove(QChar::LineSeparator).remove(QChar::ObjectReplacementCharacter);
        if (!selected.isEmpty())
            pattern_->setText(selected);
    }
    replaceRow_->setVisible(withReplace);
    // Receivers connected directly run before show(), while a closed bar is still hidden.
    Q_EMIT opened();
    show();
    pattern_->setFocus(Qt::ShortcutFocusReason);
    pattern_->selectAll();
    // Needed even after setText() above: on a hidden bar the textChanged signal reaches
    // searchChanged() too early and is ignored, and an unchanged pattern sends none. It must
    // follow show() for the same reason.
    searchChanged();
}

void FindBar::close()
{
    // Both are stopped before the bar goes, so that no later result of the seeker moves the
    // selection while the user is back in the text.
    counter_.stop();
    seeker_.stop();
    marks_.clear();
    hide();
    editor_.setFocus(Qt::OtherFocusReason);
}

void FindBar::placeInTabOrderBefore(QWidget* next)
{
    // Qt orders only widgets that take focus; those that take none in between do not matter.
    QWidget* before = next->previousInFocusChain();
    while (before != next && before->focusPolicy() == Qt::NoFocus)
        before = before->previousInFocusChain();
    // The focus chain is a ring, so coming back to next means that no other widget takes focus,
    // and the order is left alone.
    if (before == next)
        return;
    for (QWidget* widget : { static_cast<QWidget*>(pattern_), static_cast<QWidget*>(previous_), static_cast<QWidget*>(next_),
                             static_cast<QWidget*>(matchCase_), static_cast<QWidget*>(wholeWords_), static_cast<QWidget*>(regularExpression_),
                             static_cast<QWidget*>(close_),
                             static_cast<QWidget*>(replacement_), static_cast<QWidget*>(replaceOne_), static_cast<QWidget*>(replaceEvery_) }) {
        // Each widget is put after the one before it, which builds the chain from the widget found
        // above through the find row and then the replace row, with next following the last.
        setTabOrder(before, widget);
        before = widget;
    }
}

// Built from the widgets at each call, so there is no stored search to keep in step with them. The
// options are given in the order match case, whole words, regular expression.
TextSearch FindBar::search() const
{
    return TextSearch(pattern_->text(), { matchCase_->isChecked(), wholeWords_->isChecked(), regularExpression_->isChecked() });
}

QString FindBar::countText() const
{
    return count_->text();
}

bool FindBar::findNext()
{
    return find(false);
}

bool FindBar::findPrevious()
{
    return find(true);
}

// Leaves the selection as it was when the pattern is empty, invalid or not found. An invalid
// pattern puts its error in the count label, an empty one changes nothing.
bool FindBar::find(bool backward)
{
    const TextSearch current = search();
    if (current.pattern().isEmpty() || !checkPattern(current))
        return false;
    // A search still running from typing is dropped, since its result would select over the one
    // found here.
    seeker_.stop();
    const QTextCursor selection = editor_.textCursor();
    // Starting beyond the current match keeps it from being found again at once: with 10 to 14
    // selected, the next match is sought from 14 and the previous one from 10.
    const int from = backward ? selection.selectionStart() : selection.selectionEnd();
    const QTextCursor found = current.find(*editor_.document(), from, backward, true);
    if (found.isNull()) {
        count_->setText(QCoreApplication::translate("FindBar", "No matches"));
        return false;
    }
    selectInEditor(editor_, found);
    return true;
}

// Replaces the selection only if it is itself a match, then moves on. With nothing matching
// selected, the first press therefore just finds a match, and the second replaces it.
void FindBar::replace()
{
    if (editor_.isReadOnly())
        return;
    const TextSearch current = search();
    if (!checkPattern(current))
        return;
    QTextCursor selection = editor_.textCursor();
    if (current.isMatchAt(*editor_.document(), selection.selectionStart(), selection.selectionEnd())) {
        QTextCursor first(editor_.document());
        // charFormat() describes the character before the cursor, so one past the start gives the
        // format of the match's first character, which the replacement takes over.
        first.setPosition(selection.selectionStart() + 1);
        const QString replacement = current.replacementAt(*editor_.document(), selection.selectionStart(),
                                                          selection.selectionEnd(), replacement_->text());
        selection.insertText(replacement, first.charFormat());
        // The cursor now stands after the inserted text, so findNext() goes on from there and does
        // not search the replacement itself.
        editor_.setTextCursor(selection);
    }
    findNext();
}

int FindBar::replaceAll()
{
    if (editor_.isReadOnly())
        return 0;
    const TextSearch current = search();
    if (!checkPattern(current))
        return 0;
    QTextDocument& document = *editor_.document();
    struct Found {
        int position;
        int length;
        QString replacement;
    };
    std::vector<Found> matches;
    const QString replacement = replacement_->text();
    // Only a regular expression with a backslash in the replacement, such as \1, can give a
    // different text for each match. Otherwise one shared text serves all of them and the stored
    // replacement stays empty.
    const bool expanded = current.options().regularExpression && replacement.contains(u'\\');
    for (QTextBlock block = document.firstBlock(); block.isValid(); block = block.next()) {
        if (!expanded) {
            current.forEachMatchIn(block, [&](int position, int length) { matches.push_back({ position, length, QString() }); });
            continue;
        }
        // The groups are read from the paragraph as it is before anything is replaced.
        const QString text = block.text();
        current.forEachMatchIn(text, block.position(), 0, text.size(), [&](int position, int length) {
            // Positions count from the start of the document, but replacementIn() reads the
            // paragraph's text: in a block that starts at 120, a match at 125 is at index 5.
            matches.push_back({ position, length, current.replacementIn(text, { position - block.position(), length }, replacement) });
        });
    }
    if (matches.empty()) {
        count_->setText(QCoreApplication::translate("FindBar", "No matches"));
        return 0;
    }
    QTextCursor cursor(&document);
    // The edit block makes all the replacements a single undo step.
    cursor.beginEditBlock();
    // From the last match back, so that the positions of the ones before stay as they were.
    for (auto it = matches.rbegin(); it != matches.rend(); ++it) {
        // As in replace(), one past the start reads the format of the match's first character; it
        // must be read before the text is replaced.
        cursor.setPosition(it->position + 1);
        const QTextCharFormat format = cursor.charFormat();
        cursor.setPosition(it->position);
        cursor.setPosition(it->position + it->length, QTextCursor::KeepAnchor);
        cursor.insertText(expanded ? it->replacement : replacement, format);
    }
    cursor.endEditBlock();
    // Sent after the edit block is closed, so receivers see the finished document.
    Q_EMIT replacedAll(int(matches.size()));
    return int(matches.size());
}

void FindBar::searchChanged()
{
    // A hidden bar does no searching; open() calls this again once the bar is shown.
    if (!isVisible())
        return;
    const TextSearch current = search();
    // Started even for an empty or invalid pattern, which replaces the former count; showCount()
    // deals with both cases itself.
    counter_.start(current);
    if (current.pattern().isEmpty() || !checkPattern(current)) {
        seeker_.stop();
        marks_.clear();
        return;
    }
    marks_.show(current);
    // From where the selection starts, so that a longer pattern keeps the match it extends.
    seeker_.seek(current, editor_.textCursor().selectionStart());
}

// Has a side effect: an invalid pattern's error is written to the count label. An empty pattern is
// not judged here, so callers that mind it test for it themselves.
bool FindBar::checkPattern(const TextSearch& search)
{
    if (search.isValid())
        return true;
    count_->setText(search.errorString());
    return false;
}

void FindBar::showCount(int count, bool finished)
{
    if (pattern_->text().isEmpty()) {
        count_->clear();
        return;
    }
    // A count that arrives for an invalid pattern must not cover the error already shown.
    if (const TextSearch current = search(); !current.isValid()) {
        count_->setText(current.errorString());
        return;
    }
    // The ellipsis marks a count still under way: 12 reads "12 matches…" until the counter
    // finishes, then "12 matches".
    if (!finished) {
        count_->setText(QCoreApplication::translate("FindBar", "%n matches\u2026", nullptr, count));
        return;
    }
    if (count == 0)
        count_->setText(QCoreApplication::translate("FindBar", "No matches"));
    else if (count == 1)
        count_->setText(QCoreApplication::translate("FindBar", "1 match"));
    else
        count_->setText(QCoreApplication::translate("FindBar", "%n matches", nullptr, count));
}

bool FindBar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Tested before Shift, so Shift+Enter in the replacement field also replaces and does
            // not search backward.
            if (watched == replacement_)
                replace();
            else if (key->modifiers() & Qt::ShiftModifier)
                findPrevious();
            else
                findNext();
            // Returning true keeps the key from the field and from the widgets above it.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Escape arrives here from whichever child has the focus, provided that child leaves the key
// unhandled.
void FindBar::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace Orvel_2_5
