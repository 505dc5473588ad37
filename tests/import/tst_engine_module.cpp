// SPDX-License-Identifier: GPL-3.0-or-later
// The Word engine is a module the program opens when it first reads a Word document: a program
// that has read none maps neither the module nor the engine's libraries, the first import opens
// them and reads the document, and without a usable module an import fails with a message that
// names the module and why, leaving the document as it was. This test links nothing that pulls
// the engine's libraries in itself, so its process sees what the program's sees.
#include "support/QtTestMain.h"
#include "support/UnusableLibrary.h"
#include "support/TestSupport.h"

#include "import/WordImport.h"
#include "import/WordText.h"
#include "platform/errors/Error.h"
#include "platform/io/StorageFile.h"

#include <QFile>
#include <QLibraryInfo>
#include <QTemporaryDir>
#include <QTest>

#include <dlfcn.h>

#include <cstdint>

using testing_support::runTask;

namespace {

quint32 crc32Of(const QByteArray& bytes)
{
    quint32 crc = 0xffffffffu;
    for (const char c : bytes) {
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void put16(QByteArray& out, quint32 v)
{
    out.append(char(v & 0xff)).append(char((v >> 8) & 0xff));
}

void put32(QByteArray& out, quint32 v)
{
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

// A ZIP package of stored entries, written by hand: the test must not link libzip to make one.
QByteArray storedZip(const QList<std::pair<QByteArray, QByteArray>>& entries)
{
    QByteArray out;
    QByteArray directory;
    for (const auto& [name, data] : entries) {
        const quint32 offset = quint32(out.size());
        const quint32 crc = crc32Of(data);
        const auto common = [&](QByteArray& to) {
            put16(to, 20); // version needed
            put16(to, 0); // flags
            put16(to, 0); // stored
            put16(to, 0); // time
            put16(to, 0x21); // date
            put32(to, crc);
            put32(to, quint32(data.size()));
            put32(to, quint32(data.size()));
            put16(to, quint32(name.size()));
            put16(to, 0); // extra
        };
        put32(out, 0x04034b50);
        common(out);
        out += name;
        out += data;
        put32(directory, 0x02014b50);
        put16(directory, 20); // made by
        common(directory);
        put16(directory, 0); // comment
        put16(directory, 0); // disk
        put16(directory, 0); // internal attributes
        put32(directory, 0); // external attributes
        put32(directory, offset);
        directory += name;
    }
    const quint32 directoryOffset = quint32(out.size());
    out += directory;
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    put16(out, quint32(entries.size()));
    put16(out, quint32(entries.size()));
    put32(out, quint32(directory.size()));
    put32(out, directoryOffset);
    put16(out, 0);
    return out;
}

const QByteArray documentXml = QByteArrayLiteral(
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>"
    "<w:p><w:r><w:t>Hello</w:t></w:r></w:p>"
    "<w:p><w:r><w:rPr><w:b/></w:rPr><w:t>bold words</w:t></w:r></w:p>"
    "</w:body></w:document>");

// Whether a file whose name contains part is mapped into this process.
bool isMapped(const QByteArray& part)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    return maps.readAll().contains(part);
}

const QList<QByteArray> engineFiles { "liborvel-docx.so", "libzip.so", "libcrypto.so" };

} // namespace

class EngineModuleTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString document_;

private Q_SLOTS:
    void init()
    {
        QVERIFY(dir_.isValid());
        document_ = dir_.filePath(QStringLiteral("letter.docx"));
        QFile file(document_);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(storedZip({ { "word/document.xml", documentXml } }));
        qunsetenv("ORVEL_DOCX_MODULE");
    }

    void cleanup() { qunsetenv("ORVEL_DOCX_MODULE"); }

    // Runs first, while nothing has opened the engine: a module that is not there or is not the
    // engine's gives a message naming it and why, and the document is untouched.
    void unusableModuleFailsTheImportClearly_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("why");
        QTest::newRow("missing") << QStringLiteral("missing/liborvel-docx.so") << QStringLiteral("it is not installed");
        QTest::newRow("not a library") << QStringLiteral("garbage.so") << QStringLiteral("garbage.so");
        QTest::newRow("another library") << QStringLiteral("<qt>") << QStringLiteral("it is not the Word engine's module");
    }

    void unusableModuleFailsTheImportClearly()
    {
        QFETCH(QString, module);
        QFETCH(QString, why);
        const QString path = testing_support::unusableLibraryPath(dir_, module);
        QVERIFY(!path.isEmpty());
        qputenv("ORVEL_DOCX_MODULE", QFile::encodeName(path));
        const QByteArray before = [&] { QFile f(document_); return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray(); }();

        const auto file = platform::StorageFile::fromPath(document_);
        QString message;
        try {
            runTask(Orvel_2_5::textimport::importWordDocument(file));
        } catch (const platform::Error& error) {
            message = error.Message();
        }
        QVERIFY2(message.contains(QStringLiteral("Cannot read the Word document 'letter.docx'")), qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("the Word engine's module '%1' cannot be loaded").arg(path)), qPrintable(message));
        QVERIFY2(message.contains(why), qPrintable(message));
        QVERIFY2(!message.contains(QLatin1Char('\n')), qPrintable(message));

        // The plain-text routine says the same.
        QString plainMessage;
        try {
            runTask(Orvel_2_5::textimport::extractDocxText(file));
        } catch (const platform::Error& error) {
            plainMessage = error.Message();
        }
        QCOMPARE(plainMessage, message);

        QFile after(document_);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), before);
        QVERIFY(!isMapped("liborvel-docx.so"));
    }

    // A process that has read no Word document has none of the engine mapped; the first import
    // opens the module, reads the document with its formats, and the plain text follows. A
    // failed open before it (the module was missing then) is tried again.
    void firstImportOpensTheEngine()
    {
        for (const QByteArray& part : engineFiles)
            QVERIFY2(!isMapped(part), part.constData());

        const auto file = platform::StorageFile::fromPath(document_);
        qputenv("ORVEL_DOCX_MODULE", QFile::encodeName(dir_.filePath(QStringLiteral("gone.so"))));
        QVERIFY_THROWS_EXCEPTION(platform::Error, runTask(Orvel_2_5::textimport::importWordDocument(file)));
        qunsetenv("ORVEL_DOCX_MODULE");

        const auto imported = runTask(Orvel_2_5::textimport::importWordDocument(file));
        QVERIFY(imported.has_value());
        QCOMPARE(imported->sourcePath, document_);
        QVERIFY(isMapped("liborvel-docx.so"));
        // The engine reads XML itself: libxml2 comes in neither before nor with it.
        QVERIFY(!isMapped("libxml2.so"));
        QVERIFY(isMapped("libzip.so"));

        QCOMPARE(runTask(Orvel_2_5::textimport::extractDocxText(file)), QStringLiteral("Hellobold words"));
        // The program's own symbols stay apart from the engine's: nothing of it is found by name.
        QVERIFY(!::dlsym(RTLD_DEFAULT, "_ZN5orvel4docx11extractTextEPKhmNS0_8TextFormE"));
    }
};

ORVEL_TEST_MAIN(EngineModuleTest)
#include "tst_engine_module.moc"
