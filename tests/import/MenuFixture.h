// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pages/MainOrv1Menu.h"

#include "platform/shell/Frame.h"
#include "platform/text/RichEditBox.h"

#include <QByteArray>
#include <QFileDialog>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>
#include <QPlainTextEdit>

#include <memory>

namespace import_tests {

// A fresh main menu in the program's root frame, a folder for the files a test opens, and every
// error that reached the unhandled-error reporter during the test. A test class calls setUpMenu
// from its init() and tearDownMenu from its cleanup(); failures are the running test's.
class MenuFixture {
protected:
    void setUpMenu();
    void tearDownMenu();

    platform::Frame* rootFrame() const;
    // The main menu the test started on.
    Orvel_2_5::MainOrv1Menu* menu() const { return menu_; }
    // The page the root frame shows now.
    platform::Page* currentPage() const;

    // Writes bytes to a new file in the test's folder and returns its absolute path.
    QString writeFile(const QString& name, const QByteArray& bytes);
    // Clicks the menu's open button (or the button of that name) as a person would and returns the
    // picker it shows (null and a test failure when none shows up).
    QFileDialog* clickOpen(const QString& button = QStringLiteral("OpenFile"));
    // Answers the picker as a person would: goes to the file's folder, types its name, presses Enter.
    void choose(QFileDialog* picker, const QString& path);
    // Dismisses the picker with its Cancel button.
    void cancel(QFileDialog* picker);
    // Opens the file at path through the menu's open button (or the button of that name); returns
    // once the root frame shows another page or an error was reported (or the bound ran out).
    bool openThroughMenu(const QString& path, const QString& button = QStringLiteral("OpenFile"));
    // Waits until the root frame shows another page than the menu or an error was reported.
    bool waitForOutcome(int timeoutMs = 10000);

    // The editor of the page shown, or null when the page has none.
    platform::RichEditBox* editor() const;
    // Waits until the editor has finished loading and holds the given paragraphs; returns whether it does.
    bool waitForParagraphs(const QStringList& expected, int timeoutMs = 10000);

    std::unique_ptr<QTemporaryDir> folder_;
    QStringList errors_;

private:
    QPointer<Orvel_2_5::MainOrv1Menu> menu_;
    std::unique_ptr<QObject> listener_;
};

// The paragraphs of a document, one entry per block; the text exactly as stored (no-break spaces kept).
QStringList paragraphsOf(const QPlainTextEdit* editor);

} // namespace import_tests
