// SPDX-License-Identifier: GPL-3.0-or-later
#include "MenuFixture.h"

#include "support/TestSupport.h"

#include "platform/errors/ErrorReporter.h"
#include "platform/text/RichEditBox.h"
#include "platform/shell/Window.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>

namespace import_tests {

using testing_support::waitUntil;

namespace {

// Records a failure of the running test when condition does not hold; returns condition.
bool check(bool condition, const char* what, const QString& detail = {}, int line = __builtin_LINE())
{
    // Drives the main menu the way a person would, with real clicks and keys, and lets tests wait
    // for what follows. setUpMenu has to run first, since it creates the folder, the error
    // listener and the menu page that the other methods use; tearDownMenu closes what is left.
    // Opening a file goes from clickOpen to choose to waitForOutcome, which watches the root
    // frame's page and the collected errors. Helpers that return a value record failures through
    // check, because QVERIFY returns without one.
    return QTest::qVerify(condition, what, qPrintable(detail), __FILE__, line);
}

} // namespace

void MenuFixture::setUpMenu()
{
    // Replacing the pointer deletes the previous test's folder together with its files.
    folder_ = std::make_unique<QTemporaryDir>();
    errors_.clear();
    QVERIFY(folder_->isValid());
    listener_ = std::make_unique<QObject>();
    // The listener is the connection's context object, so destroying it is enough to disconnect
    // the lambda.
    QObject::connect(&platform::ErrorReporter::instance(), &platform::ErrorReporter::reported, listener_.get(),
                     [this](const QString& message) { errors_.append(message); });
    QVERIFY(rootFrame() != nullptr);
    rootFrame()->Navigate(&Orvel_2_5::PageTypes::MainOrv1Menu);
    // The cast gives null if the frame shows some other kind of page, which the next check turns
    // into a failure.
    menu_ = qobject_cast<Orvel_2_5::MainOrv1Menu*>(rootFrame()->Content());
    QVERIFY(menu_ != nullptr);
    QVERIFY(waitUntil([this] { return menu_->isVisible(); }));
}

void MenuFixture::tearDownMenu()
{
    // A picker a failed test left open would otherwise hold its coroutine until the process ends.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible())
            dialog->reject();
    }
    // Ends the recording of errors. Those already collected stay until the next setUpMenu clears
    // them.
    listener_.reset();
    QVERIFY2(QApplication::overrideCursor() == nullptr, "the busy cursor was left on");
}

platform::Frame* MenuFixture::rootFrame() const
{
    return qobject_cast<platform::Frame*>(platform::Window::Current()->Content());
}

platform::Page* MenuFixture::currentPage() const
{
    return rootFrame()->Content();
}

QString MenuFixture::writeFile(const QString& name, const QByteArray& bytes)
{
    const QString path = folder_->filePath(name);
    QFile file(path);
    // The write is tried only if the file opened. The path is returned either way, with the
    // failure already recorded.
    if (check(file.open(QIODevice::WriteOnly), "file.open(QIODevice::WriteOnly)", path))
        check(file.write(bytes) == bytes.size(), "file.write(bytes) == bytes.size()", path);
    return path;
}

QFileDialog* MenuFixture::clickOpen(const QString& buttonName)
{
    auto* button = menu_->findChild<platform::Button*>(buttonName);
    if (!check(button != nullptr, "the menu has the button", buttonName))
        return nullptr;
    QTest::mouseClick(button, Qt::LeftButton);
    // The picker is found by its object name among the windows, so a dialog with another name does
    // not count.
    auto* picker = testing_support::waitForWindow<QFileDialog>(QStringLiteral("FileOpenPicker"));
    check(picker != nullptr, "the open button showed no picker");
    return picker;
}

void MenuFixture::choose(QFileDialog* picker, const QString& path)
{
    // Typing a whole absolute path makes Qt's dialog select every folder on the way ("/", "/tmp",
    // ...) along with the file, and Open then goes to the first of them; a person goes to the
    // folder first and types the file's name there.
    const QFileInfo file(path);
    picker->setDirectory(file.absolutePath());
    auto* name = picker->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(name != nullptr);
    name->setFocus();
    // Removes any name the dialog has filled in, which would otherwise be joined to the typed one.
    name->clear();
    QTest::keyClicks(name, file.fileName());
    auto* buttons = picker->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    QVERIFY(buttons != nullptr);
    QPushButton* open = buttons->button(QDialogButtonBox::Open);
    QVERIFY(open != nullptr);
    // Fails here with the path when the dialog refuses the name, instead of leaving the caller to
    // wait until its time runs out.
    QVERIFY2(open->isEnabled(), qPrintable(QStringLiteral("the picker does not accept ") + path));
    QTest::keyClick(name, Qt::Key_Return);
}

void MenuFixture::cancel(QFileDialog* picker)
{
    auto* buttons = picker->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    QVERIFY(buttons != nullptr);
    QPushButton* cancelButton = buttons->button(QDialogButtonBox::Cancel);
    QVERIFY(cancelButton != nullptr);
    QTest::mouseClick(cancelButton, Qt::LeftButton);
}

// A missing picker was already recorded by clickOpen, so this returns false at once without
// waiting.
bool MenuFixture::openThroughMenu(const QString& path, const QString& button)
{
    QFileDialog* picker = clickOpen(button);
    if (!picker)
        return false;
    choose(picker, path);
    return waitForOutcome();
}

bool MenuFixture::waitForOutcome(int timeoutMs)
{
    // True means that something happened, not that the file opened: a reported error ends the wait
    // too, so a caller has to look at errors_ or the page to tell which.
    return waitUntil([this] { return currentPage() != menu_.data() || !errors_.isEmpty(); }, timeoutMs);
}

platform::RichEditBox* MenuFixture::editor() const
{
    platform::Page* page = currentPage();
    return page ? page->findChild<platform::RichEditBox*>(QStringLiteral("Editor")) : nullptr;
}

bool MenuFixture::waitForParagraphs(const QStringList& expected, int timeoutMs)
{
    // An empty text matches before its load has even started, so the load must be over too.
    return waitUntil([&] {
        // Looked up again on each poll, because the page with the editor may appear only while
        // this is waiting.
        auto* edit = qobject_cast<platform::RichEditBox*>(editor());
        return edit && !edit->isLoadingPlainText() && paragraphsOf(edit) == expected;
    }, timeoutMs);
}

QStringList paragraphsOf(const QPlainTextEdit* editor)
{
    QStringList paragraphs;
    // An empty document still has one block, so it gives a list with one empty string and not an
    // empty list.
    for (QTextBlock block = editor->document()->begin(); block.isValid(); block = block.next())
        paragraphs.append(block.text());
    return paragraphs;
}

} // namespace import_tests
