// SPDX-License-Identifier: GPL-3.0-or-later
// A save's text written to its file piece by piece while the pieces are still being taken.
#include "editor/LineEnds.h"
#include "editor/SaveStream.h"

#include "platform/encoding/TextCodec.h"
#include "platform/errors/Error.h"
#include "platform/io/FileIO.h"
#include "platform/encoding/ContentHash.h"

#include "support/QtTestMain.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFutureWatcher>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Orvel_2_5;
using testing_support::waitUntil;

namespace {

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// The raw text of a document: paragraphs broken by U+2029, a line separator of the file's own
// and one typed as a line break, pairs of surrogates, an object's stand-in and a character like it
// that was typed.
RawDocumentText sample()
{
    RawDocumentText raw;
    for (int i = 0; i < 300; ++i) {
        raw.text += QStringLiteral("line %1 caf\u00E9\u00A0\U0001F600\t").arg(i);
        if (i == 17) {
            raw.fileLineSeparators.append(raw.text.size());
            raw.text += QChar::LineSeparator;
        }
        if (i == 18)
            raw.text += QChar::LineSeparator;
        if (i == 40) {
            raw.embeddedObjects.append(raw.text.size());
            raw.text += QChar::ObjectReplacementCharacter;
        }
        if (i == 41)
            raw.text += QChar::ObjectReplacementCharacter;
        raw.text += QStringLiteral("\U0001F601");
        raw.text += QChar::ParagraphSeparator;
    }
    raw.text.chop(1);
    return raw;
}

// raw's characters in [from, to), its positions counted from from.
RawDocumentText pieceOf(const RawDocumentText& raw, qsizetype from, qsizetype to)
{
    RawDocumentText piece;
    piece.text = raw.text.sliced(from, to - from);
    for (const qsizetype at : raw.fileLineSeparators) {
        if (at >= from && at < to)
            piece.fileLineSeparators.append(at - from);
    }
    for (const qsizetype at : raw.embeddedObjects) {
        if (at >= from && at < to)
            piece.embeddedObjects.append(at - from);
    }
    return piece;
}

SaveStream::Outcome outcomeOf(const SaveStream& stream)
{
    QFuture<SaveStream::Outcome> outcome = stream.outcome();
    if (!waitUntil([&] { return outcome.isFinished(); }, 30000))
        qFatal("the write did not end");
    return outcome.result();
}

} // namespace

class SaveStreamTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(dir_.isValid()); }

    // Cut anywhere, a pair of surrogates and a line separator among them, the pieces make the
    // file of the whole text, in each encoding that holds every character and with each line end;
    // the hash is that of the raw text.
    void piecesCutAnywhereShouldMakeTheFileOfTheWhole_data()
    {
        QTest::addColumn<QByteArray>("encoding");
        QTest::addColumn<bool>("byteOrderMark");
        QTest::addColumn<int>("lineEnd");
        QTest::newRow("UTF-8 LF") << QByteArray("UTF-8") << false << int(LineEnd::Lf);
        QTest::newRow("UTF-8 with a mark CRLF") << QByteArray("UTF-8") << true << int(LineEnd::CrLf);
        QTest::newRow("UTF-16 LE CR") << QByteArray("UTF-16LE") << true << int(LineEnd::Cr);
        QTest::newRow("UTF-16 BE CRLF") << QByteArray("UTF-16BE") << false << int(LineEnd::CrLf);
        QTest::newRow("UTF-32 LE LF") << QByteArray("UTF-32LE") << true << int(LineEnd::Lf);
        QTest::newRow("UTF-32 BE CR") << QByteArray("UTF-32BE") << true << int(LineEnd::Cr);
    }
    void piecesCutAnywhereShouldMakeTheFileOfTheWhole()
    {
        QFETCH(QByteArray, encoding);
        QFETCH(bool, byteOrderMark);
        QFETCH(int, lineEnd);
        const platform::TextEncoding target = *platform::TextEncoding::fromName(encoding, byteOrderMark);
        const RawDocumentText raw = sample();
        const QByteArray expected = platform::TextCodec(target).encode(fileTextOfRaw(raw, LineEnd(lineEnd))).bytes;
        const QString path = dir_.filePath(QStringLiteral("pieces.txt"));
        // Cuts at every place near a pair, a line separator and an object, and pieces of one character.
        const qsizetype pair = raw.text.indexOf(QStringLiteral("\U0001F600"));
        const qsizetype separator = raw.fileLineSeparators.front();
        const qsizetype object = raw.embeddedObjects.front();
        for (const qsizetype size : { qsizetype(1), qsizetype(1000), raw.text.size() }) {
            for (const qsizetype shift : { pair, pair + 1, pair + 2, separator, separator + 1, object, object + 1 }) {
                SaveStream stream(path, LineEnd(lineEnd), target);
                qsizetype from = 0;
                for (qsizetype to = shift % size == 0 ? size : shift % size; from < raw.text.size(); to += size) {
                    to = std::min(to, raw.text.size());
                    stream.append(pieceOf(raw, from, to));
                    from = to;
                }
                stream.finish();
                const SaveStream::Outcome outcome = outcomeOf(stream);
                QVERIFY(!outcome.failure);
                const QByteArray saved = contentsOf(path);
                QVERIFY2(saved == expected, qPrintable(QStringLiteral("pieces of %1 from %2").arg(size).arg(shift)));
                QCOMPARE(outcome.identity, platform::FileIdentity::of(path, expected));
                QCOMPARE(outcome.rawContentHash, platform::ContentHash::of(raw.text));
                // Pieces of one character cut everywhere at once.
                if (size == 1)
                    break;
            }
        }
    }

    // An empty text makes a file of the mark alone.
    void anEmptyTextShouldWriteTheMarkAlone()
    {
        const QString path = dir_.filePath(QStringLiteral("empty.txt"));
        SaveStream stream(path, LineEnd::CrLf, *platform::TextEncoding::fromName("UTF-16LE", true));
        stream.finish();
        QVERIFY(!outcomeOf(stream).failure);
        QCOMPARE(contentsOf(path), QByteArray("\xFF\xFE"));
    }

    // A stream abandoned, or gone without finishing, leaves the file as it was, and nothing of
    // the new text beside it; the end of the program does not wait for it.
    void anUnfinishedStreamShouldLeaveTheFileAsItWas()
    {
        const QString folder = dir_.filePath(QStringLiteral("unfinished"));
        QVERIFY(QDir().mkpath(folder));
        const QString path = QDir(folder).filePath(QStringLiteral("kept.txt"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("old");
        }
        QFuture<SaveStream::Outcome> abandoned;
        {
            SaveStream stream(path, LineEnd::Lf, platform::TextEncoding::utf8());
            stream.append(pieceOf(sample(), 0, 100));
            abandoned = stream.outcome();
        }
        QVERIFY(waitUntil([&] { return abandoned.isFinished(); }, 30000));
        QVERIFY(abandoned.result().failure);
        platform::FileIO::waitForWrites();
        QCOMPARE(contentsOf(path), QByteArray("old"));
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("kept.txt") });
    }

    // A file that cannot be written says why, and the stream takes no more of the text.
    void aFailedWriteShouldSayWhyAndTakeNoMore()
    {
        const QString path = dir_.filePath(QStringLiteral("no such folder/notes.txt"));
        SaveStream stream(path, LineEnd::Lf, platform::TextEncoding::utf8());
        const SaveStream::Outcome outcome = outcomeOf(stream);
        QVERIFY(outcome.failure);
        try {
            std::rethrow_exception(outcome.failure);
        } catch (const platform::IOError& e) {
            QVERIFY2(e.Message().contains(QStringLiteral("notes.txt")), qPrintable(e.Message()));
        }
        stream.append(pieceOf(sample(), 0, 100));
        QVERIFY(stream.hasRoom());
        QVERIFY(!QFile::exists(path));
    }

    // A program that ends while a large text is still taken for a save has the rest taken at
    // once and the text written before it ends: the file holds all of it, in an encoding written
    // as it is taken and in one written once all of it is.
    void aQuitWhileTheTextIsTakenShouldStillWriteItWhole_data()
    {
        QTest::addColumn<QByteArray>("encoding");
        QTest::newRow("UTF-8") << QByteArray("UTF-8");
        QTest::newRow("windows-1252") << QByteArray("windows-1252");
    }
    void aQuitWhileTheTextIsTakenShouldStillWriteItWhole()
    {
        QFETCH(QByteArray, encoding);
        const QString path = dir_.filePath(QStringLiteral("quit.txt"));
        // Long enough to take over several turns of the event loop even when not written meanwhile.
        const int lines = 800000;
        QString text;
        for (int i = 0; i < lines; ++i)
            text += QStringLiteral("line %1\tcaf\u00E9\u00A0and more words on it\n").arg(i);
        const QByteArray expected = platform::TextCodec(*platform::TextEncoding::fromName(encoding)).encode(text).bytes;
        // A file there already would be one another program wrote, and the save would ask first.
        QFile::remove(path);
        QProcess program;
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(QStringLiteral(SAVE_TAKE_THEN_QUIT), { path, QString::number(lines), QString::fromLatin1(encoding) });
        QVERIFY2(program.waitForFinished(120000), "the program did not end");
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QCOMPARE(program.readAllStandardOutput(), QByteArray("quit while taking\n"));
        const QByteArray saved = contentsOf(path);
        QCOMPARE(saved.size(), expected.size());
        QVERIFY(saved == expected);
        QCOMPARE(QDir(dir_.path()).entryList({ QStringLiteral("quit.txt.*") }, QDir::Files | QDir::Hidden), QStringList());
    }

private:
    QTemporaryDir dir_;
};

ORVEL_TEST_MAIN(SaveStreamTest)
#include "tst_save_stream.moc"
