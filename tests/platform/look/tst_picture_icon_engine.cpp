// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures drawn at build time, one file per device pixel ratio (orvel_add_pictures): each ratio
// is served from its own file, other sizes from the largest file that fits (or the smallest, made
// smaller), and a missing picture is no icon.
#include "platform/look/PictureIconEngine.h"

#include "support/QtTestMain.h"

#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QTest>

namespace {

const QString base = QStringLiteral(":/look_test_pictures/note");

QImage drawnFile(const QString& ratio)
{
    QImage image = QImage(base + QLatin1Char('@') + ratio + QStringLiteral("x.png")).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(1);
    return image;
}

} // namespace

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
        QVERIFY(!expected.isNull());
        QCOMPARE(pixmap.size(), expected.size());
        QImage drawn = pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        drawn.setDevicePixelRatio(1);
        QCOMPARE(drawn, expected);
    }

    void otherSizesComeFromTheLargestFileThatFits_data()
    {
        QTest::addColumn<QSize>("asked");
        QTest::addColumn<QString>("file");
        QTest::newRow("between 1 and 1.25") << QSize(26, 22) << QStringLiteral("1");
        QTest::newRow("between 1.5 and 2") << QSize(40, 36) << QStringLiteral("1.5");
        QTest::newRow("smaller than all") << QSize(12, 10) << QStringLiteral("1");
        QTest::newRow("larger than all") << QSize(96, 80) << QStringLiteral("2");
    }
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
        if (source.width() <= asked.width() && source.height() <= asked.height())
            QCOMPARE(drawn, source);
        else
            QCOMPARE(drawn, source.scaled(pixmap.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_ARGB32_Premultiplied));
        // Its aspect is kept.
        QVERIFY(std::abs(pixmap.width() * source.height() - pixmap.height() * source.width()) <= source.height());
    }

    void aPictureWithoutFilesIsNoIcon()
    {
        QVERIFY(platform::PictureIconEngine::icon(QStringLiteral(":/look_test_pictures/no-such-picture")).isNull());
        QVERIFY(platform::PictureIconEngine::icon(QString()).isNull());
    }

    void itsSizeIsTheDrawnOne()
    {
        const QIcon icon = platform::PictureIconEngine::icon(base);
        const QSize own = QImageReader(base + QStringLiteral("@1x.png")).size();
        QCOMPARE(icon.availableSizes().size(), 4);
        QCOMPARE(icon.availableSizes().front(), own);
        QCOMPARE(icon.availableSizes().back(), QImageReader(base + QStringLiteral("@2x.png")).size());
        QCOMPARE(icon.actualSize(QSize(100, 100)), own);
        QVERIFY(icon.actualSize(QSize(12, 12)).width() <= 12);
    }
};

ORVEL_TEST_MAIN(PictureIconEngineTest)

#include "tst_picture_icon_engine.moc"
