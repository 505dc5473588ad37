// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/encoding/TextEncoding.h"
#include "platform/errors/Error.h"

#include <QCoroTask>
#include <QString>

#include <optional>

class QWidget;

namespace Orvel_2_5 {

// The questions about a document's encoding: what to do when the text holds a character the
// encoding cannot hold, and which encoding to take from the list the editor offers.
class EncodingQuestion {
public:
    // Asks "Save as UTF-8" / "Choose Encoding…" / "Cancel" about the character problem names;
    // the encoding to save in instead (UTF-8, or the one chosen from the list), or nothing when
    // the user cancels, here or in the list.
    static QCoro::Task<std::optional<platform::TextEncoding>> askInsteadAsync(platform::UnencodableTextError problem);

    // Lets the user pick one of TextEncoding::offered(), current preselected; nothing on cancel.
    static QCoro::Task<std::optional<platform::TextEncoding>> chooseAsync(QString title, platform::TextEncoding current);
};

} // namespace Orvel_2_5
