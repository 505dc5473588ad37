// SPDX-License-Identifier: GPL-3.0-or-later
// Source code in colour: the layout alone carries it, an edit re-colours what its state reaches,
// each file type has its language, and the scheme follows the desktop's palette.
#include "support/EditorTestSupport.h"

#include "editor/SaveFileTypes.h"
#include "editor/SourceColouring.h"
#include "editor/SourceLanguages.h"
#include "editor/SourceScheme.h"
#include "editor/TypePage.h"
#include "import/OpenTextFile.h"
#include "pages/OpenDocument.h"
#include "pages/types/PageTypes.h"
#include "platform/look/Contrast.h"
#include "platform/text/TextCharacterFormat.h"
#include "platform/text/TextRange.h"

#include <QClipboard>
#include <QCoroTask>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextLayout>

#include <memory>

using namespace platform;
using namespace editor_testing;
using Orvel_2_5::SourceColouring;
using Orvel_2_5::SourceLanguages;
using Orvel_2_5::SourceScheme;
using Orvel_2_5::TypePage;
using testing_support::waitUntil;

namespace {

// Sets only the Window, Base and Text roles, each for every colour group; the other roles keep the
// defaults of QPalette. A name that QColor cannot parse would give an invalid colour rather than
// an error.
QPalette paletteOf(const char* window, const char* base, const char* text)
{
    QPalette palette;
    palette.setColor(QPalette::Window, QColor::fromString(QLatin1String(window)));
    palette.setColor(QPalette::Base, QColor::fromString(QLatin1String(base)));
    palette.setColor(QPalette::Text, QColor::fromString(QLatin1String(text)));
    return palette;
}

// A light window and a white base under black text. ColouredC::start() builds its formats from
// this palette, so the colours the C tests expect depend on it.
QPalette lightPalette()
{
    return paletteOf("#f6f5f4", "#ffffff", "#000000");
}

QPalette darkPalette()
{
    return paletteOf("#242424", "#1e1e1e", "#ffffff");
}

// The compiled language of a file called fileName, waited for with a bound.
std::shared_ptr<const highlight::Language> languageFor(const QString& fileName)
{
    // Waits up to 20 seconds. A null result means the wait ran out or no language came of it, so
    // callers check it before going on.
    QFuture<std::shared_ptr<const highlight::Language>> future = SourceLanguages::forFile(fileName, QString());
    if (!waitUntil([&] { return future.isFinished(); }, 20000))
        return nullptr;
    return future.result();
}

// The colour the layout gives the character at position, invalid where it gives none.
QColor colourAt(const QTextDocument& document, int position)
{
    // Format ranges count from the start of their paragraph, so the position is made relative
    // first: in "int a;\nint b;" position 10 lies in the paragraph that starts at 7, which makes
    // column 3.
    const QTextBlock block = document.findBlock(position);
    const int column = position - block.position();
    QColor colour;
    // A range covers start up to but not including start + length. The loop does not stop at the
    // first match, so where ranges overlap the last one with a foreground decides.
    for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
        if (column >= range.start && column < range.start + range.length && range.format.hasProperty(QTextFormat::ForegroundBrush))
            colour = range.format.foreground().color();
    }
    return colour;
}

// The colour of the first style of language whose chain starts with name.
QColor colourOfStyle(const highlight::Language& language, const std::vector<QTextCharFormat>& formats, const QString& name)
{
    // The style's number is also its index into formats, so formats must come from formatsFor()
    // with this same language. value(0) gives an empty name for an empty chain instead of failing,
    // and no match at all ends in an invalid colour.
    for (int style = 0; style < language.styleCount(); ++style) {
        if (language.styleChain(style).value(0) == name)
            return formats[std::size_t(style)].foreground().color();
    }
    return {};
}

// Whether any character format of the document carries a colour or a background.
bool documentHoldsColour(const QTextDocument& document)
{
    // Walks the formats stored in the document's own text, which are what saving or copying could
    // carry along. Colours that sit only in a paragraph's layout, the ones colourAt() reads, do
    // not show up here.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            if (format.hasProperty(QTextFormat::ForegroundBrush) || format.hasProperty(QTextFormat::BackgroundBrush))
                return true;
        }
    }
    return false;
}

int positionOf(const QTextDocument& document, int line, int column)
{
    return document.findBlockByNumber(line).position() + column;
}

// A document coloured as C in the light scheme.
struct ColouredC {
    // Declared before colouring, which is built on it: the document exists first and is destroyed
    // last.
    QTextDocument document;
    SourceColouring colouring { document };
    std::shared_ptr<const highlight::Language> language;
    std::vector<QTextCharFormat> formats;
    QColor comment;
    QColor type;
    QColor keyword;

    // Gives false when the language does not come, when one of the three colours was not found, or
    // when comment and type look the same, since the tests tell the two apart by colour alone.
    bool start(const QString& text)
    {
        // As in an editor: a document reports its edits once it has a layout.
        document.documentLayout();
        document.setPlainText(text);
        language = languageFor(QStringLiteral("x.c"));
        if (!language)
            return false;
        formats = SourceScheme::forPalette(lightPalette()).formatsFor(*language);
        comment = colourOfStyle(*language, formats, QStringLiteral("c:comment"));
        type = colourOfStyle(*language, formats, QStringLiteral("c:type"));
        keyword = colourOfStyle(*language, formats, QStringLiteral("c:keyword"));
        // finish() follows at once because the tests read colours straight after start(), without
        // a turn of the event loop in between.
        colouring.setLanguage(language, formats);
        colouring.finish();
        return comment.isValid() && type.isValid() && keyword.isValid() && comment != type;
    }
};

// One run of openDocument; done once it ended.
class OpenRun {
public:
    // The coroutine starts running inside this initialiser and writes to done_ and opened_ through
    // the pointer. Both are declared before task_, so their initial values are already set and
    // cannot overwrite what it stored.
    explicit OpenRun(const QString& path) : task_(run(this, path)) { }
    // The running coroutine holds the address of this object, so a copy would never see the
    // result.
    OpenRun(const OpenRun&) = delete;
    OpenRun& operator=(const OpenRun&) = delete;

    // False both when 30 seconds pass without an end and when the run ended with the document not
    // opened.
    bool finished() { return waitUntil([this] { return done_; }, 30000) && opened_; }

private:
    // The path is taken by value so that the coroutine keeps its own copy across the suspension; a
    // reference could outlive the caller's string.
    static QCoro::Task<void> run(OpenRun* self, QString path)
    {
        // done_ is set only after the result is stored. If the awaited call throws, done_ stays
        // false and finished() runs out its time.
        self->opened_ = co_await Orvel_2_5::openDocument(editor_testing::rootFrame(), path);
        self->done_ = true;
    }

    bool done_ = false;
    bool opened_ = false;
    QCoro::Task<void> task_;
};

} // namespace

class SourceColouringTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir folder_;
    // Turns null by itself when the page is destroyed, which cleanup() relies on to tell whether a
    // page is still there.
    QPointer<TypePage> page_;

    // Looks the editor up by its object name on each call. page_ must not be null.
    RichEditBox* editor() const { return page_->findChild<RichEditBox*>(QStringLiteral("Editor")); }

    TypePage* open(const QString& path)
    {
        OpenRun run(path);
        if (!run.finished())
            return nullptr;
        page_ = qobject_cast<TypePage*>(editor_testing::rootFrame()->Content());
        // The null check comes first because editor() goes through page_. A page whose text is
        // still loading is not handed out, so callers can read the whole text at once.
        if (!page_ || !waitUntil([&] { return !editor()->isLoadingPlainText(); }, 30000))
            return nullptr;
        return page_;
    }

private Q_SLOTS:
    void initTestCase()
    {
        testing_support::launchApp();
        // Tests show and destroy windows of their own, and closing the last one must not end the
        // application between tests.
        QApplication::setQuitOnLastWindowClosed(false);
        QVERIFY(folder_.isValid());
    }

    void cleanup()
    {
        if (page_)
            editor()->document()->setModified(false);
        // Deferred deletions are carried out here, so objects given up by one test are gone before
        // the next begins.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void typingInsideAMultiLineCommentRecoloursTheLinesAfterIt()
    {
        ColouredC c;
        QVERIFY(c.start(QStringLiteral("int a;\nint b;\nint c;\nint d;\n")));
        QCOMPARE(colourAt(c.document, positionOf(c.document, 2, 0)), c.type);

        QTextCursor cursor(&c.document);
        cursor.setPosition(positionOf(c.document, 1, 0));
        cursor.insertText(QStringLiteral("/*"));
        // At once, without a turn of the event loop: the edit reaches as far as its state does.
        for (int line = 1; line <= 3; ++line)
            QCOMPARE(colourAt(c.document, positionOf(c.document, line, 3)), c.comment);
        QCOMPARE(colourAt(c.document, positionOf(c.document, 0, 0)), c.type);

        cursor.setPosition(positionOf(c.document, 2, 6));
        cursor.insertText(QStringLiteral("*/"));
        QCOMPARE(colourAt(c.document, positionOf(c.document, 2, 0)), c.comment);
        QCOMPARE(colourAt(c.document, positionOf(c.document, 3, 0)), c.type);
        QVERIFY(c.colouring.isColoured());
        QVERIFY(!documentHoldsColour(c.document));
    }

    void aChangeThatReachesFarIsColouredInSlicesToTheEnd()
    {
        ColouredC c;
        QVERIFY(c.start(lines(3000, QStringLiteral("int x;"))));
        QTextCursor cursor(&c.document);
        cursor.insertText(QStringLiteral("/*"));
        QCOMPARE(colourAt(c.document, positionOf(c.document, 10, 0)), c.comment);
        // The far end waits for the slices; the window goes on answering meanwhile.
        QVERIFY(!c.colouring.isColoured());
        QCOMPARE(colourAt(c.document, positionOf(c.document, 2999, 0)), c.type);
        // The event loop has not turned since the edit, so the spy is in place before a later
        // slice can report the end.
        QSignalSpy coloured(&c.colouring, &SourceColouring::coloured);
        QVERIFY(coloured.wait(20000));
        QCOMPARE(colourAt(c.document, positionOf(c.document, 2999, 0)), c.comment);
    }

    // The paragraphs the view shows, which get their colours first: a plain editor's scroll bar
    // counts lines, one a paragraph unwrapped and each wrapped line otherwise.
    void theShownParagraphsAreThoseOnTheScreenWrappedOrNot_data()
    {
        QTest::addColumn<bool>("wrapped");
        QTest::newRow("unwrapped") << false;
        QTest::newRow("wrapped") << true;
    }
    void theShownParagraphsAreThoseOnTheScreenWrappedOrNot()
    {
        QFETCH(bool, wrapped);
        RichEditBox editor;
        editor.resize(400, 300);
        editor.setLineWrapMode(wrapped ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
        editor.show();
        // Paragraphs of about four wrapped lines each.
        editor.setPlainText(lines(400, QStringLiteral("int value = compute(first, second, third) + another(call, with, many, arguments);")));
        editor.verticalScrollBar()->setValue(editor.verticalScrollBar()->maximum() / 2);
        editor.viewport()->repaint();
        // The expected range is measured from the screen itself, 2 pixels inside the top and
        // bottom edges, independently of the scroll bar arithmetic under test.
        const int top = editor.cursorForPosition(QPoint(2, 2)).block().blockNumber();
        const int bottom = editor.cursorForPosition(QPoint(2, editor.viewport()->height() - 2)).block().blockNumber();
        // Shows that the view really scrolled; at the top, a first paragraph of 0 would prove
        // nothing.
        QVERIFY(top > 0);
        const auto [first, last] = SourceColouring::shownBlocks(editor, *editor.document());
        QCOMPARE(first, top);
        // The first paragraph must match exactly, while the last may reach up to two past the
        // bottom one but never fall short of it.
        QVERIFY2(last >= bottom && last <= bottom + 2, qPrintable(QStringLiteral("%1 against %2").arg(last).arg(bottom)));
    }

    void aUsersBoldOverAColouredKeywordShowsBoth()
    {
        ColouredC c;
        QVERIFY(c.start(QStringLiteral("return 0;\n")));
        QTextCursor cursor(&c.document);
        cursor.setPosition(0);
        // Selects positions 0 to 6, the word "return". The bold goes into the document's text and
        // the colour stays in the layout, so each is read from its own place below.
        cursor.setPosition(6, QTextCursor::KeepAnchor);
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        cursor.mergeCharFormat(bold);
        QCOMPARE(formatAt(&c.document, 2).fontWeight(), int(QFont::Bold));
        QCOMPARE(colourAt(c.document, 2), c.keyword);
        QVERIFY(!documentHoldsColour(c.document));
    }

    void withoutALanguageNothingIsColoured()
    {
        ColouredC c;
        QVERIFY(c.start(QStringLiteral("int a; /* b */\n")));
        // Makes sure there was colour to begin with, so the empty formats at the end mean that it
        // was taken away.
        QVERIFY(colourAt(c.document, 0).isValid());
        c.colouring.setLanguage(nullptr, {});
        // With no language nothing is left to do, so this counts as coloured. Code waiting for
        // colours therefore has to check language() as well.
        QVERIFY(c.colouring.isColoured());
        QVERIFY(c.document.firstBlock().layout()->formats().isEmpty());
    }

    void everyTypeOfTheOpenAndSaveListsHasItsLanguage()
    {
        QStringList types;
        for (const Orvel_2_5::SaveFileType& saved : Orvel_2_5::saveFileTypes())
            types.append(QLatin1String(saved.extension));
        types.append(Orvel_2_5::textimport::openableFileTypes());
        // A type may stand in both lists; each needs compiling only once.
        types.removeDuplicates();
        for (const QString& type : std::as_const(types)) {
            const QString id = SourceLanguages::idFor(QStringLiteral("name") + type, {});
            if (type == QLatin1String(".txt")) {
                QVERIFY2(id.isEmpty(), qPrintable(id));
                continue;
            }
            QVERIFY2(!id.isEmpty(), qPrintable(type));
            // Having an id is not enough: the language must also load and compile.
            QVERIFY2(languageFor(QStringLiteral("name") + type), qPrintable(type));
        }
        QCOMPARE(SourceLanguages::idFor(QStringLiteral("script.vbs"), {}), QStringLiteral("vbnet"));
        // A first line without a file name decides nothing, but for a name without an extension,
        // such as "configure", it picks the language.
        QCOMPARE(SourceLanguages::idFor(QString(), u"#!/bin/sh"), QString());
        QCOMPARE(SourceLanguages::idFor(QStringLiteral("configure"), u"#!/bin/sh"), QStringLiteral("sh"));
    }

    void aLightPaletteTakesTheLightSchemeAndADarkOneItsTwin()
    {
        QVERIFY(!SourceScheme::isDark(lightPalette()));
        QVERIFY(SourceScheme::isDark(darkPalette()));
        QCOMPARE(SourceScheme::forPalette(lightPalette()).schemeId(), QStringLiteral("Adwaita"));
        QCOMPARE(SourceScheme::forPalette(darkPalette()).schemeId(), QStringLiteral("Adwaita-dark"));
    }

    void theEditorTakesTheSchemesColoursOnlyWhereEveryStyleReads_data()
    {
        // Against the paper colour #fffff0 the WCAG contrast is about 7.4 for #555555 and about
        // 1.9 for #bbbbbb. One faint style is enough to make the editor keep the desktop's
        // colours.
        QTest::addColumn<QString>("comment");
        QTest::addColumn<bool>("follows");
        QTest::newRow("every style reads") << QStringLiteral("#555555") << true;
        QTest::newRow("a style too faint") << QStringLiteral("#bbbbbb") << false;
    }

    void theEditorTakesTheSchemesColoursOnlyWhereEveryStyleReads()
    {
        QFETCH(QString, comment);
        QFETCH(bool, follows);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("test.xml"));
        writeFile(path, QStringLiteral(R"(<style-scheme id="test" name="Test" version="1.0">
  <color name="paper" value="#fffff0"/>
  <style name="text" foreground="#000000" background="paper"/>
  <style name="current-line" background="#fafafa"/>
  <style name="def:comment" foreground="%1"/>
  <style name="def:keyword" foreground="#a00000" bold="true"/>
</style-scheme>)").arg(comment).toUtf8());
        std::optional<highlight::Scheme> loaded = highlight::Scheme::load(path);
        QVERIFY(loaded);
        // Base and text differ from the scheme's own #fffff0 and #000000, so the comparisons below
        // can tell which of the two was used.
        const QPalette desktop = paletteOf("#eeeeee", "#f0f0f0", "#111111");
        const SourceScheme scheme = SourceScheme::withScheme(std::move(loaded), desktop);
        QCOMPARE(scheme.followsScheme(), follows);
        QCOMPARE(scheme.background(), follows ? QColor(0xff, 0xff, 0xf0) : desktop.color(QPalette::Base));
        QCOMPARE(scheme.foreground(), follows ? QColor(Qt::black) : desktop.color(QPalette::Text));

        const auto c = languageFor(QStringLiteral("x.c"));
        QVERIFY(c);
        const std::vector<QTextCharFormat> formats = scheme.formatsFor(*c);
        const QColor commentColour = colourOfStyle(*c, formats, QStringLiteral("c:comment"));
        QVERIFY(commentColour.isValid());
        // Whichever background the editor ends up with, every style reads on it.
        QVERIFY2(Contrast::ratio(commentColour, scheme.background()) >= SourceScheme::minimumContrast - 0.01,
            qPrintable(commentColour.name()));
        // When the scheme is followed, its comment colour is used unchanged; otherwise the style
        // gets a different colour that reads on the desktop's base.
        QCOMPARE(commentColour == QColor::fromString(comment), follows);

        // The editor takes the colours when it shows source, and gives them back when it does not.
        QWidget editor;
        editor.setPalette(desktop);
        scheme.applyTo(editor, true);
        QCOMPARE(editor.palette().color(QPalette::Base), scheme.background());
        // Only the row that follows the scheme really tests the return, since in the other the
        // background equals the desktop's base throughout.
        scheme.applyTo(editor, false);
        QCOMPARE(editor.palette().color(QPalette::Base), desktop.color(QPalette::Base));
    }

    void anOpenedFileIsColouredWhileItsTextSavesAndCopiesPlain()
    {
        const QString path = folder_.filePath(QStringLiteral("main.c"));
        const QByteArray bytes = "#include <stdio.h>\nint main(void) { return 0; } /* done */\n";
        writeFile(path, bytes);
        QVERIFY(open(path));
        SourceColouring* colouring = page_->sourceColouring();
        // language() is checked first because isColoured() is also true while there is no
        // language.
        QVERIFY(waitUntil([&] { return colouring->language() && colouring->isColoured(); }, 20000));
        QCOMPARE(colouring->language()->id(), QStringLiteral("c"));
        QTextDocument& document = *editor()->document();
        // The first line takes 19 characters with its break and "int main(void) { " another 17, so
        // this is 36, which serves as a document position too.
        const int keyword = int(document.toPlainText().indexOf(QLatin1String("return")));
        QVERIFY(colourAt(document, keyword).isValid());
        QVERIFY(!documentHoldsColour(document));

        // What the text is, as GetText, the format buttons and the clipboard read it.
        QCOMPARE(textOf(editor()), QString::fromUtf8(bytes).replace(QLatin1Char('\n'), QLatin1Char('\r')));
        select(editor(), keyword, keyword + 6);
        QCOMPARE(editor()->Document()->Selection()->CharacterFormat()->Bold(), FormatEffect::Off);
        editor()->copy();
        const QMimeData* copied = QApplication::clipboard()->mimeData();
        QVERIFY(copied);
        QCOMPARE(copied->text(), QStringLiteral("return"));
        // "color:" would match "background-color:" as well, so neither kind of colour may reach
        // the clipboard.
        QVERIFY2(!copied->html().contains(QLatin1String("color:")), qPrintable(copied->html()));

        // Saved, the file is what it was.
        document.setModified(true);
        QTest::keyClick(editor(), Qt::Key_S, Qt::ControlModifier);
        // The modified flag going off marks the end of the save; only then is the file compared
        // byte for byte.
        QVERIFY(waitUntil([&] { return !page_->isDocumentModified(); }, 20000));
        QCOMPARE(contentsOf(path), bytes);
    }

    void aNewDocumentHasNoLanguageUntilItIsSavedAsAType()
    {
        editor_testing::rootFrame()->Navigate(&Orvel_2_5::PageTypes::TypePage);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        page_ = qobject_cast<TypePage*>(editor_testing::rootFrame()->Content());
        QVERIFY(page_);
        type(editor(), QStringLiteral("def f():\n    return 1\n"));
        // Gives any pending colouring a turn of the event loop, so that the missing language is
        // not just one that had no chance to arrive.
        QCoreApplication::processEvents();
        QVERIFY(!page_->sourceColouring()->language());
        QVERIFY(!colourAt(*editor()->document(), 0).isValid());
        // Saving to a file gives the document its file, which says what the text is written in.
        page_->applyDocumentKind(folder_.filePath(QStringLiteral("f.py")));
        // No file is written here, so the name f.py alone settles the language, and the text
        // already typed gets its colours without another edit.
        QVERIFY(waitUntil([&] { return page_->sourceColouring()->language() && page_->sourceColouring()->isColoured(); }, 20000));
        QCOMPARE(page_->sourceColouring()->language()->id(), QStringLiteral("python3"));
        QVERIFY(colourAt(*editor()->document(), 0).isValid());
    }
};

ORVEL_TEST_MAIN(SourceColouringTest)

#include "tst_source_colouring.moc"
