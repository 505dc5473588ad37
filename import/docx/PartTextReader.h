// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TextDecoder.h"
#include "TextRunCollector.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace orvel::docx::detail {

// The main document part from raw bytes to its text, on one thread: decoder and collector (with
// its tokenizer) chained, so that the part is never held whole in memory.
class PartTextReader {
public:
    // A reader that gives the part's text in the given form to sink, which must outlive it; the
    // text may not grow beyond textLimit UTF-16 units.
    PartTextReader(TextSink& sink, TextForm form,
                   std::size_t textLimit = TextRunCollector::defaultTextLimit,
                   ChangeView view = ChangeView::Accepted)
        : collector_(sink, form, textLimit, view)
    {
    }

    // Takes the next bytes of the part; false once the part is known to be unusable.
    bool push(const std::uint8_t* data, std::size_t size);
    // Ends the part; true when it was acceptable, and the sink then has everything.
    bool finish();
    // Why the part was refused; one line.
    const std::string& error() const noexcept { return collector_.error(); }

private:
    bool pushDecoded();

    TextDecoder decoder_;
    TextRunCollector collector_;
    std::string utf8_;
};

} // namespace orvel::docx::detail
