#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "TextDecoder.h"
#include "TextRunCollector.h"

namespace orvel::docx::detail {

// The main document part from raw bytes to collected text: decoder and parser chained, so that the
// part is never held whole in memory.
class PartTextReader {
public:
    // A reader whose text may not grow beyond textLimit UTF-16 units.
    explicit PartTextReader(std::size_t textLimit = TextRunCollector::defaultTextLimit)
        : collector_(textLimit)
    {
    }

    // Takes the next bytes of the part; false once the part is known to be unusable.
    bool push(const std::uint8_t* data, std::size_t size);
    // Ends the part; true when it was acceptable, and text() then holds everything collected.
    bool finish();
    // Why the part was refused; one line.
    const std::string& error() const noexcept { return collector_.error(); }
    // The collected text, before cleanUnicode.
    std::u16string& text() noexcept { return collector_.text(); }

private:
    TextDecoder decoder_;
    TextRunCollector collector_;
    std::string utf8_;
};

} // namespace orvel::docx::detail
