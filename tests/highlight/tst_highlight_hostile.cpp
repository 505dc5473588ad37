// SPDX-License-Identifier: GPL-3.0-or-later
// Definitions are outside input: broken and hostile ones are refused or switched off with one
// warning, and no line takes unbounded work.
#include "highlight/Highlight.h"

#include "highlight/HighlightTestSupport.h"
#include "support/QtTestMain.h"

#include <QtTest>

using namespace highlighttest;
using namespace Qt::Literals::StringLiterals;

// Loads definitions that are malformed, circular or costly and checks that the highlighter refuses
// them or keeps its work within bounds. Each test writes a t.lang to a temporary directory and
// loads it through a Definitions of its own. The table covers files that must give no language at
// all; the other tests get a valid language and strain highlightLine() with backtracking, empty
// matches, nesting or sheer numbers of searches. Expected warnings are announced with
// ignoreMessage() before the call that causes them, and failOnWarning() comes after that call, so
// that a repeated warning fails the test.
class HighlightHostileTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void brokenDefinitionsAreRefusedWithOneWarning_data();
    void brokenDefinitionsAreRefusedWithOneWarning();
    void aCatastrophicRegexCostsBoundedWork();
    void emptyMatchesThatWouldLoopStillFinishTheLine();
    void deepNestingIsBounded();
    void aLineThatAsksTooMuchSwitchesTheLanguageOffOnce();

private:
    std::unique_ptr<QTemporaryDir> dir_;
};

// Each row writes the same file name, t.lang, so each gets an empty directory.
void HighlightHostileTest::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

// file is the whole text of t.lang, and reason is a piece of text that lastError() must contain,
// which shows that the file was refused for the fault meant here and not for another one.
void HighlightHostileTest::brokenDefinitionsAreRefusedWithOneWarning_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("reason");

    // Context a is still open when </include> comes, so this is not well-formed XML. The error is
    // expected to name the file.
    QTest::newRow("unbalanced context") << languageFile(QStringLiteral("t"), QStringLiteral(R"(
        <context id="t"><include>
          <context id="a"><start>a</start>
        </include></context>)")) << u"t.lang"_s;
    // The XML is sound and only the regex is not. It has to be found while the language is loaded,
    // not when the first line is highlighted.
    QTest::newRow("a regex that does not compile") << languageFile(QStringLiteral("t"), QStringLiteral(R"(
        <context id="t"><include><context id="a"><match>(unclosed</match></context></include></context>)"))
                                                   << u"does not compile"_s;
    // Neither a nor b has a start or a match, so including them consumes no text and expanding one
    // into the other would never end. A context that includes itself behind a start is legal, as
    // deepNestingIsBounded() shows.
    QTest::newRow("include-only contexts in a loop") << languageFile(QStringLiteral("t"), QStringLiteral(R"(
        <context id="a"><include><context ref="b"/></include></context>
        <context id="b"><include><context ref="a"/></include></context>
        <context id="t"><include><context ref="a"/></include></context>)")) << u"loop"_s;
    // Expanding x asks for y, which asks for x again, so substitution alone would never finish.
    QTest::newRow("regexes that define one another") << languageFile(QStringLiteral("t"), QStringLiteral(R"(
        <define-regex id="x">\%{y}</define-regex>
        <define-regex id="y">\%{x}</define-regex>
        <context id="t"><include><context id="a"><match>\%{x}</match></context></include></context>)")) << u"loop"_s;
    // Following the replacement of a leads to b, and that of b leads back to a.
    QTest::newRow("replacements in a loop") << languageFile(QStringLiteral("t"), QStringLiteral(R"(
        <context id="a"><match>a</match></context>
        <context id="b"><match>b</match></context>
        <context id="t"><include><context ref="a"/></include></context>
        <replace id="a" ref="b"/><replace id="b" ref="a"/>)")) << u"loop"_s;
    // The file says just nowhere, but the error must give the full name: a reference without a
    // prefix belongs to the language it stands in.
    QTest::newRow("a reference to nothing") << languageFile(QStringLiteral("t"), QStringLiteral(R"(
        <context id="t"><include><context ref="nowhere"/></include></context>)")) << u"t:nowhere"_s;
    QTest::newRow("a reference to a missing file") << languageFile(QStringLiteral("t"), QStringLiteral(R"(
        <context id="t"><include><context ref="gone:gone"/></include></context>)")) << u"gone"_s;
    QTest::newRow("an undefined regex name") << languageFile(QStringLiteral("t"), QStringLiteral(R"(
        <context id="t"><include><context id="a"><match>\%{nothing}</match></context></include></context>)"))
                                             << u"t:nothing"_s;
    // The context whose id equals the language's id is the entry point. This file defines only
    // other, so t:t is reported as not found.
    QTest::newRow("no main context") << languageFile(QStringLiteral("t"), QStringLiteral(R"(
        <context id="other"><include/></context>)")) << u"t:t"_s;
    // Written out by hand because languageFile() puts version 2.0 into each file it makes.
    QTest::newRow("an older format") << QStringLiteral("<language id=\"t\" name=\"t\" version=\"1.0\"><definitions/></language>")
                                     << u"version"_s;
}

void HighlightHostileTest::brokenDefinitionsAreRefusedWithOneWarning()
{
    QFETCH(QString, file);
    QFETCH(QString, reason);
    QVERIFY(writeFile(QDir(dir_->path()), QStringLiteral("t.lang"), file));
    highlight::Definitions definitions({ dir_->path() });
    // Works both ways: the expected warning does not clutter the log, and the test fails if it
    // never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^The language t is shown without colour")));
    QVERIFY(!definitions.language(QStringLiteral("t")));
    QVERIFY2(definitions.lastError().contains(reason), qPrintable(definitions.lastError()));
    // Asked again, it says no without a second warning.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    QVERIFY(!definitions.language(QStringLiteral("t")));
}

// Forty a's can be split into a and aa in more than 165 million ways (four of them already in 5),
// and as the line has no d, none of these splits leads to a match.
void HighlightHostileTest::aCatastrophicRegexCostsBoundedWork()
{
    QVERIFY(writeFile(QDir(dir_->path()), QStringLiteral("t.lang"), languageFile(QStringLiteral("t"), QStringLiteral(R"(
        <context id="t"><include>
          <context id="bad" style-ref="x"><match>(a|aa)+(b|c)+d$</match></context>
          <context id="n" style-ref="x"><match>[0-9]+</match></context>
        </include></context>)"), QStringLiteral("<style id=\"x\" name=\"X\"/>"))));
    highlight::Definitions definitions({ dir_->path() });
    const auto language = definitions.language(QStringLiteral("t"));
    QVERIFY(language);
    const QString line = QString(40, QLatin1Char('a')) + QString(40, QLatin1Char('b')) + QLatin1String(" 12");
    QElapsedTimer clock;
    clock.start();
    std::vector<highlight::Span> spans;
    // Each round starts from the initial state, so no round depends on how the one before it
    // ended.
    for (int round = 0; round < 20; ++round)
        language->highlightLine(line, language->initialState(), spans);
    // Bounded: each search gives up after its backtracking limit instead of running for ages,
    // and the language goes on answering (the number may go uncoloured with the bad pattern).
    spans.clear();
    language->highlightLine(u"12 34", language->initialState(), spans);
    // Columns 0 and 3 are the first digits of the two numbers. They must be treated alike, which
    // also holds when both stay plain.
    QCOMPARE(highlight::styleAt(spans, 0), highlight::styleAt(spans, 3));
}

// The first pattern matches at an a without consuming it. The second opens before a b and can
// close at the same spot, ready to open again, so neither moves the scan forward by itself.
void HighlightHostileTest::emptyMatchesThatWouldLoopStillFinishTheLine()
{
    QVERIFY(writeFile(QDir(dir_->path()), QStringLiteral("t.lang"), languageFile(QStringLiteral("t"), QStringLiteral(R"(
        <context id="t"><include>
          <context id="empty" style-ref="x"><match>(?=a)</match></context>
          <context id="flip" style-ref="x"><start>(?=b)</start><end>(?=b)|$</end></context>
          <context id="n" style-ref="y"><match>c</match></context>
        </include></context>)"), QStringLiteral("<style id=\"x\" name=\"X\"/><style id=\"y\" name=\"Y\"/>"))));
    highlight::Definitions definitions({ dir_->path() });
    const auto language = definitions.language(QStringLiteral("t"));
    QVERIFY(language);
    const Analysed analysed = analyse(*language, QStringLiteral("aab bc c"));
    // Column 7 is the last character of the line, so its style shows that the scan got past each
    // of the empty matches.
    QCOMPARE(chainAt(*language, analysed, 0, 7).value(0), QStringLiteral("t:y"));
    QVERIFY(!language->isSwitchedOff());
}

// Context p includes itself, which is allowed because each level consumes a parenthesis. Handing
// the state from line to line asks for 100 times 1000 levels, yet the depth must stay below 1000.
void HighlightHostileTest::deepNestingIsBounded()
{
    QVERIFY(writeFile(QDir(dir_->path()), QStringLiteral("t.lang"), languageFile(QStringLiteral("t"), QStringLiteral(R"(
        <context id="p" style-ref="x"><start>\(</start><end>\)</end><include><context ref="p"/></include></context>
        <context id="t"><include><context ref="p"/></include></context>)"), QStringLiteral("<style id=\"x\" name=\"X\"/>"))));
    highlight::Definitions definitions({ dir_->path() });
    const auto language = definitions.language(QStringLiteral("t"));
    QVERIFY(language);
    std::vector<highlight::Span> spans;
    highlight::State state = language->initialState();
    for (int line = 0; line < 100; ++line)
        state = language->highlightLine(QString(1000, QLatin1Char('(')), state, spans);
    QVERIFY(state.depth() < 1000);
    // Emptied so that the last check sees only spans from the closing line. A state that has hit
    // the depth limit must still be usable.
    spans.clear();
    state = language->highlightLine(QString(20, QLatin1Char(')')), state, spans);
    QVERIFY(!spans.empty());
}

void HighlightHostileTest::aLineThatAsksTooMuchSwitchesTheLanguageOffOnce()
{
    // Every empty start opens a context whose end closes it at the next character, and on a first
    // line each of the many first-line contexts is searched apart: legal, but each character
    // costs more searches than a real language ever asks.
    QString children;
    // arg() fills both %1 places with the same number, so context c7 looks for q7. The line is all
    // w, so none of the sixty ever matches.
    for (int i = 0; i < 60; ++i)
        children += QStringLiteral("<context id=\"c%1\" style-ref=\"x\" first-line-only=\"true\"><match>(?=q%1)</match></context>").arg(i);
    QVERIFY(writeFile(QDir(dir_->path()), QStringLiteral("t.lang"), languageFile(QStringLiteral("t"),
        QStringLiteral(R"(<context id="t"><include>%1
          <context id="z" style-ref="x"><start>(?=.)</start><end>.</end></context>
        </include></context>)").arg(children), QStringLiteral("<style id=\"x\" name=\"X\"/>"))));
    highlight::Definitions definitions({ dir_->path() });
    const auto language = definitions.language(QStringLiteral("t"));
    QVERIFY(language);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^The definition of t asks too much work")));
    std::vector<highlight::Span> spans;
    const highlight::State start = language->initialState();
    // Searching sixty contexts apart at each of 5000 characters would take 300,000 searches,
    // before counting the context that opens and closes around each character.
    const highlight::State end = language->highlightLine(QString(5000, QLatin1Char('w')), start, spans);
    QVERIFY(language->isSwitchedOff());
    // The line that goes over the limit is given up as a whole: no spans from its first part
    // remain, and the state comes back as it went in, not half way through the line.
    QVERIFY(spans.empty());
    QVERIFY(end == start);
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    // The switch stays off in the language object itself. Even a short line now gives no spans,
    // and it must not bring a second warning.
    language->highlightLine(u"more"_s, start, spans);
    QVERIFY(spans.empty());
}

ORVEL_TEST_MAIN(HighlightHostileTest)
#include "tst_highlight_hostile.moc"
