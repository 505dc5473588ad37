// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/recovery/Snapshot.h"

#include "platform/errors/Error.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace platform {

namespace {

// Turns a Snapshot into the bytes of its file and back. encode puts into the header the size of
// the text twice, in UTF-8 bytes and in UTF-16 units, so that decode can tell a whole text from a
// cut or altered one. decode goes through the parts in file order, and each step relies on the
// checks before it: the version, the header's end, the JSON, then the sizes and the runs. A failed
// check raises IOError, so no half-read snapshot reaches the caller.
const QByteArray kMagic = QByteArrayLiteral("recovery-snapshot ");

[[noreturn]] void damaged(const QString& why)
{
    throw IOError(QCoreApplication::translate("Snapshot", "The recovery snapshot is damaged: %1").arg(why));
}

} // namespace

QByteArray Snapshot::encode() const
{
    const QByteArray body = text.toUtf8();
    QJsonArray runList;
    // Each run becomes three numbers in one flat array, which decode reads back in steps of three:
    // 5 units of bold italic without underline give 5, 3, 0.
    for (const SnapshotRun& run : runs) {
        runList.append(qint64(run.length));
        runList.append(int(run.flags));
        runList.append(int(run.underline));
    }
    QJsonObject loadedFile;
    loadedFile.insert(QStringLiteral("exists"), loaded.exists);
    loadedFile.insert(QStringLiteral("size"), loaded.size);
    // Kept as a string so that all 64 bits survive: JSON numbers are often handled as doubles,
    // which are exact for integers only up to 2^53.
    loadedFile.insert(QStringLiteral("modifiedNs"), QString::number(loaded.modifiedNs));
    loadedFile.insert(QStringLiteral("hash"), QString::fromLatin1(loaded.hash.toHex()));
    QJsonObject head;
    head.insert(QStringLiteral("file"), file);
    head.insert(QStringLiteral("encoding"), encoding);
    head.insert(QStringLiteral("byteOrderMark"), byteOrderMark);
    head.insert(QStringLiteral("lineEnd"), lineEnd);
    head.insert(QStringLiteral("loaded"), loadedFile);
    head.insert(QStringLiteral("cursor"), qint64(cursor));
    head.insert(QStringLiteral("takenMs"), QString::number(takenMs));
    head.insert(QStringLiteral("textBytes"), qint64(body.size()));
    head.insert(QStringLiteral("textUnits"), qint64(text.size()));
    head.insert(QStringLiteral("runs"), runList);

    QByteArray bytes = kMagic + QByteArray::number(formatVersion) + '\n';
    // The compact form has no line breaks, and JSON escapes those inside strings, so the header
    // stays on one line and the next '\n' marks its end for decode. The text needs no escaping
    // because it runs to the end of the file.
    bytes += QJsonDocument(head).toJson(QJsonDocument::Compact);
    bytes += '\n';
    bytes.reserve(bytes.size() + body.size());
    bytes += body;
    return bytes;
}

Snapshot Snapshot::decode(const QByteArray& bytes, bool headerOnly)
{
    if (!bytes.startsWith(kMagic))
        damaged(QCoreApplication::translate("Snapshot", "it does not start as a snapshot does"));
    const qsizetype firstEnd = bytes.indexOf('\n');
    bool numeric = false;
    const int version = bytes.mid(kMagic.size(), firstEnd - kMagic.size()).toInt(&numeric);
    // Without a line end firstEnd is -1 and the number parsed above means nothing, so that case is
    // refused here even if the digits were readable.
    if (firstEnd < 0 || !numeric || version < 1)
        damaged(QCoreApplication::translate("Snapshot", "its version line is unreadable"));
    if (version > formatVersion)
        throw IOError(QCoreApplication::translate("Snapshot", "The recovery snapshot was written by a newer version of this program (layout %1)").arg(version));
    const qsizetype headEnd = bytes.indexOf('\n', firstEnd + 1);
    if (headEnd < 0)
        damaged(QCoreApplication::translate("Snapshot", "its header is cut off"));
    QJsonParseError parseError {};
    const QJsonDocument json = QJsonDocument::fromJson(bytes.mid(firstEnd + 1, headEnd - firstEnd - 1), &parseError);
    if (parseError.error != QJsonParseError::NoError || !json.isObject())
        damaged(QCoreApplication::translate("Snapshot", "its header is not readable (%1)").arg(parseError.errorString()));
    const QJsonObject head = json.object();

    Snapshot snapshot;
    snapshot.file = head.value(QStringLiteral("file")).toString();
    // A missing key, or one of another type, gives the same default as a new Snapshot has instead
    // of an error.
    snapshot.encoding = head.value(QStringLiteral("encoding")).toString(QStringLiteral("UTF-8"));
    snapshot.byteOrderMark = head.value(QStringLiteral("byteOrderMark")).toBool();
    snapshot.lineEnd = head.value(QStringLiteral("lineEnd")).toString(QStringLiteral("LF"));
    const QJsonObject loadedFile = head.value(QStringLiteral("loaded")).toObject();
    snapshot.loaded.exists = loadedFile.value(QStringLiteral("exists")).toBool();
    snapshot.loaded.size = loadedFile.value(QStringLiteral("size")).toInteger();
    snapshot.loaded.modifiedNs = loadedFile.value(QStringLiteral("modifiedNs")).toString().toLongLong();
    snapshot.loaded.hash = QByteArray::fromHex(loadedFile.value(QStringLiteral("hash")).toString().toLatin1());
    snapshot.cursor = qsizetype(head.value(QStringLiteral("cursor")).toInteger());
    snapshot.takenMs = head.value(QStringLiteral("takenMs")).toString().toLongLong();
    // The header alone needs no text, so bytes may stop anywhere after the header's line end. The
    // cursor is then as stored, not yet held to the text's length.
    if (headerOnly)
        return snapshot;

    // A missing size becomes -1, which no real length equals. With 250 bytes and the header's line
    // end at index 199, the text must be 50 bytes.
    const qint64 textBytes = head.value(QStringLiteral("textBytes")).toInteger(-1);
    if (textBytes != bytes.size() - headEnd - 1)
        damaged(QCoreApplication::translate("Snapshot", "its text is %1 bytes where the header says %2").arg(bytes.size() - headEnd - 1).arg(textBytes));
    snapshot.text = QString::fromUtf8(QByteArrayView(bytes).sliced(headEnd + 1));
    // fromUtf8 puts replacement characters for malformed bytes rather than failing, so the unit
    // count is compared too. The text "né" is 3 bytes but 2 units.
    if (snapshot.text.size() != head.value(QStringLiteral("textUnits")).toInteger(-1))
        damaged(QCoreApplication::translate("Snapshot", "its text is not the text it was written with"));
    const QJsonArray runList = head.value(QStringLiteral("runs")).toArray();
    if (runList.size() % 3 != 0)
        damaged(QCoreApplication::translate("Snapshot", "its formats are incomplete"));
    qsizetype covered = 0;
    for (qsizetype i = 0; i < runList.size(); i += 3) {
        SnapshotRun run;
        run.length = qsizetype(runList.at(i).toInteger(-1));
        run.flags = quint8(runList.at(i + 1).toInt());
        run.underline = quint8(runList.at(i + 2).toInt());
        // For a text of 8 units, runs of 5 and 3 pass, while 5 and 4 stop here because 9 is past
        // the end. A length that is not a number reads as -1 and is refused as well.
        if (run.length <= 0 || covered + run.length > snapshot.text.size())
            damaged(QCoreApplication::translate("Snapshot", "its formats do not fit its text"));
        covered += run.length;
        snapshot.runs.append(run);
    }
    // Runs that end early are refused too: a single run of 5 leaves 3 of 8 units without a format.
    // An empty text passes only with no runs.
    if (covered != snapshot.text.size())
        damaged(QCoreApplication::translate("Snapshot", "its formats do not cover its text"));
    snapshot.cursor = std::clamp<qsizetype>(snapshot.cursor, 0, snapshot.text.size());
    return snapshot;
}

} // namespace platform
