// SPDX-License-Identifier: GPL-3.0-or-later
// What the program needs before its first page reaches the screen, seen from a fresh start of
// the real program (FirstPageProbe): at most three fonts, and no SVG renderer, print support or
// encoding guesser loaded.
#include "support/QtTestMain.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Runs the probe as a child process and judges the report it prints. startTheProgram() gives the
// child a temporary home and the wanted language, sorts its output lines into a FirstPaint and
// puts a failure into errors as text. The tests look at errors first, then at painted, and only
// then at the fonts or libraries, because the lists of a start that broke off may be incomplete.
// Every test row starts the program anew, so rows share no state.
struct FirstPaint {
    // One entry for each distinct weight, style and pixel size, such as "400 0 13"; the probe has
    // already merged repeated requests.
    QStringList fonts;
    QStringList libraries;
    // Stays false unless the probe reached the last line of its report.
    bool painted = false;
    QString errors;
};

// Hands failures back as text because QVERIFY leaves with a plain return, which a function with a
// result cannot use.
FirstPaint startTheProgram(const QString& language)
{
    FirstPaint result;
    QTemporaryDir home;
    if (!home.isValid()) {
        result.errors = QStringLiteral("no temporary folder");
        return result;
    }
    QProcess probe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Saved settings or state of the person running the tests could change the first page, so the
    // child sees none of them.
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_STATE_HOME"), home.filePath(QStringLiteral("state")));
    // With a socket of its own the start cannot be taken for a second one beside an instance
    // already running.
    env.insert(QStringLiteral("ORVEL_INSTANCE_SOCKET"), home.filePath(QStringLiteral("orvel.socket")));
    env.insert(QStringLiteral("LANG"), language);
    // Cuts the locale down to its language: "de_DE.UTF-8" becomes "de" at the underscore, and
    // "C.UTF-8", which has none, becomes "C" at the dot.
    env.insert(QStringLiteral("LANGUAGE"), language.section(QLatin1Char('_'), 0, 0).section(QLatin1Char('.'), 0, 0));
    env.remove(QStringLiteral("LC_ALL"));
    // Rules from this variable override those the probe sets in code and could silence the font
    // messages it counts.
    env.remove(QStringLiteral("QT_LOGGING_RULES"));
    probe.setProcessEnvironment(env);
    probe.start(QStringLiteral(FIRST_PAGE_PROBE), {});
    if (!probe.waitForFinished(60000)) {
        probe.kill();
        // Waits for the killed child to end, so that the QProcess is not destroyed while it still
        // runs.
        probe.waitForFinished(5000);
        result.errors = QStringLiteral("the program showed no first page within a minute");
        return result;
    }
    for (const QString& line : QString::fromLocal8Bit(probe.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        // The numbers cut off the prefixes: "font " has 5 characters and "library " has 8. Lines
        // of another form, such as the empty one after the last newline, are passed over.
        if (line.startsWith(QLatin1String("font ")))
            result.fonts.append(line.mid(5));
        else if (line.startsWith(QLatin1String("library ")))
            result.libraries.append(line.mid(8));
        else if (line == QLatin1String("painted"))
            result.painted = true;
    }
    if (probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
        result.errors = QStringLiteral("the program ended with %1: %2").arg(probe.exitCode()).arg(QString::fromLocal8Bit(probe.readAllStandardError()));
    return result;
}

} // namespace

class FirstPaintTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // English, and German, whose texts are the longest.
    void theFirstPageNeedsThreeFontsAtMost_data() { languageRows(); }
    void theFirstPageNeedsThreeFontsAtMost()
    {
        QFETCH(QString, language);
        const FirstPaint start = startTheProgram(language);
        QVERIFY2(start.errors.isEmpty(), qPrintable(start.errors));
        QVERIFY(start.painted);
        // Nothing seen means the font engine no longer describes its requests, not that none was made.
        QVERIFY2(!start.fonts.isEmpty(), "no font request was seen before the first paint");
        // The same weight at two pixel sizes counts as two fonts.
        QVERIFY2(start.fonts.size() <= 3,
                 qPrintable(QStringLiteral("the first page asked for %1 fonts (weight, style, pixels): %2")
                                .arg(start.fonts.size())
                                .arg(start.fonts.join(QStringLiteral("; ")))));
    }

    void theFirstPageIsPaintedWithoutAnSvgRenderer_data() { languageRows(); }
    void theFirstPageIsPaintedWithoutAnSvgRenderer()
    {
        QFETCH(QString, language);
        const FirstPaint start = startTheProgram(language);
        QVERIFY2(start.errors.isEmpty(), qPrintable(start.errors));
        QVERIFY(start.painted);
        // Finding Qt's own Gui library proves that the list was read; an empty list would
        // otherwise pass the check for SVG below.
        QVERIFY2(start.libraries.filter(QStringLiteral("libQt6Gui")).size() == 1, "the libraries mapped were not listed");
        // Matches anywhere in the path and in either case, so it catches both libQt6Svg and a
        // plugin such as libqsvg.so.
        const QStringList svg = start.libraries.filter(QRegularExpression(QStringLiteral("svg"), QRegularExpression::CaseInsensitiveOption));
        QVERIFY2(svg.isEmpty(), qPrintable(QStringLiteral("mapped before the first paint: ") + svg.join(QStringLiteral(", "))));
    }

    // Printing, encoding guesses and the Word engine are loaded when first used, never for the
    // first page; QCoro is headers only.
    void theFirstPageIsPaintedWithoutLibrariesItNeverUses()
    {
        const FirstPaint start = startTheProgram(QStringLiteral("C.UTF-8"));
        QVERIFY2(start.errors.isEmpty(), qPrintable(start.errors));
        QVERIFY(start.painted);
        QVERIFY2(start.libraries.filter(QStringLiteral("libQt6Gui")).size() == 1, "the libraries mapped were not listed");
        const QRegularExpression unused(QStringLiteral("libQt6PrintSupport|liborvel-print|libuchardet|libQCoro6Core|liborvel-docx|libzip"));
        const QStringList mapped = start.libraries.filter(unused);
        QVERIFY2(mapped.isEmpty(), qPrintable(QStringLiteral("mapped before the first paint: ") + mapped.join(QStringLiteral(", "))));
    }

private:
    // Shared by the two _data slots. It is not a slot itself, so QTest does not run it as a test.
    static void languageRows()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << QStringLiteral("C.UTF-8");
        QTest::newRow("German") << QStringLiteral("de_DE.UTF-8");
    }
};

ORVEL_TEST_MAIN(FirstPaintTest)

#include "tst_first_paint.moc"
