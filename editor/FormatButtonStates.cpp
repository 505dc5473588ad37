// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/FormatButtonStates.h"

#include "platform/text/RichEditBox.h"
#include "platform/text/TextCharacterFormat.h"
#include "platform/text/TextDocument.h"
#include "platform/text/TextRange.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QElapsedTimer>
#include <QTextCursor>

#include <algorithm>

namespace Orvel_2_5 {

namespace {

constexpr int retryMs = 100;
// A selection longer than this is read a piece of this many characters at a time (about 3 ms of
// reading on plain prose), as many pieces per turn of the event loop as fit in the budget.
constexpr int readSliceLength = 256 * 1024;
constexpr qint64 turnBudgetMs = 12;

} // namespace

FormatButtonStates::FormatButtonStates(platform::RichEditBox& editor, QObject* parent)
    : QObject(parent)
    , editor_(editor)
{
    pending_.setSingleShot(true);
    connect(&pending_, &QTimer::timeout, this, &FormatButtonStates::readOn);
    connect(&editor, &QPlainTextEdit::cursorPositionChanged, this, &FormatButtonStates::scheduleRefresh);
    connect(&editor, &QPlainTextEdit::selectionChanged, this, &FormatButtonStates::scheduleRefresh);
    connect(&editor, &platform::RichEditBox::currentCharFormatChanged, this, &FormatButtonStates::scheduleRefresh);
    // A format written over the selection changes no position: the document tells of it.
    connect(editor.document(), &QTextDocument::contentsChanged, this, &FormatButtonStates::scheduleRefresh);
    connect(&editor, &platform::RichEditBox::plainTextLoaded, this, &FormatButtonStates::scheduleRefresh);
}

void FormatButtonStates::watch(Format format, QAbstractButton* button)
{
    button->setCheckable(true);
    // An interface made before the button was checkable reads it as a plain button; the next
    // question makes it afresh.
    if (QAccessibleInterface* seen = QAccessible::queryAccessibleInterface(button))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(seen));
    buttons_[format] = button;
    // A click flips a checkable button by itself; what the command made of the text decides.
    connect(button, &QAbstractButton::clicked, this, &FormatButtonStates::scheduleRefresh);
    scheduleRefresh();
}

void FormatButtonStates::scheduleRefresh()
{
    // Whatever changed, a read under way may no longer be right.
    reading_.reset();
    pending_.start(0);
}

void FormatButtonStates::readOn()
{
    // A change made in slices (a load, a large paste or format change) holds the editor
    // read-only until it is done; a read meanwhile would see it half done or hurry it to its end.
    // Its end brings no signal of its own, so the read is tried again a little later.
    if (editor_.isLoadingPlainText() || editor_.isReadOnly()) {
        pending_.start(retryMs);
        return;
    }
    const auto format = editor_.Document()->Selection()->CharacterFormat();
    if (!reading_) {
        const QTextCursor selection = editor_.textCursor();
        if (selection.selectionEnd() - selection.selectionStart() <= readSliceLength) {
            show(format->formatsOnThroughout());
            return;
        }
        reading_ = Reading { selection.selectionStart(), selection.selectionEnd(), std::nullopt };
    }
    QElapsedTimer clock;
    clock.start();
    while (reading_->next < reading_->end) {
        const int to = std::min(reading_->next + readSliceLength, reading_->end);
        if (const std::optional<platform::FormatsOn> here = format->formatsOnIn(reading_->next, to))
            reading_->on = reading_->on ? *reading_->on & *here : *here;
        reading_->next = to;
        // Once every format is missing somewhere, the rest of the selection cannot change that.
        if (reading_->on && *reading_->on == platform::FormatsOn {})
            break;
        if (clock.elapsed() >= turnBudgetMs && reading_->next < reading_->end) {
            pending_.start(0);
            return;
        }
    }
    const std::optional<platform::FormatsOn> on = reading_->on;
    reading_.reset();
    // Paragraph breaks alone read as the format where the selection starts.
    show(on ? *on : format->formatsOnThroughout());
}

void FormatButtonStates::show(const platform::FormatsOn& read)
{
    const bool on[] = { read.bold, read.italic, read.underline, read.strikethrough };
    for (int format = Bold; format <= Strikethrough; ++format) {
        QAbstractButton* button = buttons_[format];
        if (!button || button->isChecked() == on[format])
            continue;
        // The button tells assistive technology of its new state itself.
        button->setChecked(on[format]);
    }
}

} // namespace Orvel_2_5
