// SPDX-License-Identifier: GPL-3.0-or-later
// fontconfig's configuration loaded on a thread of its own at the start: what Qt's fonts find
// afterwards, fonts asked while it loads, and a warm-up its owner never waited for. Each case runs
// in a process of its own, so each starts before anything has loaded the configuration.
#include "support/QtTestMain.h"

#include "platform/shell/FontConfigWarmUp.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QTest>

#include <fontconfig/fontconfig.h>

using platform::FontConfigWarmUp;

namespace {

int systemFontCount()
{
    FcFontSet* fonts = FcConfigGetFonts(FcConfigGetCurrent(), FcSetSystem);
    return fonts ? fonts->nfont : 0;
}

} // namespace

class FontConfigWarmUpTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The configuration and the fonts are loaded by the time wait returns, and Qt's font database
    // is built from them.
    void qtFindsTheFontsLoaded()
    {
        FontConfigWarmUp warmUp;
        QVERIFY(warmUp.wait());
        QVERIFY(systemFontCount() > 0);
        // Asked again, it answers at once with the same answer.
        QVERIFY(warmUp.wait());
        const QStringList families = QFontDatabase::families();
        QVERIFY(!families.isEmpty());
        const QString matched = QFontInfo(QFontDatabase::systemFont(QFontDatabase::GeneralFont)).family();
        QVERIFY2(families.contains(matched), qPrintable(matched));
    }

    // Fonts asked of Qt while the warm-up still loads are matched as they are afterwards.
    void fontsAskedWhileItLoadsAreTheSame()
    {
        FontConfigWarmUp warmUp;
        const QStringList during = QFontDatabase::families();
        QFont title = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        title.setPixelSize(29);
        title.setWeight(QFont::DemiBold);
        const QString titleFamily = QFontInfo(title).family();
        QVERIFY(warmUp.wait());
        QVERIFY(!during.isEmpty());
        QCOMPARE(QFontDatabase::families(), during);
        QCOMPARE(QFontInfo(title).family(), titleFamily);
    }

    // A warm-up that goes before anyone waited for it ends its thread: the program goes on and a
    // later one finds the configuration.
    void aWarmUpNeverWaitedForEnds()
    {
        {
            FontConfigWarmUp unwaited;
        }
        FontConfigWarmUp later;
        QVERIFY(later.wait());
        QVERIFY(systemFontCount() > 0);
    }
};

ORVEL_TEST_MAIN(FontConfigWarmUpTest)
#include "tst_font_config_warm_up.moc"
