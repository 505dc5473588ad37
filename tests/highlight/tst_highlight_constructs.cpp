// SPDX-License-Identifier: GPL-3.0-or-later
// Each construct of the definition format, on a small definition written here.
#include "highlight/Highlight.h"

#include "highlight/HighlightTestSupport.h"
#include "support/QtTestMain.h"

#include <QtTest>

using namespace highlighttest;
using namespace Qt::Literals::StringLiterals;

namespace {

// Feeds small language definitions to the highlighter and checks which style, style chain or class
// single characters end up with. compile() wraps a definition body in a file for language t,
// writes it to a temporary directory and loads it through highlight::Definitions. analyse() then
// runs the source line by line, handing each line the state the one before it left, and chainAt()
// or hasClassAt() look up a column. One table holds the cases that need only a source and columns;
// the other tests deal with second language files, classes and the final state. The styles here go
// into each file compile() writes, hence the t: in expected names.
const QString styles = QStringLiteral(R"(
    <style id="base" name="Base"/>
    <style id="kw" name="Keyword" map-to="t:base"/>
    <style id="str" name="String"/>
    <style id="num" name="Number"/>
    <style id="com" name="Comment"/>
    <style id="name" name="Name"/>
    <style id="value" name="Value"/>
    <style id="mark" name="Mark"/>
)");

} // namespace

// Qt Test runs the private slots as tests, takes the rows for constructsStyleTheirSpans from the
// slot of that name ending in _data, and calls init before each test and each row. Renaming one
// slot of that pair without the other breaks the link.
class HighlightConstructsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void constructsStyleTheirSpans_data();
    void constructsStyleTheirSpans();
    void styleChainsFollowMapTo();
    void classesAreSetAndTakenAway();
    void aStartTheEndNamesEndsOnlyAtItsOwnText();
    void endAtLineEndClosesWhatIsOpenInside();
    void referencesReachOtherLanguagesAndReplacementsApplyThere();

private:
    // Gives null when the file cannot be written or the definition is refused, so callers check
    // the result before they use it.
    std::shared_ptr<const highlight::Language> compile(const QString& definitions, const QString& extra = {});

    // Owns the directory on disk and removes it when destroyed. It is declared before
    // definitions_, so at the end the definitions go first and the directory after them.
    std::unique_ptr<QTemporaryDir> dir_;
    // Kept after compile() returns, so that a test can ask the same set of definitions for another
    // language.
    std::unique_ptr<highlight::Definitions> definitions_;
};

// A new directory for each row keeps a t.lang or a second language file of one case from being
// found by the next.
void HighlightConstructsTest::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    definitions_.reset();
}

// The body lands inside <definitions>, while extra lands beside it, between the styles and the
// definitions. That is where elements such as <default-regex-options> and <keyword-char-class>
// belong.
std::shared_ptr<const highlight::Language> HighlightConstructsTest::compile(const QString& body, const QString& extra)
{
    if (!writeFile(QDir(dir_->path()), QStringLiteral("t.lang"), languageFile(QStringLiteral("t"), body, styles, extra)))
        return nullptr;
    // Built only after the file is written, and anew on each call, so nothing an earlier set has
    // loaded or refused carries over. Language files the test put in the directory beforehand can
    // be reached through it too.
    definitions_ = std::make_unique<highlight::Definitions>(QStringList { dir_->path() });
    auto language = definitions_->language(QStringLiteral("t"));
    // The callers' QVERIFY only says that the pointer is null; this warning puts the reason into
    // the test log.
    if (!language)
        qWarning("%s", qUtf8Printable(definitions_->lastError()));
    return language;
}

// The bodies are XML inside raw strings: a < in a regex has to be written &lt;, while backslashes
// go through as they are. Lines and columns in the checks count from 0.
void HighlightConstructsTest::constructsStyleTheirSpans_data()
{
    QTest::addColumn<QString>("definitions");
    QTest::addColumn<QString>("extra");
    QTest::addColumn<QString>("source");
    // "line:column=style" checks, style empty for "not styled"
    QTest::addColumn<QStringList>("checks");

    // The source puts else at 5 to 8, iffy at 10 and elsewhere at 15. The last two begin with a
    // keyword but run on, so they must stay plain.
    QTest::newRow("keywords stand alone between word boundaries") << uR"(
        <context id="t"><include>
          <context id="k" style-ref="kw"><keyword>if</keyword><keyword>else</keyword></context>
        </include></context>)"_s << u""_s
        << u"if x else iffy elsewhere"_s
        << QStringList { u"0:0=t:kw"_s, u"0:1=t:kw"_s, u"0:5=t:kw"_s, u"0:10="_s, u"0:15="_s };

    // The suffix is a lookahead, so the parenthesis at 4 is required but not styled. The run at 6
    // lacks the @, and the one at 12 has no parenthesis after it.
    QTest::newRow("keywords take the prefix and suffix") << uR"(
        <context id="t"><include>
          <context id="k" style-ref="kw"><prefix>@</prefix><suffix>(?=\()</suffix><keyword>run</keyword></context>
        </include></context>)"_s << u""_s
        << u"@run( run( @run"_s
        << QStringList { u"0:0=t:kw"_s, u"0:3=t:kw"_s, u"0:4="_s, u"0:6="_s, u"0:12="_s };

    // The digits fill columns 3 to 5; checking 2 and 6 as well catches a span that is one
    // character too wide on either side.
    QTest::newRow("a match styles what it matches") << uR"(
        <context id="t"><include>
          <context id="n" style-ref="num"><match>[0-9]+</match></context>
        </include></context>)"_s << u""_s
        << u"ab 123 cd"_s
        << QStringList { u"0:2="_s, u"0:3=t:num"_s, u"0:5=t:num"_s, u"0:6="_s };

    QTest::newRow("start and end span lines") << uR"(
        <context id="t"><include>
          <context id="c" style-ref="com"><start>/\*</start><end>\*/</end></context>
        </include></context>)"_s << u""_s
        << u"a /* b\nc\nd */ e"_s
        << QStringList { u"0:0="_s, u"0:2=t:com"_s, u"1:0=t:com"_s, u"2:3=t:com"_s, u"2:4="_s, u"2:5="_s };

    // The outer context has no style of its own, so the equals sign at 3, which is in neither
    // group, stays plain.
    QTest::newRow("sub-patterns style groups by number and name") << uR"(
        <context id="t"><include>
          <context id="pair"><match>(\w+)=(?P&lt;v&gt;\d+)</match><include>
            <context sub-pattern="1" style-ref="name"/>
            <context sub-pattern="v" style-ref="value"/>
          </include></context>
        </include></context>)"_s << u""_s
        << u"key=42"_s
        << QStringList { u"0:0=t:name"_s, u"0:2=t:name"_s, u"0:3="_s, u"0:4=t:value"_s, u"0:5=t:value"_s };

    // Both regexes have a group 1, and where tells them apart: b at 1 comes from the start, the
    // slash at 5 from the end. The rest of both delimiters keeps the context's own style.
    QTest::newRow("sub-patterns of the start and of the end") << uR"(
        <context id="t"><include>
          <context id="tag" style-ref="str"><start>&lt;(b)</start><end>(/)&gt;</end><include>
            <context sub-pattern="1" where="start" style-ref="name"/>
            <context sub-pattern="1" where="end" style-ref="mark"/>
          </include></context>
        </include></context>)"_s << u""_s
        << u"<b x />"_s
        << QStringList { u"0:0=t:str"_s, u"0:1=t:name"_s, u"0:3=t:str"_s, u"0:5=t:mark"_s, u"0:6=t:str"_s };

    // Only word ignores case. It is expanded through twice, which does not, and HeLLo must still
    // match. The lone hello at 12 has no second half.
    QTest::newRow("define-regex expands, with its own options") << uR"(
        <define-regex id="word" case-sensitive="false">hello</define-regex>
        <define-regex id="twice">\%{word}-\%{word}</define-regex>
        <context id="t"><include>
          <context id="k" style-ref="kw"><match>\%{twice}</match></context>
        </include></context>)"_s << u""_s
        << u"HeLLo-hello hello"_s
        << QStringList { u"0:0=t:kw"_s, u"0:10=t:kw"_s, u"0:12="_s };

    // The hyphen counts as a word character here, so the x at 6, inside a-x-y, has no boundary
    // before it. With plain \b it would match there.
    QTest::newRow("word boundaries from the keyword character class") << uR"(
        <context id="t"><include>
          <context id="k" style-ref="kw"><match>\%[x-y\%]</match></context>
        </include></context>)"_s << u"<keyword-char-class>[a-z-]</keyword-char-class>"_s
        << u"x-y a-x-y x-y"_s
        << QStringList { u"0:0=t:kw"_s, u"0:6="_s, u"0:10=t:kw"_s };

    // The quote opened at 2 is never closed. The parenthesis at 6 ends the outer context all the
    // same and takes the child with it, so it has the parent's style and the x at 8 has none.
    QTest::newRow("a child that does not extend its parent ends with it") << uR"(
        <context id="t"><include>
          <context id="p" style-ref="base"><start>\(</start><end>\)</end><include>
            <context id="s" style-ref="str" extend-parent="false"><start>'</start><end>'</end></context>
          </include></context>
        </include></context>)"_s << u""_s
        << u"( 'ab ) x"_s
        << QStringList { u"0:2=t:str"_s, u"0:4=t:str"_s, u"0:6=t:base"_s, u"0:8="_s };

    // The same nesting with the default setting: the parenthesis at 5 is text of the quoted child.
    // Only the one at 12, after the child has closed at 8, ends the parent.
    QTest::newRow("a child that extends its parent keeps it open") << uR"(
        <context id="t"><include>
          <context id="p" style-ref="base"><start>\(</start><end>\)</end><include>
            <context id="s" style-ref="str"><start>'</start><end>'</end></context>
          </include></context>
        </include></context>)"_s << u""_s
        << u"( 'a ) b' c ) d"_s
        << QStringList { u"0:5=t:str"_s, u"0:8=t:str"_s, u"0:10=t:base"_s, u"0:14="_s };

    // Left alone, http\S+ would run through column 12 and swallow the comment's end. It has to be
    // cut after the x at 10, so that the end at 11 is still found.
    QTest::newRow("a match that does not extend its parent stops at the parent's end") << uR"(
        <context id="t"><include>
          <context id="c" style-ref="com"><start>/\*</start><end>\*/</end><include>
            <context id="url" style-ref="mark" extend-parent="false"><match>http\S+</match></context>
          </include></context>
        </include></context>)"_s << u""_s
        << u"/* http://x*/ y"_s
        << QStringList { u"0:3=t:mark"_s, u"0:10=t:mark"_s, u"0:11=t:com"_s, u"0:14="_s };

    // The exclamation mark keeps its own style but ends the braces' context at once, so the b at 6
    // is plain although the closing brace only comes at 8.
    QTest::newRow("end-parent closes the parent") << uR"(
        <context id="t"><include>
          <context id="b" style-ref="base"><start>\{</start><end>\}</end><include>
            <context id="bang" style-ref="mark" end-parent="true"><match>!</match></context>
          </include></context>
        </include></context>)"_s << u""_s
        << u"{ a ! b }"_s
        << QStringList { u"0:2=t:base"_s, u"0:4=t:mark"_s, u"0:6="_s };

    QTest::newRow("end-at-line-end closes at the line's end") << uR"(
        <context id="t"><include>
          <context id="c" style-ref="com" end-at-line-end="true"><start>#</start></context>
        </include></context>)"_s << u""_s
        << u"a # b\nc"_s
        << QStringList { u"0:0="_s, u"0:2=t:com"_s, u"0:4=t:com"_s, u"1:0="_s };

    // The count belongs to one opening of the parent: the second x, at 3, falls back to the
    // parent's style, while the new bracket at 6 allows a match again at 7.
    QTest::newRow("once-only matches once in its parent") << uR"(
        <context id="t"><include>
          <context id="b" style-ref="base"><start>\[</start><end>\]</end><include>
            <context id="x" style-ref="mark" once-only="true"><match>x</match></context>
          </include></context>
        </include></context>)"_s << u""_s
        << u"[x x] [x]"_s
        << QStringList { u"0:1=t:mark"_s, u"0:3=t:base"_s, u"0:7=t:mark"_s };

    QTest::newRow("style-inside leaves the start and end unstyled") << uR"(
        <context id="t"><include>
          <context id="q" style-ref="str" style-inside="true"><start>\[</start><end>\]</end></context>
        </include></context>)"_s << u""_s
        << u"[abc] d"_s
        << QStringList { u"0:0="_s, u"0:1=t:str"_s, u"0:3=t:str"_s, u"0:4="_s, u"0:6="_s };

    // The escape loses its style but must still consume the quote at 3. Otherwise the string would
    // end there and the b at 4 would be plain. The second string includes the same context with
    // its style, for contrast.
    QTest::newRow("ignore-style drops the referenced context's style") << uR"(
        <context id="esc" style-ref="mark"><match>\\.</match></context>
        <context id="t"><include>
          <context id="s" style-ref="str"><start>"</start><end>"</end><include>
            <context ref="esc" ignore-style="true"/>
          </include></context>
          <context id="r" style-ref="num"><start>'</start><end>'</end><include>
            <context ref="esc"/>
          </include></context>
        </include></context>)"_s << u""_s
        << uR"("a\"b" 'a\'b')"_s
        << QStringList { u"0:2=t:str"_s, u"0:3=t:str"_s, u"0:4=t:str"_s, u"0:9=t:mark"_s, u"0:11=t:num"_s };

    // One context is used twice in the same definition. The style given by the reference inside
    // the parentheses must not leak into the plain reference that colours the 1 at column 0.
    QTest::newRow("a reference's style replaces the context's own") << uR"(
        <context id="n" style-ref="num"><match>[0-9]+</match></context>
        <context id="t"><include>
          <context id="b" style-ref="base"><start>\(</start><end>\)</end><include>
            <context ref="n" style-ref="value"/>
          </include></context>
          <context ref="n"/>
        </include></context>)"_s << u""_s
        << u"1 (2)"_s
        << QStringList { u"0:0=t:num"_s, u"0:3=t:value"_s };

    // The option covers its own context only: SELECT matches, while FROM at 9 stays plain because
    // its neighbour still minds case.
    QTest::newRow("case-sensitive off on the context") << uR"(
        <context id="t"><include>
          <context id="k" style-ref="kw" case-sensitive="false"><keyword>select</keyword></context>
          <context id="m" style-ref="mark"><match>from</match></context>
        </include></context>)"_s << u""_s
        << u"SELECT a FROM b from"_s
        << QStringList { u"0:0=t:kw"_s, u"0:9="_s, u"0:16=t:mark"_s };

    // The option arrives through the extra column, outside <definitions>, and must reach a context
    // that says nothing about case itself.
    QTest::newRow("case-sensitive off for the whole language") << uR"(
        <context id="t"><include>
          <context id="m" style-ref="mark"><match>from</match></context>
        </include></context>)"_s << uR"(<default-regex-options case-sensitive="false"/>)"_s
        << u"FROM"_s
        << QStringList { u"0:0=t:mark"_s };

    // The blanks, line breaks and # remarks are no part of the pattern, which comes down to digits
    // and a point. The 3 at column 4 has no point after it and stays plain.
    QTest::newRow("extended regexes keep their comments to themselves") << uR"(
        <context id="t"><include>
          <context id="m" style-ref="num"><match extended="true">
            [0-9]+  # digits
            \.      # a point
          </match></context>
        </include></context>)"_s << u""_s
        << u"12. 3"_s
        << QStringList { u"0:0=t:num"_s, u"0:2=t:num"_s, u"0:4="_s };

    // Only the children come along, not the group's own start and end. So the quotes are plain,
    // and digits match both between them and after them.
    QTest::newRow("the children of a context included with :*") << uR"(
        <context id="group" style-ref="str"><start>"</start><end>"</end><include>
          <context id="n" style-ref="num"><match>[0-9]</match></context>
        </include></context>
        <context id="t"><include>
          <context ref="group:*"/>
        </include></context>)"_s << u""_s
        << u"\"1\" 2"_s
        << QStringList { u"0:0="_s, u"0:1=t:num"_s, u"0:4=t:num"_s };

    // Both lines are the same text, so only their position can explain the difference.
    QTest::newRow("first-line-only matches on the first line alone") << uR"(
        <context id="t"><include>
          <context id="s" style-ref="mark" first-line-only="true"><match>^#!.*</match></context>
        </include></context>)"_s << u""_s
        << u"#!/bin/x\n#!/bin/x"_s
        << QStringList { u"0:0=t:mark"_s, u"1:0="_s };

    // At column 4 the name matches and so does the empty end (?=\S). If the end won, x would never
    // be styled. At 6 the once-only name is used up, so the same end closes the context before y.
    QTest::newRow("a child and an end at the same place: the child goes first") << uR"(
        <context id="t"><include>
          <context id="decl" style-ref="base"><start>var</start><end>;|(?=\S)</end><include>
            <context id="name" style-ref="name" once-only="true"><match>\w+</match></context>
          </include></context>
        </include></context>)"_s << u""_s
        << u"var x y"_s
        << QStringList { u"0:0=t:base"_s, u"0:4=t:name"_s, u"0:6="_s };
}

void HighlightConstructsTest::constructsStyleTheirSpans()
{
    QFETCH(QString, definitions);
    QFETCH(QString, extra);
    QFETCH(QString, source);
    QFETCH(QStringList, checks);
    const auto language = compile(definitions, extra);
    QVERIFY(language);
    const Analysed analysed = analyse(*language, source);
    for (const QString& check : checks) {
        const qsizetype colon = check.indexOf(QLatin1Char(':'));
        const qsizetype equals = check.indexOf(QLatin1Char('='));
        const int line = check.left(colon).toInt();
        const int column = check.mid(colon + 1, equals - colon - 1).toInt();
        const QString expected = check.mid(equals + 1);
        // Only the innermost style is compared. value(0) gives an empty string for an empty chain,
        // which is what a check with nothing after the equals sign expects.
        const QStringList chain = chainAt(*language, analysed, line, column);
        QVERIFY2(chain.value(0) == expected,
            qPrintable(QStringLiteral("%1: found \"%2\"").arg(check, chain.value(0))));
    }
    // A language that has switched itself off gives no spans, so checks for plain text would pass
    // without proving anything.
    QVERIFY(!language->isSwitchedOff());
}

// Writes its own files instead of calling compile(), because it needs other styles than the shared
// ones. The contexts of t never mention u; only a map-to does.
void HighlightConstructsTest::styleChainsFollowMapTo()
{
    const QString second = languageFile(QStringLiteral("u"), QStringLiteral("<context id=\"u\"/>"),
        QStringLiteral("<style id=\"general\" name=\"G\" map-to=\"u:most-general\"/><style id=\"most-general\" name=\"M\"/>"));
    QVERIFY(writeFile(QDir(dir_->path()), QStringLiteral("u.lang"), second));
    // kw maps to t:base within the language; "other" maps into another language's chain.
    QVERIFY(writeFile(QDir(dir_->path()), QStringLiteral("t.lang"),
        languageFile(QStringLiteral("t"), QStringLiteral(R"(
        <context id="t"><include>
          <context id="k" style-ref="kw"><keyword>a</keyword></context>
          <context id="o" style-ref="other"><keyword>b</keyword></context>
        </include></context>)"),
            QStringLiteral("<style id=\"kw\" name=\"K\" map-to=\"t:base\"/><style id=\"base\" name=\"B\"/>"
                           "<style id=\"other\" name=\"O\" map-to=\"u:general\"/>"))));
    // Created after both files are in place, so that u can be found when the chain of t leads
    // there.
    highlight::Definitions definitions({ dir_->path() });
    const auto compiled = definitions.language(QStringLiteral("t"));
    QVERIFY2(compiled, qPrintable(definitions.lastError()));
    const Analysed analysed = analyse(*compiled, QStringLiteral("a b"));
    QCOMPARE(chainAt(*compiled, analysed, 0, 0), (QStringList { u"t:kw"_s, u"t:base"_s }));
    // The chain does not stop at the first style of the other language; it goes on through the
    // map-to that u itself declares.
    QCOMPARE(chainAt(*compiled, analysed, 0, 2), (QStringList { u"t:other"_s, u"u:general"_s, u"u:most-general"_s }));
}

// The inner context disables one of the two classes it gets from the comment around it and keeps
// the other, so both are checked inside and outside the brackets.
void HighlightConstructsTest::classesAreSetAndTakenAway()
{
    const auto language = compile(QStringLiteral(R"(
        <context id="t"><include>
          <context id="c" style-ref="com" class="comment no-spell-check"><start>/\*</start><end>\*/</end><include>
            <context id="prose" class-disabled="no-spell-check"><start>\[</start><end>\]</end></context>
          </include></context>
          <context id="s" style-ref="str" class="string"><match>"[^"]*"</match></context>
        </include></context>)"));
    QVERIFY(language);
    // Column 3 is the a in the comment, 6 the b in brackets, 13 the s in quotes and 16 the x after
    // everything.
    const Analysed analysed = analyse(*language, QStringLiteral("/* a [b] */ \"s\" x"));
    QVERIFY(hasClassAt(*language, analysed, 0, 3, QStringLiteral("comment")));
    // hasClassAt() also says false for a class name the language does not know. This positive
    // check is what gives the negative one at column 6 its meaning.
    QVERIFY(hasClassAt(*language, analysed, 0, 3, QStringLiteral("no-spell-check")));
    QVERIFY(hasClassAt(*language, analysed, 0, 6, QStringLiteral("comment")));
    QVERIFY(!hasClassAt(*language, analysed, 0, 6, QStringLiteral("no-spell-check")));
    QVERIFY(hasClassAt(*language, analysed, 0, 13, QStringLiteral("string")));
    QVERIFY(!hasClassAt(*language, analysed, 0, 13, QStringLiteral("comment")));
    QVERIFY(!hasClassAt(*language, analysed, 0, 16, QStringLiteral("string")));
    // The styles are not disturbed by a context that has classes only.
    QCOMPARE(chainAt(*language, analysed, 0, 6).value(0), QStringLiteral("t:com"));
}

// The two contexts reach back to their start in different ways, doc by group number and raw by
// group name. The raw string needs its own delimiter because the second regex contains a
// parenthesis followed by a quote.
void HighlightConstructsTest::aStartTheEndNamesEndsOnlyAtItsOwnText()
{
    const auto language = compile(QStringLiteral(R"x(
        <context id="t"><include>
          <context id="doc" style-ref="str"><start>&lt;&lt;(\w+)</start><end>^\%{1@start}$</end></context>
          <context id="raw" style-ref="mark"><start>r(?P&lt;fence&gt;#*)"</start><end>"\%{fence@start}</end></context>
        </include></context>)x"));
    QVERIFY(language);
    // In the last line r##" opens at 6, the quote at 11 is followed by one # only, and the real
    // end covers 14 to 16. The r that ends "after" opens nothing, as no quote follows it.
    const Analysed analysed = analyse(*language, QStringLiteral("<<EOF\nEND\nEOF x\n.*\nEOF\nafter r##\"a\"#b\"## c"));
    QCOMPARE(chainAt(*language, analysed, 1, 0).value(0), QStringLiteral("t:str"));
    QCOMPARE(chainAt(*language, analysed, 2, 0).value(0), QStringLiteral("t:str")); // "EOF x" is not the end
    QCOMPARE(chainAt(*language, analysed, 3, 0).value(0), QStringLiteral("t:str")); // the name is matched as text
    // The closing EOF line belongs to the context, so its last character is still styled.
    QCOMPARE(chainAt(*language, analysed, 4, 2).value(0), QStringLiteral("t:str"));
    QCOMPARE(chainAt(*language, analysed, 5, 0).value(0), QString());
    QCOMPARE(chainAt(*language, analysed, 5, 12).value(0), QStringLiteral("t:mark")); // "# is not "##
    QCOMPARE(chainAt(*language, analysed, 5, 16).value(0), QStringLiteral("t:mark"));
    QCOMPARE(chainAt(*language, analysed, 5, 18).value(0), QString());
    // Depth 1 means that only the main context is still open: both the document and the fenced
    // string have ended.
    QCOMPARE(analysed.end.depth(), 1);
}

void HighlightConstructsTest::endAtLineEndClosesWhatIsOpenInside()
{
    const auto language = compile(QStringLiteral(R"(
        <context id="t"><include>
          <context id="line" style-ref="com" end-at-line-end="true"><start>//</start><include>
            <context id="block" style-ref="mark"><start>\{</start><end>\}</end></context>
          </include></context>
        </include></context>)"));
    QVERIFY(language);
    const Analysed analysed = analyse(*language, QStringLiteral("// { open\nplain"));
    QCOMPARE(chainAt(*language, analysed, 0, 5).value(0), QStringLiteral("t:mark"));
    QCOMPARE(chainAt(*language, analysed, 1, 0).value(0), QString());
    QCOMPARE(analysed.end.depth(), 1);
}

void HighlightConstructsTest::referencesReachOtherLanguagesAndReplacementsApplyThere()
{
    // "inner" is a language of its own with a hook its users may replace.
    QVERIFY(writeFile(QDir(dir_->path()), QStringLiteral("inner.lang"),
        languageFile(QStringLiteral("inner"), QStringLiteral(R"(
        <context id="hook"><include/></context>
        <context id="block" style-ref="blk"><start>\{</start><end>\}</end><include>
          <context ref="hook"/>
          <context id="n" style-ref="num"><match>[0-9]+</match></context>
        </include></context>
        <context id="inner"><include><context ref="block"/></include></context>)"),
            QStringLiteral("<style id=\"blk\" name=\"B\"/><style id=\"num\" name=\"N\"/>"))));
    // inner.lang is already in the directory, so compile() can follow the reference to
    // inner:inner. The replacement puts a context of t in place of one that belongs to inner, and
    // the block there picks it up through its own reference to the hook.
    const auto language = compile(QStringLiteral(R"(
        <context id="var" style-ref="name"><match>\$\w+</match></context>
        <context id="t"><include>
          <context ref="inner:inner"/>
          <context ref="var"/>
        </include></context>
        <replace id="inner:hook" ref="var"/>)"));
    QVERIFY(language);
    const Analysed analysed = analyse(*language, QStringLiteral("{ 1 $a } $b"));
    // Styles keep the prefix of the language that defines them: inner: for the block and its
    // number, t: for the variable, even within the block.
    QCOMPARE(chainAt(*language, analysed, 0, 0).value(0), QStringLiteral("inner:blk"));
    QCOMPARE(chainAt(*language, analysed, 0, 2).value(0), QStringLiteral("inner:num"));
    QCOMPARE(chainAt(*language, analysed, 0, 4).value(0), QStringLiteral("t:name")); // the replaced hook
    QCOMPARE(chainAt(*language, analysed, 0, 9).value(0), QStringLiteral("t:name"));

    // Compiled alone, the inner language keeps its empty hook.
    const auto inner = definitions_->language(QStringLiteral("inner"));
    QVERIFY(inner);
    // This asks the same Definitions that has just compiled t with the replacement. It must not
    // have changed inner itself, so $a gets the block's style only.
    const Analysed alone = analyse(*inner, QStringLiteral("{ 1 $a }"));
    QCOMPARE(chainAt(*inner, alone, 0, 4).value(0), QStringLiteral("inner:blk"));
}

// The class has Q_OBJECT and lives in a .cpp file, so the moc output has to be included here,
// after the class definition.
ORVEL_TEST_MAIN(HighlightConstructsTest)
#include "tst_highlight_constructs.moc"
