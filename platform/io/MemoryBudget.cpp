// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/io/MemoryBudget.h"

#include <QFile>
#include <QLocale>

#include <sys/resource.h>

#include <atomic>
#include <limits>

namespace platform {

namespace {

// Works out how many more bytes the process may take, as the smallest of the figures that can be
// read. available() starts from the system's free memory and narrows it by the address space limit
// and the control group's room; a source that cannot be read gives unknown and narrows nothing. A
// value stored in g_override bypasses all of this.
constexpr qint64 unknown = -1;
std::atomic<qint64> g_override { unknown };

// A "Name: value kB" figure of a /proc file, in bytes, or unknown.
qint64 procFigure(const char* file, const QByteArray& name)
{
    QFile proc { QString::fromLatin1(file) };
    if (!proc.open(QIODevice::ReadOnly))
        return unknown;
    const QList<QByteArray> lines = proc.readAll().split('\n');
    for (const QByteArray& line : lines) {
        if (!line.startsWith(name))
            continue;
        // "MemAvailable:   2048 kB" leaves "2048" and "kB" here, which gives 2048 * 1024 = 2097152
        // bytes.
        const QList<QByteArray> parts = line.mid(name.size()).simplified().split(' ');
        bool ok = false;
        const qint64 value = parts.value(0).toLongLong(&ok);
        if (ok)
            return parts.value(1) == "kB" ? value * 1024 : value;
    }
    return unknown;
}

// A file holding one number (or "max"), or unknown.
qint64 numberIn(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return unknown;
    bool ok = false;
    // The word "max" does not parse, so a group without a limit counts as unknown.
    const qint64 value = file.readAll().trimmed().toLongLong(&ok);
    return ok ? value : unknown;
}

// What the control group (v2) this process runs in may still take, or unknown.
qint64 cgroupRoom()
{
    QFile self(QStringLiteral("/proc/self/cgroup"));
    if (!self.open(QIODevice::ReadOnly))
        return unknown;
    const QByteArray line = self.readLine().trimmed();
    if (!line.startsWith("0::"))
        return unknown;
    // Dropping "0::" keeps the path's leading slash: "0::/a" gives /sys/fs/cgroup/a.
    const QString folder = QStringLiteral("/sys/fs/cgroup") + QString::fromUtf8(line.mid(3));
    const qint64 limit = numberIn(folder + QStringLiteral("/memory.max"));
    const qint64 used = numberIn(folder + QStringLiteral("/memory.current"));
    if (limit < 0 || used < 0)
        return unknown;
    // Usage can exceed the limit; the floor of 0 keeps such a result from being read as unknown.
    return std::max<qint64>(0, limit - used);
}

} // namespace

qint64 MemoryBudget::available()
{
    const qint64 forced = g_override.load();
    if (forced != unknown)
        return forced;
    qint64 room = procFigure("/proc/meminfo", "MemAvailable:");
    // Starting from the largest value lets the limits below still decide.
    if (room < 0)
        room = std::numeric_limits<qint64>::max();
    rlimit limit {};
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
        const qint64 used = procFigure("/proc/self/status", "VmSize:");
        if (used >= 0)
            room = std::min<qint64>(room, std::max<qint64>(0, qint64(limit.rlim_cur) - used));
    }
    const qint64 group = cgroupRoom();
    if (group >= 0)
        room = std::min(room, group);
    return room;
}

void MemoryBudget::setAvailableForTesting(std::optional<qint64> bytes)
{
    // A negative request becomes 0, since storing -1 would switch the override off.
    g_override.store(bytes ? std::max<qint64>(0, *bytes) : unknown);
}

QString MemoryBudget::describeSize(qint64 bytes)
{
    return QLocale::c().formattedDataSize(bytes, 1, QLocale::DataSizeSIFormat);
}

} // namespace platform
