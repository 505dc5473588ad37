// SPDX-License-Identifier: GPL-3.0-or-later
// Formatted text as the editor takes it in: runs joined and paragraphs ended as the import builds
// them, the editor's own structure characters kept out, and a large text with many runs put in
// slice by slice with every character in its run's format.
#include "support/EditorTestSupport.h"

#include "platform/text/FormattedText.h"
#include "platform/text/RichEditBox.h"

#include <QSignalSpy>
#include <QTextBlock>

#include <memory>

using namespace platform;

namespace {

// The four formats of Qt's format, in the editor's terms.
CharacterFormat readBack(const QTextCharFormat& f)
{
    // The result starts as Undefined and stays so when Qt's underline style matches none of the
    // six listed here. formatNumber() and the tests name only listed styles, so a stray style in
    // the editor shows as a mismatch rather than passing as one of them.
    UnderlineType underline = UnderlineType::Undefined;
    for (UnderlineType t : { UnderlineType::None, UnderlineType::Single, UnderlineType::Dash, UnderlineType::Dotted,
                             UnderlineType::DashDot, UnderlineType::DashDotDot, UnderlineType::Wave })
        if (underlineStyleOf(t) == f.underlineStyle())
            underline = t;
    return { f.fontWeight() >= QFont::Bold, f.fontItalic(), f.fontStrikeOut(), underline };
}

// Gives run i a format that depends on i alone, so the loaded text can be checked without keeping
// a second copy. For i = 10: 10 % 2 is 0, not bold; 10 % 3 is 1, italic; 10 % 7 is 3, struck out;
// underlines[0], none. Bold changes from each i to the next, so neighbouring runs differ and
// append() has nothing to join.
CharacterFormat formatNumber(int i)
{
    static const UnderlineType underlines[] = { UnderlineType::None, UnderlineType::Single, UnderlineType::Wave,
                                                UnderlineType::Dotted, UnderlineType::DashDotDot };
    return { i % 2 == 1, i % 3 == 1, i % 7 == 3, underlines[i % 5] };
}

} // namespace

class FormattedTextTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { testing_support::launchApp(); }
    void appendJoinsRunsOfOneFormatAndParagraphEndsFollowTheText()
    {
        FormattedText text;
        const CharacterFormat bold { true, false, false, UnderlineType::None };
        text.append(u"ab", bold);
        // An empty piece in another format stands between two bold ones: it must neither leave a
        // run of length 0 nor keep "ab" and "c" from becoming one run.
        text.append(u"", CharacterFormat());
        text.append(u"c", bold);
        text.endParagraph();
        text.append(u"d", CharacterFormat());
        QCOMPARE(text.text(), QStringLiteral("abc\nd"));
        // The first run is 4 long, not 3: "ab" and "c" make three characters, and the paragraph
        // end put in after them belongs to the same run.
        const QList<FormattedRun> expected { { 4, bold }, { 1, CharacterFormat() } };
        QVERIFY(text.runs() == expected);
    }

    void editorSafeTextKeepsTheEditorsStructureOut_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        const QString line(QChar::LineSeparator);
        QTest::newRow("line feed breaks the line") << QStringLiteral("a\nb") << QStringLiteral("a") + line + QStringLiteral("b");
        QTest::newRow("carriage return breaks the line") << QStringLiteral("a\rb") << QStringLiteral("a") + line + QStringLiteral("b");
        QTest::newRow("paragraph separator breaks the line") << QStringLiteral("a") + QChar(0x2029) + QStringLiteral("b")
                                                             << QStringLiteral("a") + line + QStringLiteral("b");
        QTest::newRow("frame markers become replacement characters")
            << QString(QChar(0xFDD0)) + QChar(0xFDD1) << QString(QChar(QChar::ReplacementCharacter)) + QChar(QChar::ReplacementCharacter);
        QTest::newRow("tabs, line separators and the rest stay")
            << QStringLiteral("\tx") + line + QStringLiteral("\u00e9\U0001F600") << QStringLiteral("\tx") + line + QStringLiteral("\u00e9\U0001F600");
    }

    void editorSafeTextKeepsTheEditorsStructureOut()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QString text = input;
        FormattedText::makeEditorSafe(text);
        QCOMPARE(text, expected);
        RichEditBox editor;
        FormattedText formatted;
        formatted.append(text, CharacterFormat());
        QSignalSpy loaded(&editor, &RichEditBox::plainTextLoaded);
        editor.loadFormattedText(formatted);
        QVERIFY(loaded.wait(20000));
        // One paragraph for each row, also for those with a line feed, a carriage return or a
        // paragraph separator in the input: made into line separators, they break the line inside
        // the paragraph.
        QCOMPARE(editor.document()->blockCount(), 1);
    }

    void aLargeTextGoesInSliceBySliceWithEveryRunInItsFormat()
    {
        // Runs of 1 to 97 characters, paragraphs and line breaks inside some, so that runs cross
        // every slice boundary somewhere.
        FormattedText text;
        QList<CharacterFormat> perRun;
        // Starts at 1 because a document without any paragraph end already has one block.
        int paragraphs = 1;
        for (int i = 0; text.text().size() < 600000; ++i) {
            // Lengths go through 1 to 97 in a scattered order, since 37 and 97 share no factor.
            // Piece 3 has 1 + 111 % 97 = 15 characters, all of them 'd'.
            QString piece(1 + (i * 37) % 97, QChar(u'a' + i % 26));
            if (i % 11 == 5)
                piece[piece.size() / 2] = QChar::LineSeparator;
            text.append(piece, formatNumber(i));
            if (i % 13 == 12) {
                text.endParagraph();
                ++paragraphs;
            }
        }
        auto editor = std::make_unique<RichEditBox>();
        editor->resize(600, 400);
        editor->show();
        QSignalSpy loaded(editor.get(), &RichEditBox::plainTextLoaded);
        editor->loadFormattedText(text);
        // The load goes on after the call returns, and the editor has to refuse changes until
        // plainTextLoaded. Both are checked before the event loop gets a turn.
        QVERIFY(editor->isLoadingPlainText());
        QVERIFY(editor->isReadOnly());
        QVERIFY(loaded.wait(60000));
        QVERIFY(!editor->isReadOnly());
        QCOMPARE(editor->document()->blockCount(), paragraphs);

        // Character by character, the format of the run the character came from.
        QString inEditor;
        // Three counters move together through the text: position counts characters from the
        // start, run is the index into text.runs(), and intoRun says how many characters of that
        // run have been passed. The editor may cut its fragments elsewhere than the runs end, so
        // the run is advanced by length and not by fragment.
        qsizetype position = 0;
        qsizetype run = 0;
        qsizetype intoRun = 0;
        int mismatches = 0;
        for (QTextBlock block = editor->document()->begin(); block.isValid(); block = block.next()) {
            if (block != editor->document()->begin()) {
                inEditor.append(u'\n');
                // The paragraph end belongs to a run too.
                if (++intoRun == text.runs().at(run).length) {
                    ++run;
                    intoRun = 0;
                }
                ++position;
            }
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                const CharacterFormat got = readBack(fragment.charFormat());
                inEditor.append(fragment.text());
                for (int k = 0; k < fragment.length(); ++k) {
                    // The count goes up for each mismatch, but only the first four are printed, so
                    // that a shift of one character does not fill the log with hundreds of
                    // thousands of lines.
                    if (!(got == text.runs().at(run).format) && ++mismatches < 5)
                        qWarning("character %lld is not in its run's format", static_cast<long long>(position));
                    ++position;
                    if (++intoRun == text.runs().at(run).length) {
                        ++run;
                        intoRun = 0;
                    }
                }
            }
        }
        QCOMPARE(mismatches, 0);
        QCOMPARE(inEditor, text.text());
        // The index reaches the number of runs only if the last run was used up to its last
        // character.
        QCOMPARE(run, text.runs().size());
    }
};

ORVEL_TEST_MAIN(FormattedTextTest)
#include "tst_formatted_text.moc"
