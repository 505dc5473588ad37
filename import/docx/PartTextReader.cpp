// SPDX-License-Identifier: GPL-3.0-or-later
#include "PartTextReader.h"

namespace orvel::docx::detail {

bool PartTextReader::pushDecoded()
{
    // An error of the collector is final: later pieces are refused without reaching it.
    if (!collector_.error().empty())
        return false;
    // A piece may decode to nothing yet, which counts as success.
    return utf8_.empty() || collector_.push(utf8_.data(), utf8_.size());
}

bool PartTextReader::push(const std::uint8_t* data, std::size_t size)
{
    utf8_.clear();
    decoder_.decode(data, size, utf8_);
    return pushDecoded();
}

bool PartTextReader::finish()
{
    // What the decoder still holds must reach the collector before the collector is ended.
    utf8_.clear();
    decoder_.finish(utf8_);
    return pushDecoded() && collector_.finish();
}

} // namespace orvel::docx::detail
