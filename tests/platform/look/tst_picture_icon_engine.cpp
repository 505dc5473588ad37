// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures drawn at build time, one file per device pixel ratio (orvel_add_pictures): each ratio
// is served from its own file, other sizes from the largest file that fits (or the smallest, made
// smaller), a missing picture is no icon, a file's pixels are read as its layout gives them and a
// file that is not one whole is no picture.
#include "platform/look/PictureIconEngine.h"

#include "support/QtTestMain.h"

#include <QFile>
#include <QIcon>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

namespace {

const QString base = QStringLiteral(":/look_test_pictures/note");

QImage drawnFile(const QString& ratio)
{
    // The expected image comes through the engine's own reader, so the tests that compare with it
    // check which file was chosen. That the pixels are decoded rightly is checked apart, against
    // bytes written by hand.
    return platform::PictureIconEngine::readFile(base + QLatin1Char('@') + ratio + QStringLiteral("x.argb"));
}

QByteArray littleEndianWords(std::initializer_list<quint32> words)
{
    QByteArray bytes;
    for (quint32 word : words) {
        // After the conversion the word's bytes in memory are little-endian on any machine:
        // 0xff102030 is appended as 30 20 10 ff.
        const quint32 little = qToLittleEndian(word);
        bytes.append(reinterpret_cast<const char*>(&little), 4);
    }
    return bytes;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A short write counts as a failure. The file is closed when the function returns, so its
    // bytes are on disk before a test opens it again.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// The first tests read the pictures built into the resources; the later ones write small files to
// a temporary folder, where single bytes can be chosen. Both go through the same two entries:
// icon() with a stem and readFile() with a full name.
class PictureIconEngineTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void eachRatioIsDrawnFromItsOwnFile_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QString>("file");
        QTest::newRow("1") << qreal(1) << QStringLiteral("1");
        QTest::newRow("1.25") << qreal(1.25) << QStringLiteral("1.25");
        QTest::newRow("1.5") << qreal(1.5) << QStringLiteral("1.5");
        QTest::newRow("2") << qreal(2) << QStringLiteral("2");
    }
    void eachRatioIsDrawnFromItsOwnFile()
    {
        QFETCH(qreal, ratio);
        QFETCH(QString, file);
        const QIcon icon = platform::PictureIconEngine::icon(base);
        QVERIFY(!icon.isNull());
        // The box the build drew it into (24x20), as a button asks for its icon.
        const QPixmap pixmap = icon.pixmap(QSize(24, 20), ratio);
        QCOMPARE(pixmap.devicePixelRatio(), ratio);
        const QImage expected = drawnFile(file);
        // Checked before the comparison, because a file that is missing would otherwise give an
        // empty size and a null image to compare with.
        QVERIFY(!expected.isNull());
        QCOMPARE(pixmap.size(), expected.size());
        // QCOMPARE on images also looks at the format and the device pixel ratio. Both are brought
        // to those of a file just read, so that only pixels can differ.
        QImage drawn = pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        drawn.setDevicePixelRatio(1);
        QCOMPARE(drawn, expected);
    }

    void otherSizesComeFromTheLargestFileThatFits_data()
    {
        QTest::addColumn<QSize>("asked");
        QTest::addColumn<QString>("file");
        // The 24x20 box is 30x25 device pixels at 1.25, 36x30 at 1.5 and 48x40 at 2. So 26x22 has
        // room for the first file only, and 40x36 for the third but not the fourth.
        QTest::newRow("between 1 and 1.25") << QSize(26, 22) << QStringLiteral("1");
        QTest::newRow("between 1.5 and 2") << QSize(40, 36) << QStringLiteral("1.5");
        QTest::newRow("smaller than all") << QSize(12, 10) << QStringLiteral("1");
        QTest::newRow("larger than all") << QSize(96, 80) << QStringLiteral("2");
    }
    // Everything is asked at ratio 1, so the size alone decides the file. The last check
    // multiplies crosswise to stay in whole numbers, and lets the width be off by one pixel at
    // most after rounding.
    void otherSizesComeFromTheLargestFileThatFits()
    {
        QFETCH(QSize, asked);
        QFETCH(QString, file);
        const QIcon icon = platform::PictureIconEngine::icon(base);
        const QPixmap pixmap = icon.pixmap(asked, 1);
        const QImage source = drawnFile(file);
        QVERIFY(!pixmap.isNull());
        QVERIFY2(pixmap.width() <= asked.width() && pixmap.height() <= asked.height(), "larger than asked");
        const QImage drawn = pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // A file that fits must come through untouched, never enlarged: 96x80 still gets the
        // pixels of the file for 2. Only the 12x10 row reaches the scaled comparison.
        if (source.width() <= asked.width() && source.height() <= asked.height())
            QCOMPARE(drawn, source);
        else
            QCOMPARE(drawn, source.scaled(pixmap.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_ARGB32_Premultiplied));
        // Its aspect is kept.
        QVERIFY(std::abs(pixmap.width() * source.height() - pixmap.height() * source.width()) <= source.height());
    }

    // Both an unknown stem and an empty one give a null icon, so a caller can tell from isNull()
    // alone that there is nothing to draw.
    void aPictureWithoutFilesIsNoIcon()
    {
        QVERIFY(platform::PictureIconEngine::icon(QStringLiteral(":/look_test_pictures/no-such-picture")).isNull());
        QVERIFY(platform::PictureIconEngine::icon(QString()).isNull());
    }

    void itsSizeIsTheDrawnOne()
    {
        const QIcon icon = platform::PictureIconEngine::icon(base);
        const QSize own = drawnFile(QStringLiteral("1")).size();
        QVERIFY(!own.isEmpty());
        QCOMPARE(icon.availableSizes().size(), 4);
        QCOMPARE(icon.availableSizes().front(), own);
        QCOMPARE(icon.availableSizes().back(), drawnFile(QStringLiteral("2")).size());
        // A larger box does not bring in the larger files: the size reported is that of the file
        // for ratio 1, while a smaller box shrinks it.
        QCOMPARE(icon.actualSize(QSize(100, 100)), own);
        QVERIFY(icon.actualSize(QSize(12, 12)).width() <= 12);
    }

    // Row by row, each pixel a little-endian premultiplied ARGB word, whatever the machine's order.
    void aFilesPixelsAreReadAsItsLayoutGivesThem()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString file = folder.filePath(QStringLiteral("two@1x.argb"));
        // After the four magic bytes come width and height, then the pixels: the first two words
        // are the upper row, the last two the lower.
        QVERIFY(writeFile(file, QByteArray("OPX1") + littleEndianWords({ 2, 2, 0xff102030, 0x80402000, 0x00000000, 0xff0000ff })));
        const QImage image = platform::PictureIconEngine::readFile(file);
        QCOMPARE(image.size(), QSize(2, 2));
        QCOMPARE(image.format(), QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(image.pixel(0, 0), QRgb(0xff102030));
        // The stored word is compared directly because pixel() undoes the premultiplication: with
        // alpha 0x80 the red 0x40 would come back as about twice that. The opaque and the fully
        // transparent pixels are not changed by this.
        QCOMPARE(reinterpret_cast<const quint32*>(image.constScanLine(0))[1], quint32(0x80402000));
        QCOMPARE(image.pixel(0, 1), QRgb(0x00000000));
        QCOMPARE(image.pixel(1, 1), QRgb(0xff0000ff));
        // A picture of that one file, on disk as in the resources.
        const QIcon icon = platform::PictureIconEngine::icon(folder.filePath(QStringLiteral("two")));
        QVERIFY(!icon.isNull());
        QCOMPARE(icon.availableSizes(), QList<QSize> { QSize(2, 2) });
        QCOMPARE(icon.pixmap(QSize(2, 2), 1).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), image);
    }

    void aFileThatIsNotOneWholeIsNoPicture_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Twelve bytes that promise 2x1 pixels, so a whole file has exactly eight more. The rows
        // below each break one part of that.
        const QByteArray header = QByteArray("OPX1") + littleEndianWords({ 2, 1 });
        const QByteArray pixels = littleEndianWords({ 0xff000000, 0xffffffff });
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("header cut short") << header.left(10);
        QTest::newRow("another magic") << QByteArray("PNG1") + header.mid(4) + pixels;
        QTest::newRow("pixels cut short") << header + pixels.left(7);
        QTest::newRow("bytes after the pixels") << header + pixels + QByteArray(1, '\0');
        // No pixels are needed for a width of 0, so the length agrees with the header and only the
        // size itself can be refused.
        QTest::newRow("no width") << QByteArray("OPX1") + littleEndianWords({ 0, 1 });
        // At four bytes a pixel this height needs 0x100000000 bytes, which is 0 when counted in 32
        // bits. The length has to be worked out in a wider type to refuse it.
        QTest::newRow("too tall") << QByteArray("OPX1") + littleEndianWords({ 1, 0x40000000 }) + littleEndianWords({ 0 });
        // The zeros make it longer than a header, so it cannot be refused merely for being short.
        QTest::newRow("a PNG file") << QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(24, '\0');
    }
    void aFileThatIsNotOneWholeIsNoPicture()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString file = folder.filePath(QStringLiteral("broken@1x.argb"));
        QVERIFY(writeFile(file, bytes));
        QVERIFY(platform::PictureIconEngine::readFile(file).isNull());
        // The icon's pixels are read only when asked for: it has none to give.
        const QIcon icon = platform::PictureIconEngine::icon(folder.filePath(QStringLiteral("broken")));
        QVERIFY(icon.pixmap(QSize(2, 1), 1).isNull());
        QVERIFY(platform::PictureIconEngine::readFile(folder.filePath(QStringLiteral("missing@1x.argb"))).isNull());
    }
};

// The class is declared in this source file, so its moc output has to be included below it.
ORVEL_TEST_MAIN(PictureIconEngineTest)

#include "tst_picture_icon_engine.moc"
