// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/App.h"
#include "editor/TypePage.h"
#include "pages/types/PageTypes.h"

#include "platform/controls/Button.h"
#include "platform/errors/ErrorReporter.h"
#include "platform/shell/Frame.h"
#include "platform/controls/Image.h"
#include "platform/text/RichEditBox.h"
#include "platform/text/TextDocument.h"
#include "platform/shell/Window.h"

#include "support/LaunchedApp.h"
#include "support/QtTestMain.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTimer>

#include <csignal>
#include <initializer_list>

#include <sys/resource.h>

namespace editor_testing {

// A list of texts written as UTF-8 literals.
inline QStringList texts(std::initializer_list<const char*> items)
{
    QStringList list;
    for (const char* item : items)
        list.append(QString::fromUtf8(item));
    return list;
}

// count lines, each line followed by LF.
inline QString lines(int count, const QString& line)
{
    QString text;
    text.reserve(count * (line.size() + 1));
    for (int i = 0; i < count; ++i)
        text += line + QLatin1Char('\n');
    return text;
}

// The editor's text as the save routine takes it.
inline QString textOf(platform::RichEditBox* editor)
{
    return editor->Document()->GetText(platform::TextGetOptions::None);
}

// Selects from anchor to position, as a drag from anchor to position would.
inline void select(platform::RichEditBox* editor, int anchor, int position)
{
    QTextCursor cursor(editor->document());
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
}

// Types text into widget key by key: '\n' is Enter, '\v' is Shift+Enter (a line break).
inline void type(QWidget* widget, const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\n') {
            QTest::keyClick(widget, Qt::Key_Return);
        } else if (c == u'\v') {
            QTest::keyClick(widget, Qt::Key_Return, Qt::ShiftModifier);
        } else {
            // A character beyond the BMP comes in one key event, as a keyboard sends it.
            const qsizetype length = c.isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, text.mid(i, length), Qt::NoModifier);
            i += length - 1;
        }
    }
}

// The character format of the character at position.
inline QTextCharFormat formatAt(QTextDocument* document, int position)
{
    QTextCursor cursor(document);
    cursor.setPosition(position);
    cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
    return cursor.charFormat();
}

// The character formats of every character, in order.
inline QList<QTextCharFormat> formatsOf(QTextDocument* document)
{
    QList<QTextCharFormat> formats;
    for (int i = 0; i + 1 < document->characterCount(); ++i)
        formats.append(formatAt(document, i));
    return formats;
}

inline QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return file.readAll();
}

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The save dialog once it is shown.
inline QFileDialog* waitForSavePicker()
{
    return testing_support::waitForWindow<QFileDialog>(QStringLiteral("FileSavePicker"));
}

inline QLineEdit* fileNameEdit(QFileDialog* dialog)
{
    return dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

// Answers the dialog as a person does: types the name (or path) over what is proposed and
// presses Enter.
inline void typeFileNameAndEnter(QFileDialog* dialog, const QString& name)
{
    QLineEdit* edit = fileNameEdit(dialog);
    QVERIFY(edit);
    // As for a person, the keys go to the active dialog: only then does the dialog take the file
    // it proposed out of the list's selection when a name is typed over it.
    dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, name);
    QTest::keyClick(edit, Qt::Key_Return);
}

// Presses the dialog's Cancel button.
inline void pressCancel(QFileDialog* dialog)
{
    auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    QVERIFY(buttons);
    QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel);
    QVERIFY(cancel);
    QTest::mouseClick(cancel, Qt::LeftButton);
}

// Picks the file type at index with the arrow keys in the dialog's file type list.
inline void chooseFileType(QFileDialog* dialog, int index)
{
    auto* combo = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    QVERIFY(combo);
    combo->setFocus();
    for (int guard = 0; combo->currentIndex() != index && guard < 20; ++guard)
        QTest::keyClick(combo, combo->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
    QCOMPARE(combo->currentIndex(), index);
}

// Answers the question the dialog asks before replacing a file, whenever it comes: the dialog
// asks from inside its own event loop, so the answer has to be ready before Enter is pressed.
class ReplaceAnswerer : public QObject {
public:
    explicit ReplaceAnswerer(QMessageBox::StandardButton answer)
        : answer_(answer)
    {
        poll_.setInterval(10);
        connect(&poll_, &QTimer::timeout, this, [this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(w);
                if (!box || !box->isVisible())
                    continue;
                ++asked;
                question = box->text();
                if (QAbstractButton* button = box->button(answer_))
                    button->click();
            }
        });
        poll_.start();
    }

    int asked = 0;
    QString question;

private:
    QMessageBox::StandardButton answer_;
    QTimer poll_;
};

// Makes every file write of this process fail beyond limit bytes, as a full disk does, for as
// long as it lives. It works for every user, root included.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit lowered = saved_;
        lowered.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_ {};
};

// The frame that shows the pages in the program's window.
inline platform::Frame* rootFrame()
{
    return qobject_cast<platform::Frame*>(platform::Window::Current()->Content());
}

// Shows a new editor page, as the main menu's new-file command does, or with parameter; the page
// left goes at once.
inline Orvel_2_5::TypePage* showEditorPage(const QVariant& parameter = {})
{
    rootFrame()->Navigate(&Orvel_2_5::PageTypes::TypePage, parameter);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return qobject_cast<Orvel_2_5::TypePage*>(rootFrame()->Content());
}

// The documents folder of the test's home.
inline QString documentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

// What a test of the editor page leaves behind, taken away: dialogs still shown are rejected,
// pages that were left are let go and the documents folder is emptied.
inline void cleanUpAfterEditorTest()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible())
            dialog->reject();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QDir(documentsFolder()).removeRecursively();
    QDir().mkpath(documentsFolder());
}

// What a test class of the editor page works with: the page, shown as the main menu's new-file
// command shows it, and its controls.
class EditorPageFixture {
protected:
    // Shows a new editor page, or one with parameter.
    Orvel_2_5::TypePage* showEditor(const QVariant& parameter = {})
    {
        page_ = showEditorPage(parameter);
        return page_;
    }
    platform::RichEditBox* editor() const { return page_->findChild<platform::RichEditBox*>(QStringLiteral("Editor")); }
    platform::Button* button(const QString& name) const { return page_->findChild<platform::Button*>(name); }
    platform::Image* image(const QString& name) const { return page_->findChild<platform::Image*>(name); }

    // Taps the disk image and answers the save dialog with name (and file type, when given).
    void saveAs(const QString& name, int fileType = -1)
    {
        QTest::mouseClick(image(QStringLiteral("DiskImage")), Qt::LeftButton);
        QFileDialog* dialog = waitForSavePicker();
        QVERIFY2(dialog, "the disk image showed no save dialog");
        if (fileType >= 0)
            chooseFileType(dialog, fileType);
        typeFileNameAndEnter(dialog, name);
    }

    QPointer<Orvel_2_5::TypePage> page_;
};

} // namespace editor_testing
