// SPDX-License-Identifier: GPL-3.0-or-later
#include "FormatButtonStates.h"

#include "RichEditBox.h"
#include "TextCharacterFormat.h"
#include "TextDocument.h"
#include "TextRange.h"

#include <QAbstractButton>
#include <QAccessible>

namespace Orvel_2_5 {

namespace {

constexpr int retryMs = 100;

} // namespace

FormatButtonStates::FormatButtonStates(platform::RichEditBox& editor, QObject* parent)
    : QObject(parent)
    , editor_(editor)
{
    pending_.setSingleShot(true);
    connect(&pending_, &QTimer::timeout, this, &FormatButtonStates::refresh);
    connect(&editor, &QTextEdit::cursorPositionChanged, this, &FormatButtonStates::scheduleRefresh);
    connect(&editor, &QTextEdit::selectionChanged, this, &FormatButtonStates::scheduleRefresh);
    connect(&editor, &QTextEdit::currentCharFormatChanged, this, &FormatButtonStates::scheduleRefresh);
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
    pending_.start(0);
}

void FormatButtonStates::refresh()
{
    pending_.stop();
    // A change made in slices (a load, a large paste or format change) holds the editor
    // read-only until it is done; a read meanwhile would see it half done or hurry it to its end.
    // Its end brings no signal of its own, so the read is tried again a little later.
    if (editor_.isLoadingPlainText() || editor_.isReadOnly()) {
        pending_.start(retryMs);
        return;
    }
    const platform::FormatsOn read = editor_.Document()->Selection()->CharacterFormat()->formatsOnThroughout();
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
