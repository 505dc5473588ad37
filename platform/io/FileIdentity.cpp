// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/io/FileIdentity.h"

#include "platform/encoding/ContentHash.h"

#include <QtEndian>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

bool statOf(const QString& path, FileIdentity& identity)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    identity.exists = true;
    identity.size = info.st_size;
    identity.modifiedNs = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return true;
}

} // namespace

QByteArray FileIdentity::hashValue(std::uint64_t contentHash)
{
    QByteArray value(sizeof contentHash, Qt::Uninitialized);
    qToBigEndian(contentHash, value.data());
    return value;
}

QByteArray FileIdentity::hashOf(QByteArrayView bytes)
{
    // Not a defence against anyone: a fast hash that tells one content from another, at the
    // speed of memory (a cryptographic one took as long as the write it checked).
    return hashValue(ContentHash::of(bytes));
}

FileIdentity FileIdentity::of(const QString& path, QByteArrayView bytes)
{
    FileIdentity identity;
    if (!statOf(path, identity))
        return {};
    identity.hash = hashOf(bytes);
    return identity;
}

FileIdentity FileIdentity::ofHashed(const QString& path, QByteArray hash)
{
    FileIdentity identity;
    if (!statOf(path, identity))
        return {};
    identity.hash = std::move(hash);
    return identity;
}

FileIdentity FileIdentity::current(const QString& path, const FileIdentity& known)
{
    FileIdentity identity;
    if (!statOf(path, identity))
        return {};
    if (known.exists && identity.size == known.size && identity.modifiedNs == known.modifiedNs) {
        identity.hash = known.hash;
        return identity;
    }
    if (!known.exists || identity.size != known.size)
        return identity;
    // Same size, another time: only the bytes tell whether it was rewritten or only touched.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return identity;
    ContentHash hash;
    QByteArray piece;
    for (;;) {
        piece = file.read(4 << 20);
        if (piece.isEmpty())
            break;
        hash.add(piece);
    }
    identity.hash = hashValue(hash.value());
    return identity;
}

bool FileIdentity::differsFrom(const FileIdentity& now) const
{
    if (exists != now.exists)
        return true;
    if (!exists)
        return false;
    if (size != now.size)
        return true;
    if (modifiedNs == now.modifiedNs)
        return false;
    return now.hash.isEmpty() || hash != now.hash;
}

} // namespace platform
