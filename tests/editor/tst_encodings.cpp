// SPDX-License-Identifier: GPL-3.0-or-later
// A document keeps the encoding, byte-order mark and line end of its file, shows them, and lets
// the user read the file again in another encoding, save in another, or change the line end.
#include "support/EditorTestSupport.h"
#include "support/EncodingSamples.h"
#include "support/LaunchedApp.h"
#include "support/QtTestMain.h"

#include "editor/DocumentFormatMenus.h"
#include "editor/StatusLine.h"
#include "editor/TypePage.h"
#include "pages/OpenDocument.h"
#include "platform/controls/Image.h"
#include "platform/io/FileIO.h"
#include "platform/shell/Frame.h"
#include "platform/shell/Window.h"

#include <QComboBox>
#include <QCoroTask>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QToolButton>

#include <memory>

using namespace platform;
using namespace editor_testing;
using Orvel_2_5::TypePage;
using testing_support::encodedIn;
using testing_support::waitForWindow;
using testing_support::waitUntil;

namespace {

// Searches all descendants by object name and returns null for a null dialog or an unknown name.
QPushButton* buttonOf(QDialog* dialog, const char* name)
{
    return dialog ? dialog->findChild<QPushButton*>(QLatin1String(name)) : nullptr;
}

// Every question carries the object name "ContentDialog", so a caller that may meet two in a row
// must compare titles to tell them apart. The result can be null when none appears in time.
QDialog* waitForQuestion()
{
    return waitForWindow<QDialog>(QStringLiteral("ContentDialog"));
}

// A missing dialog or label gives an empty string, so a comparison with the expected title fails
// with a readable message instead of a crash.
QString dialogTitle(QDialog* dialog)
{
    auto* title = dialog ? dialog->findChild<QLabel*>(QStringLiteral("ContentDialogTitle")) : nullptr;
    return title ? title->text() : QString();
}

// One run of openDocument, as the open command and the command line start it.
class OpenRun {
public:
    // The coroutine starts running in this initialiser and goes on from the event loop, so a test
    // can answer a question while the open is still pending.
    explicit OpenRun(const QString& path) : task_(run(this, path)) { }
    // The coroutine holds a pointer to this object. A copy would wait for flags that are only set
    // on the original.
    OpenRun(const OpenRun&) = delete;
    OpenRun& operator=(const OpenRun&) = delete;
    // Waits for the end; true when the editor shows the file.
    bool finished() { return waitUntil([this] { return done_; }, 30000) && opened_; }

private:
    // path is taken by value so that it lives in the coroutine frame across the co_await; self
    // must stay alive until the run ends.
    static QCoro::Task<void> run(OpenRun* self, QString path)
    {
        // The result is stored before done_ is set, because finished() reads opened_ as soon as it
        // sees done_.
        self->opened_ = co_await Orvel_2_5::openDocument(rootFrame(), path);
        self->done_ = true;
    }
    bool done_ = false;
    bool opened_ = false;
    // Declared last on purpose: members are initialised in order of declaration, and a coroutine
    // that ends without suspending would otherwise have its results overwritten by the false
    // defaults above.
    QCoro::Task<void> task_;
};

// Compares the whole label, so a changed wording gives null just as a missing menu does.
QAction* actionNamed(QMenu* menu, const QString& text)
{
    if (!menu)
        return nullptr;
    for (QAction* action : menu->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

} // namespace

// Runs each test against one shared application window. init() puts an editor page in the frame
// and starts counting errors, and the helpers below work on whatever page page_ points to, so it
// must be set again after a file is opened.
class EncodingsTest : public QObject {
    Q_OBJECT
private:
    // The page belongs to the frame, which may replace it when a file opens. The QPointer turns
    // null if the page is deleted, which lets cleanup() check it.
    QPointer<TypePage> page_;
    // Made anew in init(), so each test and each data row counts its errors from zero.
    std::unique_ptr<QSignalSpy> errors_;
    // Lives as long as the test object and is removed with it. Data rows reuse the same file names
    // here, so each row writes its file before opening it.
    QTemporaryDir folder_;

    // Opens path and returns its page once the text is complete, or null if the open fails, the
    // frame shows something else or loading takes too long. It blocks until the open has ended, so
    // a test that has to answer a question on the way uses OpenRun itself.
    TypePage* open(const QString& path)
    {
        OpenRun run(path);
        if (!run.finished())
            return nullptr;
        // Read from the frame again, since the file may be shown on another page than the one
        // init() left.
        page_ = qobject_cast<TypePage*>(rootFrame()->Content());
        // The null check must come first, because editor() goes through page_. The run can end
        // while text is still being loaded, and comparing or editing before that would see only
        // part of it.
        if (!page_ || !waitUntil([&] { return !editor()->isLoadingPlainText(); }, 30000))
            return nullptr;
        return page_;
    }
    // Looked up on each call, so it follows page_ to a new page. page_ must not be null.
    RichEditBox* editor() const { return page_->findChild<RichEditBox*>(QStringLiteral("Editor")); }
    QString file(const QString& name) const { return folder_.filePath(name); }
    // Only sends the key. The write or the question may come later, so callers wait for one of
    // them.
    void pressSave() { QTest::keyClick(editor(), Qt::Key_S, Qt::ControlModifier); }
    // Polls for an exact match of the whole file. It can succeed at once if the file held these
    // bytes already, so it does not by itself prove that a save took place.
    bool waitForContents(const QString& path, const QByteArray& bytes)
    {
        return waitUntil([&] { return contentsOf(path) == bytes; }, 20000);
    }
    QString shownFormat() const { return page_->statusLine()->formatText(); }
    QMenu* menu(const char* name) const { return page_->findChild<QMenu*>(QLatin1String(name)); }
    // Inserts the text in one go at the end of the document, which makes it a single undo step and
    // marks the document modified.
    void appendAtEnd(const QString& text)
    {
        QTextCursor cursor(editor()->document());
        cursor.movePosition(QTextCursor::End);
        editor()->setTextCursor(cursor);
        editor()->insertPlainText(text);
    }
    // Picks encoding in the list the question's "Choose Encoding…" opens.
    static bool chooseInList(const QString& encoding)
    {
        // Returns false if the list, its combo box or the entry is missing; findText() gives -1
        // for an unknown name. A list left open that way is closed by cleanup().
        auto* list = waitForWindow<QInputDialog>(QStringLiteral("EncodingChoice"));
        if (!list)
            return false;
        auto* box = list->findChild<QComboBox*>();
        if (!box || box->findText(encoding) < 0)
            return false;
        box->setCurrentIndex(box->findText(encoding));
        list->accept();
        return true;
    }

private Q_SLOTS:
    void initTestCase()
    {
        testing_support::launchApp();
        // The window is closed and shown again from test to test.
        QApplication::setQuitOnLastWindowClosed(false);
    }
    void init()
    {
        // The spy is set up before the page is shown, so errors reported while the page is made
        // count too. The window has to be active before a test sends keys to it.
        QVERIFY(folder_.isValid());
        errors_ = std::make_unique<QSignalSpy>(&ErrorReporter::instance(), &ErrorReporter::reported);
        Window::Current()->Activate();
        QVERIFY(QTest::qWaitForWindowActive(Window::Current()));
        page_ = showEditorPage();
        QVERIFY(page_);
    }
    void cleanup()
    {
        // A failed check returns from its test at once and can leave a question open. Left there,
        // it would be found by the next test's search for "ContentDialog".
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible())
                dialog->reject();
        }
        // page_ is null if the open failed or the page is gone. Clearing the flag keeps this
        // test's edits from counting as unsaved work later on.
        if (page_)
            editor()->document()->setModified(false);
        // Objects handed to deleteLater() are deleted now, so none of them lingers into the next
        // test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        errors_.reset();
    }

    void everyFileShouldBeSavedAsItWasReadAndEditedInItsOwnEncoding_data()
    {
        // The column names and types must match the QFETCH lines of the test. text is the file's
        // content without its mark, edit is added at the end, and shown is the expected status
        // text.
        QTest::addColumn<QByteArray>("encoding");
        QTest::addColumn<QByteArray>("mark");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("shown");
        const std::pair<const char*, QString> ends[] = { { "LF", QStringLiteral("\n") }, { "CRLF", QStringLiteral("\r\n") }, { "CR", QStringLiteral("\r") } };
        for (const auto& [endName, end] : ends) {
            for (const testing_support::Sample& sample : testing_support::samples) {
                const QString line = QString::fromUtf8(sample.line);
                // Only the expected label gets the capital: "windows-1251" is shown as
                // "Windows-1251", while the encoding column keeps the sample's own spelling for
                // encodedIn().
                const QString shown = QString::fromLatin1(sample.encoding).replace(QLatin1String("windows"), QLatin1String("Windows"));
                // The Latin-1 samples hold only letters Windows-1252 has in the same places; the
                // document calls them by that name and writes the same bytes.
                const QString called = shown == QLatin1String("ISO-8859-1") ? QStringLiteral("Windows-1252") : shown;
                // The short row has a single line end between two copies of the line, so both the
                // encoding and the line end must be recognised from very little text.
                QTest::addRow("%s %s short %s", sample.encoding, sample.language, endName)
                    << QByteArray(sample.encoding) << QByteArray() << line + end + line << QString::fromUtf8(sample.edit)
                    << called + QStringLiteral(" \u00B7 ") + QLatin1String(endName);
                QTest::addRow("%s %s long %s", sample.encoding, sample.language, endName)
                    << QByteArray(sample.encoding) << QByteArray() << testing_support::longText(line, end) << QString::fromUtf8(sample.edit)
                    << called + QStringLiteral(" \u00B7 ") + QLatin1String(endName);
            }
            const QString mixed = QStringLiteral("Gr\u00FC\u00DFe") + end + QStringLiteral("\u65E5\u672C\u8A9E ") + QString::fromUcs4(U"\U0001F600", 1);
            // The UTF-32 marks need their length of 4, as a plain literal would end at the first
            // zero byte. The UTF-32LE mark also begins with the whole UTF-16LE mark, FF FE, so its
            // row fails if the shorter one is matched first.
            const std::tuple<const char*, QByteArray, const char*> marks[] = {
                { "UTF-8", QByteArray("\xEF\xBB\xBF"), "UTF-8 with BOM" },
                { "UTF-16LE", QByteArray("\xFF\xFE"), "UTF-16 LE with BOM" },
                { "UTF-16BE", QByteArray("\xFE\xFF"), "UTF-16 BE with BOM" },
                { "UTF-32LE", QByteArray("\xFF\xFE\x00\x00", 4), "UTF-32 LE with BOM" },
                { "UTF-32BE", QByteArray("\x00\x00\xFE\xFF", 4), "UTF-32 BE with BOM" },
            };
            for (const auto& [name, mark, shown] : marks) {
                QTest::addRow("%s %s", shown, endName) << QByteArray(name) << mark << mixed << QStringLiteral(" \u00E9\u20AC")
                                                       << QLatin1String(shown) + QStringLiteral(" \u00B7 ") + QLatin1String(endName);
            }
            QTest::addRow("UTF-8 %s", endName) << QByteArray("UTF-8") << QByteArray() << mixed << QStringLiteral(" \u00E9")
                                               << QStringLiteral("UTF-8 \u00B7 ") + QLatin1String(endName);
        }
    }
    void everyFileShouldBeSavedAsItWasReadAndEditedInItsOwnEncoding()
    {
        QFETCH(QByteArray, encoding);
        QFETCH(QByteArray, mark);
        QFETCH(QString, text);
        QFETCH(QString, edit);
        QFETCH(QString, shown);
        // The mark is put in front by hand, so for "UTF-8 with BOM" the file starts EF BB BF 47,
        // the last byte being the G of the text.
        const QByteArray bytes = mark + encodedIn(encoding.constData(), text);
        const QString path = file(QStringLiteral("kept.txt"));
        writeFile(path, bytes);
        QVERIFY(open(path));
        QCOMPARE(shownFormat(), shown);
        QVERIFY(!page_->isDocumentModified());

        // Unchanged, Ctrl+S writes the same bytes.
        editor()->document()->setModified(true);
        pressSave();
        QVERIFY2(waitForContents(path, bytes), contentsOf(path).left(64).toHex(' ').constData());
        // The file held the same bytes before the save, so the cleared flag is what shows that the
        // save has finished. The edit must not start earlier.
        QVERIFY(waitUntil([&] { return !page_->isDocumentModified(); }));

        // Edited, it writes the bytes it read and the edit in the same encoding.
        appendAtEnd(edit);
        pressSave();
        // The edit is encoded on its own and added to the old bytes, so a mark written twice or a
        // converted line end would fail. The message prints the last 64 bytes, where the edit
        // stands.
        QVERIFY2(waitForContents(path, bytes + encodedIn(encoding.constData(), edit)), contentsOf(path).right(64).toHex(' ').constData());
        QCOMPARE(shownFormat(), shown);
        QCOMPARE(errors_->count(), 0);
    }

    void aNewDocumentShouldBeUtf8WithoutAMarkAndLf()
    {
        // No file is opened here; the page is as init() left it.
        QCOMPARE(shownFormat(), QStringLiteral("UTF-8 \u00B7 LF"));
        QCOMPARE(page_->statusLine()->encodingButton()->text(), QStringLiteral("UTF-8"));
        QCOMPARE(page_->statusLine()->lineEndButton()->text(), QStringLiteral("LF"));
        // Compares pointers: the status line's buttons must open the very menus found by name on
        // the page, not copies of them.
        QCOMPARE(page_->statusLine()->encodingButton()->menu(), menu("EncodingMenu"));
        QCOMPARE(page_->statusLine()->lineEndButton()->menu(), menu("LineEndMenu"));
    }

    void aCharacterTheEncodingCannotHoldShouldBeAskedAbout_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QByteArray>("saved");
        QTest::addColumn<QString>("shown");
        // This is the file's text after the edit. In UTF-16 LE its six characters take 12 bytes,
        // 14 with the mark; the cancelled rows expect the five bytes the file began with.
        const QString text = QStringLiteral("Men\u00FC\n\u65E5");
        QTest::newRow("save as UTF-8") << QStringLiteral("PrimaryButton") << text.toUtf8() << QStringLiteral("UTF-8 \u00B7 LF");
        QTest::newRow("choose UTF-16 LE with BOM") << QStringLiteral("SecondaryButton") << QByteArray("\xFF\xFE") + encodedIn("UTF-16LE", text)
                                                   << QStringLiteral("UTF-16 LE with BOM \u00B7 LF");
        QTest::newRow("cancel") << QStringLiteral("CloseButton") << QByteArray("Men\xFC\n") << QStringLiteral("Windows-1252 \u00B7 LF");
        QTest::newRow("escape") << QStringLiteral("Escape") << QByteArray("Men\xFC\n") << QStringLiteral("Windows-1252 \u00B7 LF");
    }
    void aCharacterTheEncodingCannotHoldShouldBeAskedAbout()
    {
        QFETCH(QString, answer);
        QFETCH(QByteArray, saved);
        QFETCH(QString, shown);
        const QString path = file(QStringLiteral("menu.txt"));
        writeFile(path, QByteArray("Men\xFC\n"));
        QVERIFY(open(path));
        QCOMPARE(shownFormat(), QStringLiteral("Windows-1252 \u00B7 LF"));
        appendAtEnd(QStringLiteral("\u65E5"));
        pressSave();
        QDialog* question = waitForQuestion();
        QVERIFY(question);
        QCOMPARE(dialogTitle(question), QStringLiteral("Windows-1252 cannot hold this text"));
        const QString content = question->findChild<QLabel*>(QStringLiteral("ContentDialogContent"))->text();
        QVERIFY2(content.contains(QStringLiteral("\u201C\u65E5\u201D (U+65E5) on line 2")), qPrintable(content));
        QCOMPARE(buttonOf(question, "PrimaryButton")->text(), QStringLiteral("Save as UTF-8"));
        QCOMPARE(buttonOf(question, "SecondaryButton")->text(), QStringLiteral("Choose Encoding\u2026"));
        QCOMPARE(buttonOf(question, "CloseButton")->text(), QStringLiteral("Cancel"));
        // Nothing is written while the question is open.
        QCOMPARE(contentsOf(path), QByteArray("Men\xFC\n"));
        // "Escape" is not the name of a button, so this row sends the key; it must end the same
        // way as Cancel.
        if (answer == QLatin1String("Escape"))
            QTest::keyClick(question, Qt::Key_Escape);
        else
            QTest::mouseClick(buttonOf(question, answer.toLatin1().constData()), Qt::LeftButton);
        if (answer == QLatin1String("SecondaryButton"))
            QVERIFY(chooseInList(QStringLiteral("UTF-16 LE with BOM")));
        QVERIFY2(waitForContents(path, saved), contentsOf(path).toHex(' ').constData());
        QVERIFY(waitUntil([&] { return shownFormat() == shown; }));
        const bool written = saved != QByteArray("Men\xFC\n");
        // After a save the flag must be off, and after a cancel it must still be on, so the two
        // values always differ.
        QVERIFY(waitUntil([&] { return page_->isDocumentModified() != written; }));
        QCOMPARE(errors_->count(), 0);
    }

    void anEncodingChosenThatCannotHoldTheTextEitherShouldBeAskedAboutAgain()
    {
        const QString path = file(QStringLiteral("again.txt"));
        writeFile(path, QByteArray("Men\xFC\n"));
        QVERIFY(open(path));
        appendAtEnd(QStringLiteral("\u65E5"));
        pressSave();
        QDialog* question = waitForQuestion();
        QVERIFY(question);
        QTest::mouseClick(buttonOf(question, "SecondaryButton"), Qt::LeftButton);
        QVERIFY(chooseInList(QStringLiteral("KOI8-R")));
        // The second question has the same object name as the first, which may still be closing.
        // Polling with short waits until the title names KOI8-R avoids taking the old one for the
        // new.
        QVERIFY(waitUntil([&] {
            QDialog* next = waitForWindow<QDialog>(QStringLiteral("ContentDialog"), 100);
            return next && dialogTitle(next) == QStringLiteral("KOI8-R cannot hold this text");
        }));
        QTest::mouseClick(buttonOf(waitForQuestion(), "CloseButton"), Qt::LeftButton);
        // The short wait is used the other way round here: the condition holds once no question is
        // found within 10 ms.
        QVERIFY(waitUntil([&] { return !waitForWindow<QDialog>(QStringLiteral("ContentDialog"), 10); }));
        QCOMPARE(contentsOf(path), QByteArray("Men\xFC\n"));
        QVERIFY(page_->isDocumentModified());
    }

    void saveWithShouldWriteTheNextSavesInTheEncodingChosen()
    {
        const QString path = file(QStringLiteral("utf16.txt"));
        writeFile(path, QByteArray("caf\xC3\xA9\n"));
        QVERIFY(open(path));
        QAction* utf16 = actionNamed(menu("SaveWithMenu"), QStringLiteral("UTF-16 BE with BOM"));
        QVERIFY(utf16);
        utf16->trigger();
        // The choice shows at once, without waiting, but the file changes only with the save
        // below.
        QCOMPARE(shownFormat(), QStringLiteral("UTF-16 BE with BOM \u00B7 LF"));
        pressSave();
        // The mark and five characters of two bytes each make 12 bytes. The length is given
        // because the literal contains zero bytes.
        QVERIFY(waitForContents(path, QByteArray("\xFE\xFF\0c\0a\0f\0\xE9\0\n", 12)));
        // Read back, the file is the same text in the new encoding.
        const DecodedText back = testing_support::runTask(FileIO::ReadDecodedTextAsync(StorageFile::fromPath(path)));
        QCOMPARE(back.encoding.displayName(), QStringLiteral("UTF-16 BE with BOM"));
        // The mark is reported through the encoding and is not part of the text.
        QCOMPARE(back.text, QStringLiteral("caf\u00E9\n"));
    }

    void reopenWithShouldReadTheFileAgainInTheEncodingChosen()
    {
        const QString path = file(QStringLiteral("russian.txt"));
        // "Привет" in KOI8-R; five bytes are too few for detection to be sure.
        const QByteArray bytes = encodedIn("KOI8-R", QStringLiteral("\u041F\u0440\u0438\u0432\u0435\u0442\r\n"));
        writeFile(path, bytes);
        // The format shown at this point is not checked, since it depends on what detection makes
        // of so few bytes.
        QVERIFY(open(path));
        QAction* koi8 = actionNamed(menu("ReopenWithMenu"), QStringLiteral("KOI8-R"));
        QVERIFY(koi8);
        koi8->trigger();
        // The editor's text has \r for each line end whatever the file uses, so the file's CRLF
        // appears as one character here and only the status line still tells it.
        QVERIFY(waitUntil([&] { return textOf(editor()) == QStringLiteral("\u041F\u0440\u0438\u0432\u0435\u0442\r"); }));
        QCOMPARE(shownFormat(), QStringLiteral("KOI8-R \u00B7 CRLF"));
        QVERIFY(!page_->isDocumentModified());
        // The document's bytes are the file's again.
        editor()->document()->setModified(true);
        pressSave();
        QVERIFY(waitForContents(path, bytes));
        QCOMPARE(errors_->count(), 0);
    }

    void reopenWithOverUnsavedChangesShouldAskFirst_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("reopens");
        QTest::newRow("reopen") << QStringLiteral("PrimaryButton") << true;
        QTest::newRow("cancel") << QStringLiteral("CloseButton") << false;
        QTest::newRow("escape") << QStringLiteral("Escape") << false;
    }
    void reopenWithOverUnsavedChangesShouldAskFirst()
    {
        QFETCH(QString, answer);
        QFETCH(bool, reopens);
        const QString path = file(QStringLiteral("changed.txt"));
        writeFile(path, QByteArray("\xC1\xC2\n"));
        QVERIFY(open(path));
        const QString before = textOf(editor());
        appendAtEnd(QStringLiteral("typed"));
        actionNamed(menu("ReopenWithMenu"), QStringLiteral("Windows-1251"))->trigger();
        QDialog* question = waitForQuestion();
        QVERIFY(question);
        QCOMPARE(dialogTitle(question), QStringLiteral("Reopen changed.txt as Windows-1251?"));
        if (answer == QLatin1String("Escape"))
            QTest::keyClick(question, Qt::Key_Escape);
        else
            QTest::mouseClick(buttonOf(question, answer.toLatin1().constData()), Qt::LeftButton);
        if (reopens) {
            QVERIFY(waitUntil([&] { return textOf(editor()) == QStringLiteral("\u0411\u0412\r"); }));
            QCOMPARE(shownFormat(), QStringLiteral("Windows-1251 \u00B7 LF"));
            QVERIFY(!page_->isDocumentModified());
        } else {
            QVERIFY(waitUntil([&] { return !waitForWindow<QDialog>(QStringLiteral("ContentDialog"), 10); }));
            // The text before the edit ends in the character for its last line end. That one is
            // cut off and written out as \r, so the expected text is the two letters, \r and
            // "typed".
            QCOMPARE(textOf(editor()), before.chopped(1) + QStringLiteral("\rtyped"));
            QVERIFY(page_->isDocumentModified());
            // The first encoding was a guess by detection, so the test only demands that the
            // refused one is not shown.
            QVERIFY(shownFormat() != QStringLiteral("Windows-1251 \u00B7 LF"));
        }
        // Reopening reads the file and never writes it, whichever answer was given.
        QCOMPARE(contentsOf(path), QByteArray("\xC1\xC2\n"));
        QCOMPARE(errors_->count(), 0);
    }

    void reopenWithAnEncodingTheBytesAreNotInShouldChangeNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<QString>("reason");
        // Each row breaks a different rule: FC cannot begin a UTF-8 character, three bytes do not
        // divide into two-byte units, and 82 in Shift_JIS needs a second byte after it.
        QTest::newRow("Latin-1 as UTF-8") << QByteArray("Men\xFC\n") << QStringLiteral("UTF-8") << QStringLiteral("not valid UTF-8 text");
        QTest::newRow("odd length as UTF-16") << QByteArray("abc") << QStringLiteral("UTF-16 LE") << QStringLiteral("not valid UTF-16 LE text");
        QTest::newRow("cut-off Shift_JIS") << QByteArray("a\x82") << QStringLiteral("Shift_JIS") << QStringLiteral("not valid Shift_JIS text");
    }
    void reopenWithAnEncodingTheBytesAreNotInShouldChangeNothing()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, encoding);
        QFETCH(QString, reason);
        const QString path = file(QStringLiteral("stays.txt"));
        writeFile(path, bytes);
        QVERIFY(open(path));
        // Text and format are recorded rather than spelled out, because they depend on the
        // encoding detection picked. They must be the same after the failed reopen.
        const QString text = textOf(editor());
        const QString format = shownFormat();
        actionNamed(menu("ReopenWithMenu"), encoding)->trigger();
        // The error may be reported before trigger() returns or later from the event loop.
        QVERIFY(waitUntil([&] { return errors_->count() == 1; }));
        // The first argument of the first reported signal is the message, which must name both the
        // file and the reason.
        const QString message = errors_->at(0).at(0).toString();
        QVERIFY2(message.contains(QLatin1String("stays.txt")) && message.contains(reason), qPrintable(message));
        QCOMPARE(textOf(editor()), text);
        QCOMPARE(shownFormat(), format);
        QVERIFY(!page_->isDocumentModified());
    }

    void lineEndConversionShouldBeOneUndoStep()
    {
        const QString path = file(QStringLiteral("windows.txt"));
        writeFile(path, QByteArray("one\r\ntwo\r\n"));
        QVERIFY(open(path));
        QCOMPARE(shownFormat(), QStringLiteral("UTF-8 \u00B7 CRLF"));
        actionNamed(menu("LineEndMenu"), QStringLiteral("LF (Linux, macOS)"))->trigger();
        QCOMPARE(shownFormat(), QStringLiteral("UTF-8 \u00B7 LF"));
        QVERIFY(page_->isDocumentModified());
        // The conversion leaves the editor's text as it was, yet it must still be on the undo
        // stack.
        QVERIFY(editor()->document()->isUndoAvailable());

        editor()->undo();
        QCOMPARE(shownFormat(), QStringLiteral("UTF-8 \u00B7 CRLF"));
        QVERIFY(!page_->isDocumentModified());
        // An empty stack after a single undo proves that the conversion was exactly one step.
        QVERIFY(!editor()->document()->isUndoAvailable());
        QCOMPARE(textOf(editor()), QStringLiteral("one\rtwo\r"));

        editor()->redo();
        QCOMPARE(shownFormat(), QStringLiteral("UTF-8 \u00B7 LF"));
        QVERIFY(page_->isDocumentModified());
        pressSave();
        QVERIFY(waitForContents(path, QByteArray("one\ntwo\n")));
        // This save makes LF the unmodified state that the last check of the test returns to, so
        // it must be finished before the next conversion.
        QVERIFY(waitUntil([&] { return !page_->isDocumentModified(); }));

        // Typing after the conversion is a step of its own: one undo takes the typing back only.
        actionNamed(menu("LineEndMenu"), QStringLiteral("CR (classic Mac OS)"))->trigger();
        appendAtEnd(QStringLiteral("three"));
        // The steps come off in reverse: the first undo removes "three" and leaves CR, the second
        // brings back LF, which is the saved state, so the document counts as unmodified again.
        editor()->undo();
        QCOMPARE(textOf(editor()), QStringLiteral("one\rtwo\r"));
        QCOMPARE(shownFormat(), QStringLiteral("UTF-8 \u00B7 CR"));
        editor()->undo();
        QCOMPARE(shownFormat(), QStringLiteral("UTF-8 \u00B7 LF"));
        QVERIFY(!page_->isDocumentModified());
        QCOMPARE(errors_->count(), 0);
    }

    void aBinaryFileShouldBeRefusedUnlessOpenedAnyway_data()
    {
        QTest::addColumn<bool>("anyway");
        QTest::newRow("cancel") << false;
        QTest::newRow("open anyway") << true;
    }
    void aBinaryFileShouldBeRefusedUnlessOpenedAnyway()
    {
        QFETCH(bool, anyway);
        const QString path = file(QStringLiteral("program.txt"));
        // The literal is split after \x7F because the E that follows would be read as another hex
        // digit. The length of 12 keeps the zero bytes.
        const QByteArray bytes("\x7F" "ELF\x02\x01\x01\0\0\0\xFF\n", 12);
        writeFile(path, bytes);
        // A draft stays where it is whatever the answer; a blank editor gives way to the file.
        if (!anyway)
            type(editor(), QStringLiteral("draft"));
        const QPointer<TypePage> before = page_;
        // OpenRun is used directly, since open() would block until the end and leave nobody to
        // answer the question.
        OpenRun run(path);
        QDialog* question = waitForQuestion();
        QVERIFY(question);
        QCOMPARE(dialogTitle(question), QStringLiteral("program.txt is not a text file"));
        QCOMPARE(buttonOf(question, "PrimaryButton")->text(), QStringLiteral("Open Anyway"));
        QTest::mouseClick(buttonOf(question, anyway ? "PrimaryButton" : "CloseButton"), Qt::LeftButton);
        if (!anyway) {
            // Cancelling ends the run without the file being shown, but it is no error: the old
            // page, its draft and the error count stay as they were.
            QVERIFY(!run.finished());
            QCOMPARE(rootFrame()->Content(), before.data());
            QCOMPARE(textOf(editor()), QStringLiteral("draft"));
            QCOMPARE(errors_->count(), 0);
            return;
        }
        QVERIFY(run.finished());
        page_ = qobject_cast<TypePage*>(rootFrame()->Content());
        QVERIFY(waitUntil([&] { return !editor()->isLoadingPlainText(); }));
        QVERIFY(editor()->isReadOnly());
        // ISO-8859-1 gives every byte value a character, so any file can be shown, and the 12
        // bytes become 12 characters, zero bytes included.
        QCOMPARE(shownFormat(), QStringLiteral("ISO-8859-1 \u00B7 LF"));
        QCOMPARE(editor()->toPlainText().size(), bytes.size());
        // Nothing is written back, and no save dialog is shown for nothing.
        editor()->document()->setModified(true);
        QTest::mouseClick(page_->findChild<Image*>(QStringLiteral("DiskImage")), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return errors_->count() == 1; }));
        QVERIFY(errors_->at(0).at(0).toString().contains(QLatin1String("read-only")));
        QCOMPARE(contentsOf(path), bytes);
        // This passes only if no file picker turns up within 100 ms.
        QVERIFY(!waitForWindow<QFileDialog>(QStringLiteral("FileSavePicker"), 100));
    }

    void anOpenedFileShouldStillRefuseCharactersTheEditorCannotHold_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("named");
        // Qt's text document uses U+2029 to separate paragraphs and U+FDD0 and U+FDD1 to mark
        // frames, so as plain text they would break its structure. Here 29 20 is U+2029 in
        // little-endian order, and the literal is split because the letter a is a hex digit.
        QTest::newRow("U+2029 in UTF-16") << QByteArray("\xFF\xFE" "a\0\x29\x20", 6) << QStringLiteral("U+2029");
        QTest::newRow("U+FDD0 in UTF-32") << QByteArray("\0\0\xFE\xFF\0\0\xFD\xD0", 8) << QStringLiteral("U+FDD0");
        QTest::newRow("U+FDD1 in GB18030") << encodedIn("GB18030", QStringLiteral("\u4E2D\u6587\uFDD1")) << QStringLiteral("U+FDD1");
    }
    void anOpenedFileShouldStillRefuseCharactersTheEditorCannotHold()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, named);
        const QString path = file(QStringLiteral("structure.txt"));
        writeFile(path, bytes);
        OpenRun run(path);
        // No question is asked: the run ends by itself without showing the file, and by then the
        // error has been reported, so the count needs no waiting.
        QVERIFY(!run.finished());
        QCOMPARE(errors_->count(), 1);
        const QString message = errors_->at(0).at(0).toString();
        QVERIFY2(message.contains(named), qPrintable(message));
        // The refused file must leave the page from init() in the frame.
        QCOMPARE(rootFrame()->Content(), page_.data());
    }
};

ORVEL_TEST_MAIN(EncodingsTest)

#include "tst_encodings.moc"
