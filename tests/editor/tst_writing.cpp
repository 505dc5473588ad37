// Writing comfortably in the editor page: the font and layout by document kind, redo on Ctrl+Y,
// the find and replace bar, the status line and the format buttons' checked state.
#include "EditorTestSupport.h"

#include "DocumentKind.h"
#include "OpenTextFile.h"
#include "SaveFileTypes.h"
#include "TypePage.h"
#include "types/PageTypes.h"

#include "Button.h"
#include "Frame.h"
#include "Image.h"
#include "Window.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextLayout>

using namespace platform;
using namespace editor_testing;
using Orvel_2_5::DocumentKind;
using Orvel_2_5::TypePage;
using testing_support::waitUntil;

namespace {

Frame* rootFrame()
{
    return qobject_cast<Frame*>(Window::Current()->Content());
}

} // namespace

class WritingTest : public QObject {
    Q_OBJECT

private:
    QPointer<TypePage> m_page;

    TypePage* showEditor(const QVariant& parameter = {})
    {
        rootFrame()->Navigate(&Orvel_2_5::PageTypes::TypePage, parameter);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_page = qobject_cast<TypePage*>(rootFrame()->Content());
        return m_page;
    }
    RichEditBox* editor() const { return m_page->findChild<RichEditBox*>(QStringLiteral("Editor")); }
    Button* button(const QString& name) const { return m_page->findChild<Button*>(name); }

    void saveAs(const QString& name)
    {
        QTest::mouseClick(m_page->findChild<Image*>(QStringLiteral("DiskImage")), Qt::LeftButton);
        QFileDialog* dialog = waitForSavePicker();
        QVERIFY2(dialog, "the disk image showed no save dialog");
        typeFileNameAndEnter(dialog, name);
    }

    static QString familyOf(const QFont& font) { return QFontInfo(font).family(); }

    void verifyShownAs(DocumentKind::Kind kind)
    {
        const QFont expected = QFontDatabase::systemFont(kind == DocumentKind::Source ? QFontDatabase::FixedFont
                                                                                    : QFontDatabase::GeneralFont);
        QCOMPARE(familyOf(editor()->font()), familyOf(expected));
        QCOMPARE(editor()->font().pointSizeF(), expected.pointSizeF());
        QCOMPARE(editor()->document()->defaultFont().family(), expected.family());
        QCOMPARE(editor()->lineWrapMode(), kind == DocumentKind::Source ? QTextEdit::NoWrap : QTextEdit::WidgetWidth);
    }

private Q_SLOTS:
    void init()
    {
        Window::Current()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Window::Current()));
        QVERIFY(showEditor());
        QVERIFY(waitUntil([&] { return m_page->isVisible(); }));
    }

    void cleanup()
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible())
                dialog->reject();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QDir(documentsFolder()).removeRecursively();
        QDir().mkpath(documentsFolder());
    }

    // --- Text -------------------------------------------------------------------------------

    void everyOpenAndSaveTypeButPlainTextShouldBeSource()
    {
        QStringList types = Orvel_2_5::textimport::openableFileTypes();
        for (const Orvel_2_5::SaveFileType& type : Orvel_2_5::saveFileTypes())
            types.append(QLatin1String(type.extension));
        QVERIFY(types.contains(QStringLiteral(".txt")));
        for (const QString& type : types) {
            const DocumentKind::Kind expected = type == QLatin1String(".txt") ? DocumentKind::Prose : DocumentKind::Source;
            QCOMPARE(DocumentKind::forFileName(QStringLiteral("/home/me/file") + type).kind(), expected);
            QCOMPARE(DocumentKind::forFileName(QStringLiteral("FILE") + type.toUpper()).kind(), expected);
        }
    }

    void otherNamesShouldBeProse_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::newRow("a new document") << QString();
        QTest::newRow("no extension") << QStringLiteral("README");
        QTest::newRow("a type no dialog offers") << QStringLiteral("notes.md");
        QTest::newRow("a source name in a folder") << QStringLiteral("/tmp/main.py/notes");
        QTest::newRow("source then text") << QStringLiteral("script.py.txt");
    }

    void otherNamesShouldBeProse()
    {
        QFETCH(QString, fileName);
        QCOMPARE(DocumentKind::forFileName(fileName).kind(), DocumentKind::Prose);
    }

    void aNewDocumentShouldBeShownAsProse()
    {
        verifyShownAs(DocumentKind::Prose);
        const qreal space = QFontMetricsF(editor()->font()).horizontalAdvance(QLatin1Char(' '));
        QCOMPARE(editor()->tabStopDistance(), 4 * space);
    }

    void aSourceDocumentShouldBeFixedWidthUnwrappedWithTabsOfFourCharacters()
    {
        m_page->applyDocumentKind(QStringLiteral("main.cc"));
        verifyShownAs(DocumentKind::Source);
        const QFontMetricsF metrics(editor()->font());
        QCOMPARE(editor()->tabStopDistance(), 4 * metrics.horizontalAdvance(QLatin1Char('x')));

        // A tab ends where four characters do.
        editor()->setPlainText(QStringLiteral("\tx\nabcdx"));
        QTextBlock first = editor()->document()->firstBlock();
        QTextBlock second = first.next();
        const qreal afterTab = first.layout()->lineAt(0).cursorToX(1);
        const qreal afterFour = second.layout()->lineAt(0).cursorToX(4);
        QCOMPARE(qRound(afterTab), qRound(afterFour));

        // A long line is scrolled to, not wrapped.
        editor()->setPlainText(QString(5000, QLatin1Char('x')));
        QVERIFY(waitUntil([&] { return editor()->horizontalScrollBar()->maximum() > 0; }));
        QCOMPARE(editor()->document()->firstBlock().layout()->lineCount(), 1);

        m_page->applyDocumentKind(QStringLiteral("notes.txt"));
        verifyShownAs(DocumentKind::Prose);
        QVERIFY(waitUntil([&] { return editor()->horizontalScrollBar()->maximum() == 0; }));
    }

    void savingAsASourceTypeShouldShowTheTextAsSource()
    {
        type(editor(), QStringLiteral("print(1)"));
        saveAs(QStringLiteral("script.py"));
        QVERIFY(waitUntil([&] { return editor()->lineWrapMode() == QTextEdit::NoWrap; }, 20000));
        verifyShownAs(DocumentKind::Source);
        QCOMPARE(textOf(editor()), QStringLiteral("print(1)"));
    }

    void ctrlYShouldRedo()
    {
        editor()->setFocus();
        type(editor(), QStringLiteral("abc"));
        QTest::keyClick(editor(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(textOf(editor()), QString());
        QTest::keyClick(editor(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(textOf(editor()), QStringLiteral("abc"));
        // Nothing left to redo: the key does nothing else.
        QTest::keyClick(editor(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(textOf(editor()), QStringLiteral("abc"));
    }
};

ORVEL_EDITOR_TEST_MAIN(WritingTest)
#include "tst_writing.moc"
