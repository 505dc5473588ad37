// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/text/TextCharacterFormat.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <array>
#include <optional>

class QAbstractButton;

namespace platform {
class RichEditBox;
}

namespace Orvel_2_5 {

// Keeps the four format buttons checked exactly when the formatting command would switch the
// format off: when the whole selection (or, at the insertion point, what is typed next) is bold,
// italic, single-underlined or struck through. A mixed selection reads unchecked, as the
// commands treat it. The state follows the cursor, the selection and every edit, once per turn
// of the event loop, and assistive technology reads it as the buttons' checked state; a very
// large selection is read a piece per turn, so that the window keeps answering, and the buttons
// keep their state until the read is done. The buttons' clicks are left to the page: this only
// shows state.
class FormatButtonStates : public QObject {
    Q_OBJECT
public:
    // The formats a button can show.
    enum Format { Bold, Italic, Underline, Strikethrough };

    // Follows editor's selection.
    explicit FormatButtonStates(platform::RichEditBox& editor, QObject* parent = nullptr);

    // Makes button checkable and shows format on it from now on.
    void watch(Format format, QAbstractButton* button);

private:
    // A read of a large selection under way: the part still to read and what was read so far.
    struct Reading {
        int next = 0;
        int end = 0;
        std::optional<platform::FormatsOn> on;
    };

    void scheduleRefresh();
    void readOn();
    void show(const platform::FormatsOn& on);

    platform::RichEditBox& editor_;
    std::array<QPointer<QAbstractButton>, 4> buttons_;
    QTimer pending_;
    std::optional<Reading> reading_;
};

} // namespace Orvel_2_5
