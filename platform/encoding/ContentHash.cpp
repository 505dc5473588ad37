// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/encoding/ContentHash.h"

#include <bit>
#include <cstring>

namespace platform {

namespace {

// The XXH64 scheme: four lanes over 32-byte stripes, so that a long text hashes at the speed of
// memory, and the tail and the lanes mixed in at the end.
constexpr std::uint64_t prime1 = 0x9E3779B185EBCA87ull;
constexpr std::uint64_t prime2 = 0xC2B2AE3D27D4EB4Full;
constexpr std::uint64_t prime3 = 0x165667B19E3779F9ull;
constexpr std::uint64_t prime4 = 0x85EBCA77C2B2AE63ull;
constexpr std::uint64_t prime5 = 0x27D4EB2F165667C5ull;

std::uint64_t word64(const unsigned char* bytes)
{
    // Copied rather than read through a cast pointer, because the bytes may start at any address.
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

std::uint32_t word32(const unsigned char* bytes)
{
    std::uint32_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

std::uint64_t round(std::uint64_t lane, std::uint64_t input)
{
    lane += input * prime2;
    return std::rotl(lane, 31) * prime1;
}

std::uint64_t merge(std::uint64_t hash, std::uint64_t lane)
{
    hash ^= round(0, lane);
    return hash * prime1 + prime4;
}

} // namespace

// Reads exactly 32 bytes, eight to a lane: lane 2 takes bytes 16 to 23.
void ContentHash::stripe(const unsigned char* bytes)
{
    for (std::size_t lane = 0; lane < 4; ++lane)
        lanes_[lane] = round(lanes_[lane], word64(bytes + 8 * lane));
}

// Between calls pending_ holds fewer than 32 bytes, those after the last full stripe. Adding 20
// bytes and then 50 keeps 20, takes 12 to complete a stripe, hashes 32 of the other 38 straight
// from the input and keeps 6.
void ContentHash::addBytes(const unsigned char* bytes, std::size_t size)
{
    // An empty view may hold no pointer at all.
    if (size == 0)
        return;
    total_ += size;
    if (pendingSize_ > 0) {
        const std::size_t taken = std::min(size, pending_.size() - pendingSize_);
        std::memcpy(pending_.data() + pendingSize_, bytes, taken);
        pendingSize_ += taken;
        bytes += taken;
        size -= taken;
        // Going on from here would set pendingSize_ to zero below and lose the bytes just
        // gathered.
        if (pendingSize_ < pending_.size())
            return;
        stripe(pending_.data());
        pendingSize_ = 0;
    }
    for (; size >= 32; bytes += 32, size -= 32)
        stripe(bytes);
    std::memcpy(pending_.data(), bytes, size);
    pendingSize_ = size;
}

void ContentHash::add(QStringView piece)
{
    addBytes(reinterpret_cast<const unsigned char*>(piece.utf16()), std::size_t(piece.size()) * sizeof(char16_t));
}

void ContentHash::add(QByteArrayView bytes)
{
    addBytes(reinterpret_cast<const unsigned char*>(bytes.data()), std::size_t(bytes.size()));
}

// Works on copies and changes no member, so more can be added afterwards and the value taken
// again.
std::uint64_t ContentHash::value() const
{
    std::uint64_t hash = 0;
    // From 32 bytes on at least one stripe has gone through the lanes; below that they still have
    // their starting values, and all the input is in pending_.
    if (total_ >= 32) {
        hash = std::rotl(lanes_[0], 1) + std::rotl(lanes_[1], 7) + std::rotl(lanes_[2], 12) + std::rotl(lanes_[3], 18);
        for (const std::uint64_t lane : lanes_)
            hash = merge(hash, lane);
    } else {
        hash = lanes_[2] + prime5;
    }
    hash += total_;
    const unsigned char* tail = pending_.data();
    std::size_t left = pendingSize_;
    // The tail goes in by eights, then at most one four, then single bytes: 15 bytes left make one
    // step of eight, one of four and three of one.
    for (; left >= 8; tail += 8, left -= 8)
        hash = std::rotl(hash ^ round(0, word64(tail)), 27) * prime1 + prime4;
    if (left >= 4) {
        hash = std::rotl(hash ^ (std::uint64_t(word32(tail)) * prime1), 23) * prime2 + prime3;
        tail += 4;
        left -= 4;
    }
    for (; left > 0; ++tail, --left)
        hash = std::rotl(hash ^ (*tail * prime5), 11) * prime1;
    // The shifts carry high bits down into low ones, which multiplication alone cannot do, so that
    // late input reaches the whole value.
    hash ^= hash >> 33;
    hash *= prime2;
    hash ^= hash >> 29;
    hash *= prime3;
    hash ^= hash >> 32;
    return hash;
}

std::uint64_t ContentHash::of(QStringView text)
{
    ContentHash hash;
    hash.add(text);
    return hash.value();
}

std::uint64_t ContentHash::of(QByteArrayView bytes)
{
    ContentHash hash;
    hash.add(bytes);
    return hash.value();
}

} // namespace platform
