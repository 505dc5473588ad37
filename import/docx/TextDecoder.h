// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace orvel::docx::detail {

// Turns the bytes of a part, fed in pieces of any size, into well-formed UTF-8 for the XML parser.
// A byte-order mark selects UTF-8, UTF-16LE/BE or UTF-32LE/BE and is dropped; without one the bytes
// are UTF-8. Every ill-formed sequence becomes one U+FFFD per maximal subpart; decoding never fails.
class TextDecoder {
public:
    // Appends to out the UTF-8 of the bytes [data, data + size) that complete a character.
    void decode(const std::uint8_t* data, std::size_t size, std::string& out);
    // Appends to out what the end of input settles: a pending incomplete sequence becomes U+FFFD.
    void finish(std::string& out);
private:
    enum class Encoding { Undecided, Utf8, Utf16LE, Utf16BE, Utf32LE, Utf32BE };

    void decodeBody(const std::uint8_t* data, std::size_t size, std::string& out);
    void decodeUtf8(const std::uint8_t* data, std::size_t size, std::string& out);
    void utf8Byte(std::uint8_t byte, std::string& out);
    void decodeUnits(const std::uint8_t* data, std::size_t size, std::string& out);
    void utf16Unit(std::uint32_t unit, std::string& out);
    std::size_t decideEncoding(); // returns the length of the byte-order mark

    Encoding encoding_ = Encoding::Undecided;
    std::uint8_t head_[4] = {}; // the first bytes, held until the byte-order mark is known
    std::size_t headSize_ = 0;

    // UTF-8: the bytes of the sequence in progress and what the next byte must be.
    std::uint8_t sequence_[4] = {};
    std::size_t sequenceSize_ = 0;
    std::size_t sequenceNeeded_ = 0;
    std::uint8_t nextLow_ = 0x80;
    std::uint8_t nextHigh_ = 0xBF;

    // UTF-16/32: bytes of an incomplete code unit, and a high surrogate waiting for its partner.
    std::uint8_t unit_[4] = {};
    std::size_t unitSize_ = 0;
    std::uint32_t pendingHigh_ = 0;
};

} // namespace orvel::docx::detail
