// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's own definitions and schemes, as the editor's file types use them.
#include "highlight/Highlight.h"

#include "highlight/HighlightTestSupport.h"
#include "support/QtTestMain.h"

#include <QtTest>

using namespace highlighttest;
using namespace Qt::Literals::StringLiterals;

// Runs the packaged language definitions and colour schemes over short sources and checks the
// styles, languages and line states that come out. Two of the tests are table driven: a slot
// ending in _data fills rows, and Qt Test then runs the slot of the same name once for each row.
// Styles are compared as names in a chain, and only the scheme tests turn such names into colours
// and weights. The tests share no members, and each builds its own Definitions or loads its own
// schemes, so they can run in any order.
class HighlightLanguagesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void spansOfEachFileTypeResolveToTheirStyles_data();
    void spansOfEachFileTypeResolveToTheirStyles();
    void languageComesFromTheNameOrTheFirstLine_data();
    void languageComesFromTheNameOrTheFirstLine();
    void aLineEndsInTheStateItsOpenContextsLeave();
    void schemesResolveStylesThroughTheirChains();
    void aBrokenSchemeIsRefusedWithItsReason();
};

// Each group below shares one source among its rows, and each row asks about one piece of it, the
// needle. A needle has to occur in its source, or the row fails before any style is compared. When
// editing a source, keep its needles distinct enough that a row cannot meet the same text in
// another role.
void HighlightLanguagesTest::spansOfEachFileTypeResolveToTheirStyles_data()
{
    // QFETCH finds a column by its name and type, so these names have to match the ones in the
    // test below. The values streamed into a row follow the order of these four calls.
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("needle");
    QTest::addColumn<QString>("style");

    // The needle for the string includes its quotes, so 'a' covers both the delimiters and the
    // letter between them. 0x1F is expected under the style for integers in another base, not
    // under a plain decimal one.
    const QString python = QStringLiteral("#!/usr/bin/env python3\ndef f(x):\n    return 'a' + 0x1F  # note\n");
    QTest::newRow("python keyword") << u"python3"_s << python << u"def"_s << u"def:keyword"_s;
    QTest::newRow("python string") << u"python3"_s << python << u"'a'"_s << u"def:string"_s;
    QTest::newRow("python number") << u"python3"_s << python << u"0x1F"_s << u"def:base-n-integer"_s;
    QTest::newRow("python comment") << u"python3"_s << python << u"# note"_s << u"def:comment"_s;

    // One page holds markup, a style element and a script element, so the rows can ask for css and
    // js styles while the language stays html. The one-letter strings differ on purpose: "k" is an
    // attribute value in the markup and "s" is a string in the script, so each needle points at
    // one of them.
    const QString html = QStringLiteral("<!DOCTYPE html>\n<html><!-- c --><style>p { color: red; }</style>\n"
                                        "<script>var x = \"s\"; /* j */</script><b class=\"k\">&amp;</b></html>\n");
    QTest::newRow("html tag") << u"html"_s << html << u"<html"_s << u"xml:element-name"_s;
    QTest::newRow("html comment") << u"html"_s << html << u"<!-- c -->"_s << u"def:comment"_s;
    QTest::newRow("html doctype") << u"html"_s << html << u"<!DOCTYPE"_s << u"def:preprocessor"_s;
    QTest::newRow("html attribute value") << u"html"_s << html << u"\"k\""_s << u"def:string"_s;
    QTest::newRow("html entity") << u"html"_s << html << u"&amp;"_s << u"xml:entity"_s;
    QTest::newRow("css inside html") << u"html"_s << html << u"color"_s << u"css:property-name"_s;
    // This row asks for js:keyword, while the rows for plain JavaScript ask for def:keyword. Both
    // kinds of name can be asked for because the test looks for the name anywhere in the chain.
    QTest::newRow("javascript inside html") << u"html"_s << html << u"var"_s << u"js:keyword"_s;
    QTest::newRow("javascript string inside html") << u"html"_s << html << u"\"s\""_s << u"def:string"_s;
    QTest::newRow("javascript comment inside html") << u"html"_s << html << u"/* j */"_s << u"def:comment"_s;

    const QString js = QStringLiteral("const x = 'a'; // c\nlet n = 0x1F;\n/* block */ class A {}\n");
    QTest::newRow("javascript keyword") << u"js"_s << js << u"const"_s << u"def:keyword"_s;
    QTest::newRow("javascript string") << u"js"_s << js << u"'a'"_s << u"def:string"_s;
    QTest::newRow("javascript line comment") << u"js"_s << js << u"// c"_s << u"def:comment"_s;
    QTest::newRow("javascript block comment") << u"js"_s << js << u"/* block */"_s << u"def:comment"_s;
    QTest::newRow("javascript number") << u"js"_s << js << u"0x1F"_s << u"def:base-n-integer"_s;

    // The colour #fff is expected as a base-n integer, hexadecimal digits with the hash included,
    // and body as a type selector, while margin sits inside the braces and is a property name.
    const QString css = QStringLiteral("body { color: #fff; margin: 0 2px; } /* c */\n@media screen { }\n");
    QTest::newRow("css property") << u"css"_s << css << u"margin"_s << u"css:property-name"_s;
    QTest::newRow("css colour") << u"css"_s << css << u"#fff"_s << u"def:base-n-integer"_s;
    QTest::newRow("css comment") << u"css"_s << css << u"/* c */"_s << u"def:comment"_s;
    QTest::newRow("css selector") << u"css"_s << css << u"body"_s << u"css:type-selector"_s;

    const QString csharp = QStringLiteral("#region R\nusing System;\nclass A { string s = \"x\"; int n = 42; } // c\n");
    QTest::newRow("c# preprocessor") << u"c-sharp"_s << csharp << u"#region"_s << u"def:preprocessor"_s;
    QTest::newRow("c# keyword") << u"c-sharp"_s << csharp << u"using"_s << u"def:keyword"_s;
    QTest::newRow("c# string") << u"c-sharp"_s << csharp << u"\"x\""_s << u"def:string"_s;
    QTest::newRow("c# number") << u"c-sharp"_s << csharp << u"42"_s << u"def:number"_s;
    QTest::newRow("c# comment") << u"c-sharp"_s << csharp << u"// c"_s << u"def:comment"_s;

    // The digit 0 and the word int each occur once in this source, which keeps such short needles
    // unambiguous. Another 0 in the text would make the number row depend on which of the two is
    // looked up.
    const QString c = QStringLiteral("#include <stdio.h>\nint main(void) { return 0; } /* c */\nchar *s = \"x\";\n");
    QTest::newRow("c preprocessor") << u"c"_s << c << u"#include"_s << u"def:preprocessor"_s;
    QTest::newRow("c included file") << u"c"_s << c << u"<stdio.h>"_s << u"def:string"_s;
    QTest::newRow("c keyword") << u"c"_s << c << u"return"_s << u"def:keyword"_s;
    QTest::newRow("c type") << u"c"_s << c << u"int"_s << u"def:type"_s;
    QTest::newRow("c number") << u"c"_s << c << u"0"_s << u"def:decimal"_s;
    QTest::newRow("c comment") << u"c"_s << c << u"/* c */"_s << u"def:comment"_s;
    QTest::newRow("c string") << u"c"_s << c << u"\"x\""_s << u"def:string"_s;

    const QString cpp = QStringLiteral("#include <vector>\ntemplate <typename T> class V { }; // c\nauto s = \"x\";\n");
    QTest::newRow("c++ preprocessor") << u"cpp"_s << cpp << u"#include"_s << u"def:preprocessor"_s;
    QTest::newRow("c++ keyword") << u"cpp"_s << cpp << u"template"_s << u"def:keyword"_s;
    QTest::newRow("c++ comment") << u"cpp"_s << cpp << u"// c"_s << u"def:comment"_s;
    QTest::newRow("c++ string") << u"cpp"_s << cpp << u"\"x\""_s << u"def:string"_s;

    // The word import is expected as def:preprocessor here, whereas using in the C# rows is
    // expected as def:keyword. The keyword row therefore takes new, from the expression new A().
    const QString java = QStringLiteral("import java.util.List;\npublic class A { String s = \"x\"; int n = 42; Object o = new A(); } // c\n");
    QTest::newRow("java keyword") << u"java"_s << java << u"new"_s << u"def:keyword"_s;
    QTest::newRow("java import") << u"java"_s << java << u"import"_s << u"def:preprocessor"_s;
    QTest::newRow("java string") << u"java"_s << java << u"\"x\""_s << u"def:string"_s;
    QTest::newRow("java number") << u"java"_s << java << u"42"_s << u"def:number"_s;
    QTest::newRow("java comment") << u"java"_s << java << u"// c"_s << u"def:comment"_s;

    // The source starts and ends in HTML with a PHP block between. The string "a" lies in the
    // markup and "x" in the PHP code, so the two string rows check both sides of the opening tag.
    const QString php = QStringLiteral("<p class=\"a\"><?php $a = 5; // c\necho \"x\"; ?></p>\n");
    QTest::newRow("php block") << u"php"_s << php << u"<?php"_s << u"def:preprocessor"_s;
    QTest::newRow("php variable") << u"php"_s << php << u"$a"_s << u"php:variable"_s;
    QTest::newRow("php number") << u"php"_s << php << u"5"_s << u"def:number"_s;
    QTest::newRow("php comment") << u"php"_s << php << u"// c"_s << u"def:comment"_s;
    QTest::newRow("php keyword") << u"php"_s << php << u"echo"_s << u"def:keyword"_s;
    QTest::newRow("php string") << u"php"_s << php << u"\"x\""_s << u"def:string"_s;
    QTest::newRow("html around php") << u"php"_s << php << u"<p"_s << u"xml:element-name"_s;
    QTest::newRow("html attribute around php") << u"php"_s << php << u"\"a\""_s << u"def:string"_s;

    // Both "key" and "v" are quoted strings, and only their place tells them apart: the one before
    // the colon is expected as json:keyname, the one after it as def:string.
    const QString json = QStringLiteral("{\"key\": \"v\", \"n\": 12.5, \"b\": true, \"z\": null}\n");
    QTest::newRow("json key") << u"json"_s << json << u"\"key\""_s << u"json:keyname"_s;
    QTest::newRow("json string") << u"json"_s << json << u"\"v\""_s << u"def:string"_s;
    QTest::newRow("json number") << u"json"_s << json << u"12.5"_s << u"def:number"_s;
    QTest::newRow("json boolean") << u"json"_s << json << u"true"_s << u"def:special-constant"_s;

    const QString rust = QStringLiteral("#[derive(Debug)]\nfn main() { let s = \"x\"; } // c\nconst N: u8 = 42;\n");
    QTest::newRow("rust keyword") << u"rust"_s << rust << u"fn"_s << u"def:keyword"_s;
    QTest::newRow("rust string") << u"rust"_s << rust << u"\"x\""_s << u"def:string"_s;
    QTest::newRow("rust comment") << u"rust"_s << rust << u"// c"_s << u"def:comment"_s;
    QTest::newRow("rust number") << u"rust"_s << rust << u"42"_s << u"def:number"_s;
    // The needle is the whole attribute, brackets and argument included. Since the test also wants
    // a needle styled alike from end to end, a separate style for derive or Debug would fail this
    // row.
    QTest::newRow("rust attribute") << u"rust"_s << rust << u"#[derive(Debug)]"_s << u"rust:attribute"_s;

    // These rows are named after VBScript but are highlighted with the language whose id is vbnet.
    const QString vbscript = QStringLiteral("Dim x As Integer ' note\nx = \"s\" & True\n");
    QTest::newRow("vbscript keyword") << u"vbnet"_s << vbscript << u"Dim"_s << u"def:keyword"_s;
    QTest::newRow("vbscript comment") << u"vbnet"_s << vbscript << u"' note"_s << u"def:comment"_s;
    QTest::newRow("vbscript string") << u"vbnet"_s << vbscript << u"\"s\""_s << u"def:string"_s;
    // The definition has no numbers; its constants stand in for them.
    QTest::newRow("vbscript boolean") << u"vbnet"_s << vbscript << u"True"_s << u"def:boolean"_s;
}

void HighlightLanguagesTest::spansOfEachFileTypeResolveToTheirStyles()
{
    QFETCH(QString, language);
    QFETCH(QString, source);
    QFETCH(QString, needle);
    QFETCH(QString, style);

    // Built anew for each row, so a language compiled for one row cannot influence the next.
    highlight::Definitions definitions({ packagedLanguages() });
    const std::shared_ptr<const highlight::Language> compiled = definitions.language(language);
    QVERIFY2(compiled, qPrintable(definitions.lastError()));
    const Analysed analysed = analyse(*compiled, source);
    const Found found = findStyle(*compiled, analysed, needle);
    // A negative line means the needle was not found at all. Checking it first separates a mistake
    // in the table from a difference in styling.
    QVERIFY2(found.line >= 0, "the needle is not in the source");
    // Any link of the chain may match, not just the first. For the needle def the row passes as
    // soon as def:keyword is somewhere in its chain, and a failure prints the whole chain joined
    // with " > ".
    QVERIFY2(found.chain.contains(style), qPrintable(QStringLiteral("%1 is styled %2").arg(needle, found.chain.join(QLatin1String(" > ")))));
    // The style has to cover the needle from end to end. For "k" this means the quotes as well as
    // the letter, so a string that loses its closing quote fails here even though its start is
    // styled rightly.
    QVERIFY2(found.uniform, qPrintable(QStringLiteral("%1 is not styled alike all along").arg(needle)));
    // Asked after analyse has run over the source, so a switch-off that happened on the way counts
    // as a failure too.
    QVERIFY(!compiled->isSwitchedOff());
}

// The expected values are language ids such as c-sharp and cpp, not display names. The rows go
// from names that decide by themselves to names without an extension, where the first line has to
// decide.
void HighlightLanguagesTest::languageComesFromTheNameOrTheFirstLine_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("firstLine");
    QTest::addColumn<QString>("language");

    QTest::newRow("python") << u"tool.py"_s << u""_s << u"python3"_s;
    QTest::newRow("web page") << u"index.html"_s << u""_s << u"html"_s;
    QTest::newRow("javascript") << u"app.js"_s << u""_s << u"js"_s;
    QTest::newRow("style sheet") << u"site.css"_s << u""_s << u"css"_s;
    QTest::newRow("c#") << u"Program.cs"_s << u""_s << u"c-sharp"_s;
    QTest::newRow("c") << u"main.c"_s << u""_s << u"c"_s;
    QTest::newRow("c++") << u"main.cc"_s << u""_s << u"cpp"_s;
    QTest::newRow("java") << u"A.java"_s << u""_s << u"java"_s;
    QTest::newRow("php") << u"index.php"_s << u""_s << u"php"_s;
    QTest::newRow("json") << u"data.json"_s << u""_s << u"json"_s;
    QTest::newRow("rust") << u"lib.rs"_s << u""_s << u"rust"_s;
    // The folders in front of the name make no difference: this path gives rust just as lib.rs
    // alone does in the row above.
    QTest::newRow("a path") << u"/home/me/src/lib.rs"_s << u""_s << u"rust"_s;
    // The two sources disagree here, since the extension says c and the interpreter line says sh.
    // The expected c fixes the precedence.
    QTest::newRow("the name wins over the first line") << u"x.c"_s << u"#!/bin/sh"_s << u"c"_s;
    QTest::newRow("python through env") << u"tool"_s << u"#!/usr/bin/env python3"_s << u"python3"_s;
    // Here env has an option of its own before the program it starts. Both -S and the trailing -u
    // have to be passed over to arrive at python3.
    QTest::newRow("python with env options") << u"tool"_s << u"#!/usr/bin/env -S python3 -u"_s << u"python3"_s;
    // The version is part of the program's name: python3.11 still has to lead to the id python3.
    QTest::newRow("versioned python") << u"tool"_s << u"#!/usr/bin/python3.11"_s << u"python3"_s;
    QTest::newRow("plain sh") << u"configure"_s << u"#!/bin/sh"_s << u"sh"_s;
    // Covers a space after the #! and an argument after the interpreter, and maps bash to the same
    // id as plain sh.
    QTest::newRow("bash") << u"run"_s << u"#! /bin/bash -e"_s << u"sh"_s;
    QTest::newRow("php opening tag") << u"page"_s << u"<?php echo 1;"_s << u"php"_s;
    QTest::newRow("html doctype") << u"page"_s << u"<!DOCTYPE html>"_s << u"html"_s;
    QTest::newRow("unknown interpreter") << u"tool"_s << u"#!/usr/bin/frobnicate"_s << u""_s;
    QTest::newRow("plain text") << u"notes.txt"_s << u"hello"_s << u""_s;
    QTest::newRow("no name, no first line") << u""_s << u""_s << u""_s;
}

void HighlightLanguagesTest::languageComesFromTheNameOrTheFirstLine()
{
    QFETCH(QString, fileName);
    QFETCH(QString, firstLine);
    QFETCH(QString, language);
    highlight::Definitions definitions({ packagedLanguages() });
    // Only the id is looked up here and the language itself is not requested, so a broken
    // definition would show in the styles test and not in this one.
    QCOMPARE(definitions.languageForFile(fileName, firstLine), language);
}

// Highlighting goes line by line: highlightLine takes the state the previous line ended in and
// returns the state for the next. The test passes that state by hand through a comment spanning
// three lines.
void HighlightLanguagesTest::aLineEndsInTheStateItsOpenContextsLeave()
{
    highlight::Definitions definitions({ packagedLanguages() });
    const auto c = definitions.language(QStringLiteral("c"));
    QVERIFY(c);
    // Every call needs somewhere to put its spans, but this test looks only at the returned
    // states.
    std::vector<highlight::Span> spans;
    const highlight::State open = c->highlightLine(u"int a; /* opened"_s, c->initialState(), spans);
    const highlight::State inside = c->highlightLine(u"still inside"_s, open, spans);
    const highlight::State closed = c->highlightLine(u"closed */ int b;"_s, inside, spans);
    // The reference for the comparisons below: a line that opens nothing, started from the initial
    // state.
    const highlight::State plain = c->highlightLine(u"int c;"_s, c->initialState(), spans);
    // Depth 2 is the base context plus the comment left open. After the closing line only the base
    // remains, which is depth 1.
    QCOMPARE(open.depth(), 2);
    QVERIFY(open == inside);
    QCOMPARE(closed.depth(), 1);
    // The two states were reached by different routes, one through a comment and one directly, and
    // still have to be equal.
    QVERIFY(closed == plain);
    // Guards the two equalities above, which a comparison that held for any pair of states would
    // also pass.
    QVERIFY(!(open == plain));
}

void HighlightLanguagesTest::schemesResolveStylesThroughTheirChains()
{
    QString error;
    const std::optional<highlight::Scheme> adwaita = highlight::Scheme::load(packagedSchemes() + QLatin1String("/Adwaita.xml"), &error);
    QVERIFY2(adwaita, qPrintable(error));
    QCOMPARE(adwaita->id(), QStringLiteral("Adwaita"));
    QCOMPARE(adwaita->darkVariant(), QStringLiteral("Adwaita-dark"));
    // Adwaita has no c:keyword nor def:keyword; the chain reaches def:statement.
    const highlight::SchemeStyle keyword
        = adwaita->style({ QStringLiteral("c:keyword"), QStringLiteral("def:keyword"), QStringLiteral("def:statement") });
    // Upper-casing makes the comparison independent of how the scheme spells its hexadecimal
    // digits.
    QCOMPARE(keyword.foreground.toUpper(), QStringLiteral("#C64600")); // orange_5, through the palette
    // Bold is optional, so this asks for a value that is present and true. A scheme that leaves it
    // unset would fail.
    QCOMPARE(keyword.bold, std::optional<bool>(true));
    // A chain in which no name is known yields an empty style and not an error.
    QVERIFY(adwaita->style({ QStringLiteral("nothing:here") }).isEmpty());

    const std::optional<highlight::Scheme> classic = highlight::Scheme::load(packagedSchemes() + QLatin1String("/classic.xml"), &error);
    QVERIFY2(classic, qPrintable(error));
    // use-style borrows the look of another style whole.
    const std::optional<highlight::SchemeStyle> borrowed = classic->find(QStringLiteral("diff:changed-line"));
    QVERIFY(borrowed);
    // Compared with the other style of the same scheme and not with a fixed colour, so the check
    // holds whatever colour def:preprocessor has.
    QCOMPARE(borrowed->foreground, classic->find(QStringLiteral("def:preprocessor"))->foreground);
    // Colours come through the scheme's own palette.
    QCOMPARE(classic->find(QStringLiteral("text"))->background.toUpper(), QStringLiteral("#FFFFFF"));
}

void HighlightLanguagesTest::aBrokenSchemeIsRefusedWithItsReason()
{
    QTemporaryDir dir;
    // The text stops inside the start tag of the style element, so it is not well-formed XML.
    QVERIFY(writeFile(QDir(dir.path()), QStringLiteral("broken.xml"), QStringLiteral("<style-scheme id=\"b\"><style name=\"text\"")));
    QString error;
    QVERIFY(!highlight::Scheme::load(dir.filePath(QStringLiteral("broken.xml")), &error));
    QVERIFY(error.contains(QLatin1String("broken.xml")));
    // This file was never written. The error string still holds the first message, so the check
    // for missing.xml below passes only if the second load sets its own.
    QVERIFY(!highlight::Scheme::load(dir.filePath(QStringLiteral("missing.xml")), &error));
    QVERIFY(error.contains(QLatin1String("missing.xml")));
}

// The moc include that follows is needed because a Q_OBJECT class declared in a .cpp file has its
// meta-object code compiled as part of that same file.
ORVEL_TEST_MAIN(HighlightLanguagesTest)
#include "tst_highlight_languages.moc"
