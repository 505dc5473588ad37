// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>

namespace platform {

// What a file was when it was read or written: whether it existed, its size, its modification
// time to the nanosecond and a hash of its bytes. Two identities tell whether another program
// changed the file in between: a touch that keeps the bytes is no change, a rewrite to the same
// size within the same clock tick is one (the hash tells).
struct FileIdentity {
    bool exists = false;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    QByteArray hash;

    // The identity of a file whose bytes are known (just read or just written): its size and time
    // from the system, the hash of bytes. No file at path gives an identity that does not exist.
    static FileIdentity of(const QString& path, QByteArrayView bytes);
    // The same, for bytes already hashed (with hashOf, or hashValue of a ContentHash fed them
    // piece by piece).
    static FileIdentity ofHashed(const QString& path, QByteArray hash);
    // The identity of the file at path now, reading it only when its time differs from known's
    // (to hash it); the size and time alone when that is enough to tell.
    static FileIdentity current(const QString& path, const FileIdentity& known);
    // The hash that identities hold for bytes.
    static QByteArray hashOf(QByteArrayView bytes);
    // The hash identities hold for bytes hashed a piece at a time with ContentHash.
    static QByteArray hashValue(std::uint64_t contentHash);

    // Whether the file as it is now (now) differs from what was read or written (this): it came
    // or went, its size changed, or its time changed along with its bytes.
    bool differsFrom(const FileIdentity& now) const;

    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

} // namespace platform
