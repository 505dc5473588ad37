// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/EditorTestSupport.h"

#include "pages/OpenDocument.h"
#include "editor/DocumentState.h"
#include "editor/StatusLine.h"
#include "editor/TypePage.h"
#include "pages/types/PageTypes.h"

#include "platform/shell/Frame.h"
#include "platform/shell/TabView.h"
#include "platform/controls/Image.h"
#include "platform/shell/Window.h"
#include "platform/encoding/TextCodec.h"
#include "platform/encoding/TextEncoding.h"
#include "platform/io/FileIO.h"
#include "platform/text/RichEditBox.h"

#include <QCoroTask>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QPointer>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTextCharFormat>
#include <QTimer>
#include <QUrl>

#include <memory>

using namespace platform;
using namespace editor_testing;
using Orvel_2_5::TypePage;
using testing_support::waitForWindow;
using testing_support::waitUntil;

namespace {

QString windowTitle()
{
    return Window::Current()->windowTitle();
}

// The close question or the back warning, once it is shown.
QDialog* waitForQuestion()
{
    return waitForWindow<QDialog>(QStringLiteral("ContentDialog"));
}

QPushButton* buttonOf(QDialog* dialog, const char* name)
{
    return dialog ? dialog->findChild<QPushButton*>(QLatin1String(name)) : nullptr;
}

// count lines of text, each with its LF.
QString lines(int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += QStringLiteral("a line of text that takes room on the disk\n");
    return text;
}

// One run of openDocument, as the command line, a hand-over and a drop start it; done once it ended.
class OpenRun {
public:
    explicit OpenRun(const QString& path) : task_(run(this, path)) { }
    OpenRun(const OpenRun&) = delete;
    OpenRun& operator=(const OpenRun&) = delete;

    // Waits for the end; true when the editor shows the file.
    bool finished() { return waitUntil([this] { return done_; }, 30000) && opened_; }
    bool isDone() const { return done_; }

private:
    static QCoro::Task<void> run(OpenRun* self, QString path)
    {
        self->opened_ = co_await Orvel_2_5::openDocument(rootFrame(), path);
        self->done_ = true;
    }

    bool done_ = false;
    bool opened_ = false;
    QCoro::Task<void> task_;
};

} // namespace

// The editor page with a document of its own: file, line ends, modified mark, save in place, and
// the questions before text can go.
class DocumentTest : public QObject {
    Q_OBJECT

private:
    QPointer<TypePage> page_;
    std::unique_ptr<QSignalSpy> errors_;
    QTemporaryDir folder_;

    TypePage* showNewEditor()
    {
        rootFrame()->Navigate(&Orvel_2_5::PageTypes::TypePage);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        page_ = qobject_cast<TypePage*>(rootFrame()->Content());
        return page_;
    }

    // Opens path through the open function and waits until its text is in the editor.
    TypePage* open(const QString& path)
    {
        OpenRun run(path);
        if (!run.finished())
            return nullptr;
        page_ = qobject_cast<TypePage*>(rootFrame()->Content());
        if (!page_ || !waitUntil([&] { return !editor()->isLoadingPlainText(); }, 30000))
            return nullptr;
        return page_;
    }

    RichEditBox* editor() const { return page_->findChild<RichEditBox*>(QStringLiteral("Editor")); }
    QString file(const QString& name) const { return folder_.filePath(name); }

    void pressSave() { QTest::keyClick(editor(), Qt::Key_S, Qt::ControlModifier); }

    bool waitForContents(const QString& path, const QByteArray& bytes)
    {
        return waitUntil([&] { return contentsOf(path) == bytes; }, 20000);
    }

    // Closes the window as the window manager does.
    void closeWindow() { Window::Current()->close(); }

private Q_SLOTS:
    void initTestCase()
    {
        testing_support::launchApp();
        // The window is closed and shown again from test to test.
        QApplication::setQuitOnLastWindowClosed(false);
    }

    void init()
    {
        QVERIFY(folder_.isValid());
        errors_ = std::make_unique<QSignalSpy>(&ErrorReporter::instance(), &ErrorReporter::reported);
        Window::Current()->Activate();
        QVERIFY(QTest::qWaitForWindowActive(Window::Current()));
        QVERIFY(showNewEditor());
    }

    void cleanup()
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible())
                dialog->reject();
        }
        // Whatever the test left, the next one starts from an editor that can go.
        if (page_)
            page_->findChild<RichEditBox*>(QStringLiteral("Editor"))->document()->setModified(false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        errors_.reset();
    }

    void openThenSaveShouldGiveBackTheSameBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("saved");
        QTest::newRow("LF") << QByteArray("one\ntwo\nthree\n") << QByteArray("one\ntwo\nthree\n");
        QTest::newRow("CRLF") << QByteArray("one\r\ntwo\r\nthree\r\n") << QByteArray("one\r\ntwo\r\nthree\r\n");
        QTest::newRow("CR") << QByteArray("one\rtwo\rthree\r") << QByteArray("one\rtwo\rthree\r");
        QTest::newRow("mixed takes the first kind") << QByteArray("one\r\ntwo\nthree\r") << QByteArray("one\r\ntwo\r\nthree\r\n");
        QTest::newRow("no final line end") << QByteArray("one\ntwo") << QByteArray("one\ntwo");
        QTest::newRow("blank lines") << QByteArray("\n\none\n\n") << QByteArray("\n\none\n\n");
        QTest::newRow("empty file") << QByteArray() << QByteArray();
        QTest::newRow("U+2028 inside a line") << QByteArray("var s = 'a\xE2\x80\xA8" "b';\nnext\n")
                                              << QByteArray("var s = 'a\xE2\x80\xA8" "b';\nnext\n");
        QTest::newRow("U+2028 with CRLF") << QByteArray("x\xE2\x80\xA8\r\ny") << QByteArray("x\xE2\x80\xA8\r\ny");
    }
    void openThenSaveShouldGiveBackTheSameBytes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, saved);
        const QString path = file(QStringLiteral("kept.js"));
        writeFile(path, bytes);
        QVERIFY(open(path));
        QCOMPARE(page_->documentFile(), path);
        QVERIFY(!page_->isDocumentModified());
        // An unchanged document is written all the same, so that Ctrl+S proves the round trip.
        editor()->document()->setModified(true);
        pressSave();
        QVERIFY2(waitForContents(path, saved), contentsOf(path).toHex().constData());
        QVERIFY(waitUntil([&] { return !page_->isDocumentModified(); }));
        QCOMPARE(errors_->count(), 0);
    }

    // While a large file goes into the editor, the document is not modified and its title has
    // no mark; what is typed meanwhile is refused where it can be seen (the editor read-only, the
    // pointer over the text busy, the status line saying so) and never goes in half or elsewhere;
    // once the load is done, typing edits as usual.
    void aLoadShouldMarkNothingModifiedAndRefuseTypingVisibly()
    {
        const QString path = file(QStringLiteral("large.txt"));
        const QByteArray bytes = lines(300000).toUtf8();
        writeFile(path, bytes);
        OpenRun run(path);
        QVERIFY(run.finished());
        page_ = qobject_cast<TypePage*>(rootFrame()->Content());
        QVERIFY(page_);
        RichEditBox* edit = editor();
        QVERIFY(edit->isLoadingPlainText());
        bool everModified = false;
        QStringList titles;
        QObject::connect(edit, &RichEditBox::loadProgressed, page_, [&] {
            everModified = everModified || page_->isDocumentModified();
            titles << windowTitle();
        });
        QVERIFY(waitUntil([&] { return page_->statusLine()->message().startsWith(QStringLiteral("Loading")); }, 30000));
        QVERIFY(edit->isLoadingPlainText());
        QVERIFY(edit->isReadOnly());
        QCOMPARE(edit->viewport()->cursor().shape(), Qt::BusyCursor);
        edit->setFocus();
        type(edit, QStringLiteral("refused"));
        QVERIFY(waitUntil([&] { return !edit->isLoadingPlainText(); }, 60000));
        QVERIFY(!everModified);
        QVERIFY(!titles.isEmpty());
        for (const QString& title : std::as_const(titles))
            QVERIFY2(!title.contains(QChar(0x2022)), qPrintable(title));
        QVERIFY(!page_->isDocumentModified());
        QVERIFY(!page_->statusLine()->message().startsWith(QStringLiteral("Loading")));
        QCOMPARE(edit->Document()->GetText(TextGetOptions::None).size(), bytes.size());
        QVERIFY(!edit->toPlainText().contains(QStringLiteral("refused")));
        QCOMPARE(edit->viewport()->cursor().shape(), Qt::IBeamCursor);
        type(edit, QStringLiteral("kept"));
        QVERIFY(edit->toPlainText().startsWith(QStringLiteral("kepta line")));
        QVERIFY(page_->isDocumentModified());
    }

    // Ctrl+S during a load waits for all of the text and writes it whole, and reports success
    // only then; what is typed after is in the next save.
    void saveDuringALoadShouldWriteTheWholeText()
    {
        const QString path = file(QStringLiteral("large.txt"));
        const QByteArray bytes = lines(300000).toUtf8();
        writeFile(path, bytes);
        OpenRun run(path);
        QVERIFY(run.finished());
        page_ = qobject_cast<TypePage*>(rootFrame()->Content());
        QVERIFY(page_);
        QVERIFY(editor()->isLoadingPlainText());
        QFile::remove(path);
        editor()->document()->setModified(true);
        pressSave();
        QVERIFY(waitForContents(path, bytes));
        QVERIFY(waitUntil([&] { return page_->statusLine()->message().startsWith(QStringLiteral("Saved")); }));
        QVERIFY(!page_->isDocumentModified());
        editor()->setFocus();
        type(editor(), QStringLiteral("typed"));
        pressSave();
        QVERIFY(waitForContents(path, "typed" + bytes));
        QCOMPARE(errors_->count(), 0);
    }

    // A document of tens of megabytes, with accents, a tab, no-break spaces, line separators of
    // the file's own and CRLF line ends, goes back to its file byte for byte: the load, which
    // makes the text the document's own buffer, loses nothing of it. What the save learnt
    // of the text on the way is what the document holds: a change of formatting alone after it
    // leaves the document unmodified.
    void aLargeDocumentShouldSaveByteForByte()
    {
        const QString path = file(QStringLiteral("large-crlf.txt"));
        QByteArray bytes;
        for (int i = 0; bytes.size() < 30 * 1000 * 1000; ++i)
            bytes += "line " + QByteArray::number(i) + "\tna\xC3\xAFve caf\xC3\xA9,\xC2\xA0the quick brown fox"
                + (i % 1000 == 999 ? "\xE2\x80\xA8" : " ") + "jumps over the dog\r\n";
        writeFile(path, bytes);
        OpenRun run(path);
        QVERIFY(run.finished());
        page_ = qobject_cast<TypePage*>(rootFrame()->Content());
        QVERIFY(page_);
        QVERIFY(waitUntil([&] { return !editor()->isLoadingPlainText(); }, 120000));
        QFile::remove(path);
        editor()->document()->setModified(true);
        pressSave();
        QVERIFY(waitUntil([&] { return !page_->isDocumentModified(); }, 60000));
        const QByteArray saved = contentsOf(path);
        QCOMPARE(saved.size(), bytes.size());
        QVERIFY(saved == bytes);
        QTextCursor word(editor()->document());
        word.movePosition(QTextCursor::End);
        word.movePosition(QTextCursor::PreviousWord, QTextCursor::KeepAnchor);
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        word.mergeCharFormat(bold);
        QVERIFY(!page_->isDocumentModified());
        word.insertText(QStringLiteral("cat"));
        QVERIFY(page_->isDocumentModified());
        QCOMPARE(errors_->count(), 0);
    }

    // A large text goes to its file byte for byte in each encoding and with each line end: the
    // text taken in pieces and written as it is taken, surrogate pairs and line separators cut
    // between pieces included; in an encoding that cannot hold every character, taken whole.
    void aLargeDocumentShouldSaveInEveryEncodingAndLineEnd_data()
    {
        QTest::addColumn<QByteArray>("encoding");
        QTest::addColumn<bool>("byteOrderMark");
        QTest::addColumn<QString>("lineEnd");
        QTest::newRow("UTF-8 LF") << QByteArray("UTF-8") << false << QStringLiteral("\n");
        QTest::newRow("UTF-8 with a mark, CRLF") << QByteArray("UTF-8") << true << QStringLiteral("\r\n");
        QTest::newRow("UTF-8 CR") << QByteArray("UTF-8") << false << QStringLiteral("\r");
        QTest::newRow("UTF-16 LE CRLF") << QByteArray("UTF-16LE") << true << QStringLiteral("\r\n");
        QTest::newRow("UTF-16 BE LF") << QByteArray("UTF-16BE") << true << QStringLiteral("\n");
        QTest::newRow("UTF-32 LE CR") << QByteArray("UTF-32LE") << true << QStringLiteral("\r");
        QTest::newRow("UTF-32 BE CRLF") << QByteArray("UTF-32BE") << true << QStringLiteral("\r\n");
        QTest::newRow("windows-1252 CRLF") << QByteArray("windows-1252") << false << QStringLiteral("\r\n");
        QTest::newRow("ISO-8859-1 LF") << QByteArray("ISO-8859-1") << false << QStringLiteral("\n");
    }
    void aLargeDocumentShouldSaveInEveryEncodingAndLineEnd()
    {
        QFETCH(QByteArray, encoding);
        QFETCH(bool, byteOrderMark);
        QFETCH(QString, lineEnd);
        const std::optional<TextEncoding> target = TextEncoding::fromName(encoding, byteOrderMark);
        QVERIFY(target);
        const bool unicode = target->isUnicode();
        // Lines of uneven lengths, so that the pieces are cut at every kind of place.
        QString text;
        for (int i = 0; text.size() < 1300000; ++i) {
            text += QStringLiteral("line %1\tcaf\u00E9\u00A0na\u00EFve").arg(i);
            if (unicode)
                text += QString(1 + i % 7, QChar(0x2603)) + QStringLiteral("\U0001F600\U0001F600").repeated(1 + i % 3)
                    + (i % 97 == 0 ? QStringLiteral("\u2028") : QString());
            text += QStringLiteral(" end\n");
        }
        const QString path = file(QStringLiteral("large-encoded.txt"));
        writeFile(path, text.toUtf8());
        QVERIFY(open(path));
        page_->document()->setEncoding(*target);
        page_->document()->setLineEnd(lineEnd == QLatin1String("\r\n") ? Orvel_2_5::LineEnd::CrLf
                                          : lineEnd == QLatin1String("\r")  ? Orvel_2_5::LineEnd::Cr
                                                                              : Orvel_2_5::LineEnd::Lf);
        QFile::remove(path);
        editor()->document()->setModified(true);
        pressSave();
        QVERIFY(waitUntil([&] { return !page_->isDocumentModified(); }, 60000));
        QString written = text;
        written.replace(QLatin1Char('\n'), lineEnd);
        const TextCodec::Encoded expected = TextCodec(*target).encode(written);
        QVERIFY(!expected.unrepresentable);
        const QByteArray saved = contentsOf(path);
        QCOMPARE(saved.size(), expected.bytes.size());
        QVERIFY(saved == expected.bytes);
        QCOMPARE(errors_->count(), 0);
    }

    // Closing the document (its tab, or the window over it alone) while a save still takes its
    // text waits for the save instead of asking: the file is whole, and the document goes.
    void closingDuringALargeSaveShouldWaitForItAndAskNothing()
    {
        const QString path = file(QStringLiteral("large-close.txt"));
        QByteArray bytes;
        for (int i = 0; bytes.size() < 20 * 1000 * 1000; ++i)
            bytes += "line " + QByteArray::number(i) + "\tcaf\xC3\xA9 and more words on it\n";
        writeFile(path, bytes);
        QVERIFY(open(path));
        editor()->setFocus();
        editor()->moveCursor(QTextCursor::Start);
        type(editor(), QStringLiteral("typed "));
        pressSave();
        QVERIFY(editor()->isTextHeld());
        QVERIFY(page_->isDocumentModified());
        bool asked = false;
        QTimer dialogs;
        connect(&dialogs, &QTimer::timeout, this, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                asked = true;
                if (auto* dialog = qobject_cast<QDialog*>(modal))
                    dialog->reject();
            }
        });
        dialogs.start(5);
        const bool mayGo = testing_support::runTask(page_->ConfirmLeaveAsync(), 60000);
        QVERIFY(!asked);
        QVERIFY(mayGo);
        QVERIFY(!page_->isDocumentModified());
        QVERIFY(contentsOf(path) == "typed " + bytes);
        QCOMPARE(errors_->count(), 0);
    }

    // A large text is taken for the file a slice at a time: while it is, typing is refused where
    // it shows; once it is taken, what is typed stays in the document, modified, and is not in
    // the file, which holds the text as it was at Ctrl+S, its line ends and own U+2028 included.
    void typingDuringALargeSaveShouldKeepTheFileAsAtCtrlS()
    {
        const QString path = file(QStringLiteral("large-typed.txt"));
        QByteArray bytes;
        for (int i = 0; bytes.size() < 8 * 1000 * 1000; ++i)
            bytes += "line " + QByteArray::number(i) + (i == 70000 ? "\xE2\x80\xA8" : "") + "\tcaf\xC3\xA9 and more words on it\r\n";
        writeFile(path, bytes);
        OpenRun run(path);
        QVERIFY(run.finished());
        page_ = qobject_cast<TypePage*>(rootFrame()->Content());
        QVERIFY(page_);
        QVERIFY(waitUntil([&] { return !editor()->isLoadingPlainText(); }, 120000));
        QSemaphore typed;
        platform::FileIO::setWriteHookForTesting([&](const QString&) { typed.tryAcquire(1, 30000); });
        const auto unhook = qScopeGuard([] { platform::FileIO::setWriteHookForTesting({}); });
        editor()->document()->setModified(true);
        editor()->setFocus();
        pressSave();
        QVERIFY(editor()->isTextHeld());
        QCOMPARE(editor()->viewport()->cursor().shape(), Qt::BusyCursor);
        type(editor(), QStringLiteral("refused"));
        QVERIFY(!editor()->toPlainText().contains(QStringLiteral("refused")));
        QVERIFY(waitUntil([&] { return !editor()->isTextHeld(); }, 60000));
        QCOMPARE(editor()->viewport()->cursor().shape(), Qt::IBeamCursor);
        QTextCursor start(editor()->document());
        editor()->setTextCursor(start);
        type(editor(), QStringLiteral("typed"));
        typed.release();
        QVERIFY(waitUntil([&] { return page_->statusLine()->message().startsWith(QStringLiteral("Saved")); }, 60000));
        QVERIFY(contentsOf(path) == bytes);
        QVERIFY(editor()->toPlainText().startsWith(QStringLiteral("typedline 0")));
        QVERIFY(page_->isDocumentModified());
        QCOMPARE(errors_->count(), 0);
    }

    void lineBreaksTypedIntoAnOpenedFileShouldTakeItsLineEnd()
    {
        const QString path = file(QStringLiteral("windows.txt"));
        writeFile(path, QByteArray("a\xE2\x80\xA8" "b\r\nc"));
        QVERIFY(open(path));
        QTextCursor cursor(editor()->document());
        cursor.movePosition(QTextCursor::End);
        editor()->setTextCursor(cursor);
        // Enter, and Shift+Enter (a line break the editor holds as U+2028), right at the end and
        // then right after the file's own U+2028.
        type(editor(), QStringLiteral("\nd\ve"));
        cursor.setPosition(2);
        editor()->setTextCursor(cursor);
        type(editor(), QStringLiteral("\v"));
        pressSave();
        QVERIFY(waitForContents(path, QByteArray("a\xE2\x80\xA8\r\nb\r\nc\r\nd\r\ne")));
    }

    void aFileWithACharacterTheEditorCannotHoldShouldBeRefusedBeforeAnythingIsLost_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("named");
        QTest::newRow("U+2029") << QByteArray("a\nb\xE2\x80\xA9" "c") << QStringLiteral("line 2 holds the character U+2029");
        QTest::newRow("U+FDD0") << QByteArray("\xEF\xB7\x90") << QStringLiteral("U+FDD0");
        QTest::newRow("U+FDD1") << QByteArray("x\r\n\r\n\xEF\xB7\x91") << QStringLiteral("line 3 holds the character U+FDD1");
        // Past the first characters, where the check looks at several at a time; its neighbours
        // U+2028, U+FDCF and U+FDD2 are ordinary characters before it.
        QTest::newRow("U+FDD1 deep in a file") << QByteArray("one line\r\n").repeated(999) + "\xE2\x80\xA8\xEF\xB7\x8F\xEF\xB7\x92 and \xEF\xB7\x91"
                                              << QStringLiteral("line 1000 holds the character U+FDD1");
        QTest::newRow("U+2029 at the end of a long line") << QByteArray("x").repeated(4097) + "\xE2\x80\xA9"
                                                         << QStringLiteral("line 1 holds the character U+2029");
    }
    void aFileWithACharacterTheEditorCannotHoldShouldBeRefusedBeforeAnythingIsLost()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, named);
        type(editor(), QStringLiteral("unsaved work"));
        const QPointer<TypePage> before = page_;
        const QString path = file(QStringLiteral("separator.js"));
        writeFile(path, bytes);
        OpenRun run(path);
        QVERIFY(!run.finished());
        QVERIFY(run.isDone());
        QCOMPARE(errors_->count(), 1);
        const QString message = errors_->at(0).at(0).toString();
        QVERIFY2(message.contains(QLatin1String("separator.js")) && message.contains(named), qPrintable(message));
        // Nothing else changed: no question, the same editor with the same text.
        QCOMPARE(rootFrame()->Content(), before.data());
        QCOMPARE(textOf(editor()), QStringLiteral("unsaved work"));
        QCOMPARE(contentsOf(path), bytes);
    }

    void titleShouldNameTheDocumentAndMarkChanges()
    {
        QCOMPARE(windowTitle(), QStringLiteral("Untitled \u2014 Orvel 2.5"));
        type(editor(), QStringLiteral("ab"));
        QCOMPARE(windowTitle(), QStringLiteral("\u2022 Untitled \u2014 Orvel 2.5"));
        // Undo back to the loaded (empty) text takes the mark away.
        editor()->undo();
        QVERIFY(!page_->isDocumentModified());
        QCOMPARE(windowTitle(), QStringLiteral("Untitled \u2014 Orvel 2.5"));

        type(editor(), QStringLiteral("saved"));
        QSignalSpy fileChanged(page_.data(), &TypePage::documentFileChanged);
        pressSave();
        QFileDialog* dialog = waitForSavePicker();
        QVERIFY(dialog);
        typeFileNameAndEnter(dialog, QStringLiteral("notes"));
        const QString path = QDir(documentsFolder()).absoluteFilePath(QStringLiteral("notes.py"));
        QVERIFY(waitForContents(path, "saved"));
        QVERIFY(waitUntil([] { return windowTitle() == QStringLiteral("notes.py \u2014 Orvel 2.5"); }));
        QCOMPARE(page_->documentFile(), path);
        QCOMPARE(fileChanged.count(), 1);
        QCOMPARE(fileChanged.at(0).at(0).toString(), path);
        // The confirmation is said in the status line under the text.
        QCOMPARE(page_->statusLine()->message(), QStringLiteral("Saved to ~/Documents/notes.py"));

        type(editor(), QStringLiteral("!"));
        QCOMPARE(windowTitle(), QStringLiteral("\u2022 notes.py \u2014 Orvel 2.5"));
        editor()->undo();
        QCOMPARE(windowTitle(), QStringLiteral("notes.py \u2014 Orvel 2.5"));
        editor()->redo();
        QCOMPARE(windowTitle(), QStringLiteral("\u2022 notes.py \u2014 Orvel 2.5"));

        // Other pages are the program's own.
        rootFrame()->Navigate(&Orvel_2_5::PageTypes::MainOrv1Menu);
        QCOMPARE(windowTitle(), QStringLiteral("Orvel 2.5"));
        QFile::remove(path);
        QVERIFY(showNewEditor());
    }

    void saveDialogShouldProposeTheDocumentsOwnPlace_data()
    {
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("filter");
        QTest::newRow("new document") << QString() << QStringLiteral("Orvel Text") << QStringLiteral("Python (*.py)");
        QTest::newRow("opened JavaScript") << QStringLiteral("app.js") << QStringLiteral("app.js") << QStringLiteral("JavaScript (*.js)");
        QTest::newRow("opened C") << QStringLiteral("main.c") << QStringLiteral("main.c") << QStringLiteral("C (*.c)");
        QTest::newRow("a type outside the nine") << QStringLiteral("README.md") << QStringLiteral("README.md") << QStringLiteral("Python (*.py)");
    }
    void saveDialogShouldProposeTheDocumentsOwnPlace()
    {
        QFETCH(QString, opened);
        QFETCH(QString, name);
        QFETCH(QString, filter);
        QString folder = documentsFolder();
        if (!opened.isEmpty()) {
            QDir(folder_.path()).mkpath(QStringLiteral("Projects"));
            folder = file(QStringLiteral("Projects"));
            writeFile(folder + QLatin1Char('/') + opened, "text\n");
            QVERIFY(open(folder + QLatin1Char('/') + opened));
        }
        // Ctrl+Shift+S always asks, even for a document with a file.
        QTest::keyClick(editor(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QFileDialog* dialog = waitForSavePicker();
        QVERIFY(dialog);
        QCOMPARE(QDir(dialog->directory()).canonicalPath(), QDir(folder).canonicalPath());
        QCOMPARE(fileNameEdit(dialog)->text(), name);
        QCOMPARE(dialog->selectedNameFilter(), filter);
        QCOMPARE(dialog->nameFilters().size(), 9);
        pressCancel(dialog);
        QVERIFY(waitUntil([&] { return !dialog->isVisible(); }));
        QCOMPARE(errors_->count(), 0);
    }

    void saveShouldWriteInPlaceAtomically()
    {
        const QString path = file(QStringLiteral("place.py"));
        const QByteArray old = "print('old')\n";
        writeFile(path, old);
        QVERIFY(open(path));
        type(editor(), lines(200));
        QVERIFY(page_->isDocumentModified());
        {
            FileSizeLimit full(16);
            pressSave();
            // A write that fails at once reports before the key press returns.
            QVERIFY(!errors_->isEmpty() || errors_->wait(20000));
        }
        QVERIFY2(errors_->at(0).at(0).toString().contains(QLatin1String("place.py")), qPrintable(errors_->at(0).at(0).toString()));
        // The old file, nothing beside it, and the mark still there.
        QCOMPARE(contentsOf(path), old);
        QCOMPARE(QDir(folder_.path()).entryList({ QStringLiteral("*place*") }, QDir::Files | QDir::Hidden), QStringList { QStringLiteral("place.py") });
        QVERIFY(page_->isDocumentModified());
        QVERIFY(windowTitle().startsWith(QStringLiteral("\u2022 place.py")));
        // No dialog: the document has a file.
        QVERIFY(!waitForWindow<QFileDialog>(QStringLiteral("FileSavePicker"), 200));

        pressSave();
        QVERIFY(waitForContents(path, (lines(200) + QStringLiteral("print('old')\n")).toUtf8()));
        QVERIFY(waitUntil([&] { return !page_->isDocumentModified(); }));
    }

    void backWarningShouldKeepThePageOnEnterAndEscape_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
    }
    void backWarningShouldKeepThePageOnEnterAndEscape()
    {
        QFETCH(int, key);
        type(editor(), QStringLiteral("keep me"));
        QTest::mouseClick(page_->findChild<Image*>(QStringLiteral("BackButton")), Qt::LeftButton);
        QDialog* dialog = waitForQuestion();
        QVERIFY(dialog);
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        QVERIFY(waitUntil([&] { return QApplication::focusWidget() == buttonOf(dialog, "SecondaryButton"); }));
        QVERIFY(!buttonOf(dialog, "PrimaryButton")->isDefault());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QVERIFY(waitUntil([&] { return !dialog->isVisible(); }));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(rootFrame()->Content(), page_.data());
        QCOMPARE(textOf(editor()), QStringLiteral("keep me"));
    }

    void closeShouldAskOnlyWhenTextWouldBeLost_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("closes");
        QTest::newRow("unmodified closes at once") << QString() << QString() << true;
        QTest::newRow("Cancel keeps everything") << QStringLiteral("draft") << QStringLiteral("CloseButton") << false;
        QTest::newRow("Escape keeps everything") << QStringLiteral("draft") << QStringLiteral("Escape") << false;
        QTest::newRow("Don't Save closes") << QStringLiteral("draft") << QStringLiteral("SecondaryButton") << true;
    }
    void closeShouldAskOnlyWhenTextWouldBeLost()
    {
        QFETCH(QString, typed);
        QFETCH(QString, answer);
        QFETCH(bool, closes);
        type(editor(), typed);
        closeWindow();
        if (!answer.isEmpty()) {
            QDialog* dialog = waitForQuestion();
            QVERIFY(dialog);
            QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("ContentDialogTitle"))->text(), QStringLiteral("Save the changes to Untitled?"));
            QCOMPARE(buttonOf(dialog, "PrimaryButton")->text(), QStringLiteral("Save"));
            QCOMPARE(buttonOf(dialog, "SecondaryButton")->text(), QStringLiteral("Don't Save"));
            QCOMPARE(buttonOf(dialog, "CloseButton")->text(), QStringLiteral("Cancel"));
            // The window stays while the question is open.
            QVERIFY(Window::Current()->isVisible());
            if (answer == QLatin1String("Escape"))
                QTest::keyClick(dialog, Qt::Key_Escape);
            else
                QTest::mouseClick(buttonOf(dialog, answer.toLatin1().constData()), Qt::LeftButton);
        } else {
            QVERIFY(!waitForWindow<QDialog>(QStringLiteral("ContentDialog"), 200));
        }
        QVERIFY(waitUntil([&] { return Window::Current()->isVisible() != closes; }));
        QCOMPARE(rootFrame()->Content(), page_.data());
        QCOMPARE(textOf(editor()), typed);
        QCOMPARE(errors_->count(), 0);
    }

    void saveInTheCloseQuestionShouldCloseOnlyOnceWritten()
    {
        const QString path = file(QStringLiteral("close.txt"));
        writeFile(path, "before\n");
        QVERIFY(open(path));
        type(editor(), lines(200));
        {
            FileSizeLimit full(16);
            closeWindow();
            QDialog* dialog = waitForQuestion();
            QVERIFY(dialog);
            QTest::mouseClick(buttonOf(dialog, "PrimaryButton"), Qt::LeftButton);
            // A write that fails at once reports before the key press returns.
            QVERIFY(!errors_->isEmpty() || errors_->wait(20000));
        }
        QVERIFY(Window::Current()->isVisible());
        QCOMPARE(contentsOf(path), QByteArray("before\n"));
        QVERIFY(page_->isDocumentModified());

        closeWindow();
        QDialog* again = waitForQuestion();
        QVERIFY(again);
        QTest::mouseClick(buttonOf(again, "PrimaryButton"), Qt::LeftButton);
        QVERIFY(waitUntil([] { return !Window::Current()->isVisible(); }, 20000));
        QCOMPARE(contentsOf(path), (lines(200) + QStringLiteral("before\n")).toUtf8());
    }

    void openingBesideUnsavedTextShouldLeaveItInItsTab()
    {
        const QString path = file(QStringLiteral("other.txt"));
        writeFile(path, "other\n");
        type(editor(), QStringLiteral("mine"));
        const QPointer<TypePage> mine = page_;
        TabView* tabs = Window::Current()->Tabs();
        const int before = tabs->count();

        OpenRun beside(path);
        QVERIFY(beside.finished());
        QVERIFY(!waitForWindow<QDialog>(QStringLiteral("ContentDialog"), 200));
        page_ = qobject_cast<TypePage*>(rootFrame()->Content());
        QVERIFY(page_ && page_ != mine);
        QCOMPARE(page_->documentFile(), path);
        QCOMPARE(tabs->count(), before + 1);
        QVERIFY(mine);
        QCOMPARE(mine->Frame()->Content(), mine.data());
        QCOMPARE(textOf(mine->findChild<RichEditBox*>(QStringLiteral("Editor"))), QStringLiteral("mine"));
        // The tab of the new document goes as the user closes it; the unsaved one stays.
        mine->findChild<RichEditBox*>(QStringLiteral("Editor"))->document()->setModified(false);
        tabs->removeTab(tabs->indexOf(page_->Frame()));
        QCOMPARE(rootFrame(), mine->Frame());
        page_ = mine;
    }

    void droppingAFileShouldOpenIt()
    {
        const QString path = file(QStringLiteral("dropped.py"));
        writeFile(path, "dropped\n");
        QMimeData data;
        data.setUrls({ QUrl::fromLocalFile(path) });
        data.setText(QUrl::fromLocalFile(path).toString());
        // Dropped on the editor, the file goes to the window, not into the text.
        QWidget* target = editor()->viewport();
        const QPoint at = target->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(Window::Current()->mapFromGlobal(target->mapToGlobal(at))), Qt::CopyAction, &data,
                        Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Window::Current(), &drop);
        QVERIFY(waitUntil([&] {
            auto* shown = qobject_cast<TypePage*>(rootFrame()->Content());
            return shown && shown->documentFile() == path;
        }));
        page_ = qobject_cast<TypePage*>(rootFrame()->Content());
        QVERIFY(waitUntil([&] { return textOf(editor()) == QStringLiteral("dropped\r"); }));
        QCOMPARE(errors_->count(), 0);
    }
};

ORVEL_TEST_MAIN(DocumentTest)

#include "tst_document.moc"
