// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QStringView>

#include <array>
#include <cstdint>

namespace platform {

// A 64-bit hash of a text, or of bytes, that can be taken a piece at a time: the pieces give the
// value the whole gives, however it is cut. Fast (several gigabytes a second) and meant to tell
// one content from another, not as a defence against anyone. The value is the same in every run
// of the program (a text hashes as the bytes of its UTF-16 in the machine's order).
class ContentHash {
public:
    // Adds the characters of piece after those added before.
    void add(QStringView piece);
    // Adds bytes after those added before.
    void add(QByteArrayView bytes);
    // The hash of everything added so far.
    std::uint64_t value() const;

    // The hash of text, as if it were added in one piece.
    static std::uint64_t of(QStringView text);
    // The hash of bytes, as if they were added in one piece.
    static std::uint64_t of(QByteArrayView bytes);

private:
    void addBytes(const unsigned char* bytes, std::size_t size);
    void stripe(const unsigned char* bytes);

    std::array<std::uint64_t, 4> lanes_ { 0x60EA27EEADC0B5D6ull, 0xC2B2AE3D27D4EB4Full, 0, 0x61C8864E7A143579ull };
    std::array<unsigned char, 32> pending_ {};
    std::size_t pendingSize_ = 0;
    std::uint64_t total_ = 0;
};

} // namespace platform
