// The main menu's open command, driven as a person uses it: the open button, the real picker
// answered by typing a path, and what the window shows afterwards.
#include "MenuFixture.h"

#include "TestSupport.h"

#include "Window.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListView>
#include <QRegularExpression>
#include <QStandardPaths>

namespace import_tests {
namespace {

using testing_support::waitUntil;

const QStringList twelveTypes = { QStringLiteral(".py"), QStringLiteral(".html"), QStringLiteral(".json"),
                                  QStringLiteral(".js"), QStringLiteral(".c"), QStringLiteral(".cc"),
                                  QStringLiteral(".cs"), QStringLiteral(".java"), QStringLiteral(".rs"),
                                  QStringLiteral(".txt"), QStringLiteral(".php"), QStringLiteral(".vbs") };

// The patterns inside one name filter: "Label (*.a *.b)" gives {"*.a", "*.b"}.
QStringList patternsOf(const QString& filter)
{
    static const QRegularExpression inParentheses(QStringLiteral("\\(([^)]*)\\)$"));
    const QRegularExpressionMatch match = inParentheses.match(filter);
    return match.hasMatch() ? match.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts) : QStringList { filter };
}

// The names the picker's file list shows in its current folder.
QStringList listedNames(QFileDialog* picker)
{
    QStringList names;
    auto* view = picker->findChild<QListView*>(QStringLiteral("listView"));
    if (!view || !view->model())
        return names;
    const QModelIndex root = view->rootIndex();
    for (int row = 0; row < view->model()->rowCount(root); ++row)
        names.append(view->model()->index(row, 0, root).data().toString());
    return names;
}

using OpenFileCommand = MenuFixture;

TEST_F(OpenFileCommand, offersExactlyTheTwelveTypesInOrderFromTheDocumentsFolder)
{
    QFileDialog* picker = clickOpen();
    ASSERT_NE(picker, nullptr);

    QStringList expected;
    for (const QString& type : twelveTypes)
        expected.append(QLatin1Char('*') + type);
    const QStringList filters = picker->nameFilters();
    ASSERT_EQ(filters.size(), 1 + twelveTypes.size()) << qPrintable(filters.join(QLatin1Char('\n')));
    EXPECT_EQ(patternsOf(filters.first()), expected) << "the first filter must list all twelve, in order";
    EXPECT_EQ(picker->selectedNameFilter(), filters.first());
    for (qsizetype i = 0; i < twelveTypes.size(); ++i)
        EXPECT_EQ(patternsOf(filters.at(i + 1)), QStringList { expected.at(i) });
    for (const QString& filter : filters) {
        for (const QString& pattern : patternsOf(filter)) {
            EXPECT_FALSE(pattern == QLatin1String("*") || pattern == QLatin1String("*.*")) << "catch-all in " << qPrintable(filter);
            EXPECT_FALSE(pattern.contains(QLatin1String("doc"), Qt::CaseInsensitive)) << "Word type in " << qPrintable(filter);
        }
    }

    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    EXPECT_EQ(QDir(picker->directory()).canonicalPath(), QDir(documents).canonicalPath());
    EXPECT_TRUE(picker->testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_EQ(picker->fileMode(), QFileDialog::ExistingFile);
    EXPECT_EQ(picker->windowModality(), Qt::WindowModal);
    EXPECT_EQ(picker->parentWidget(), platform::Window::Current());
    cancel(picker);
}

TEST_F(OpenFileCommand, listsOnlyFilesOfTheTwelveTypes)
{
    QDir documents(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    const QStringList offered = { QStringLiteral("notes.txt"), QStringLiteral("main.rs"), QStringLiteral("tool.vbs") };
    const QStringList hidden = { QStringLiteral("letter.docx"), QStringLiteral("readme.md"), QStringLiteral("style.css"),
                                 QStringLiteral("noextension") };
    for (const QString& name : offered + hidden) {
        QFile file(documents.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    QFileDialog* picker = clickOpen();
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(waitUntil([&] {
        const QStringList names = listedNames(picker);
        return std::all_of(offered.begin(), offered.end(), [&](const QString& n) { return names.contains(n); });
    })) << qPrintable(listedNames(picker).join(QLatin1Char(' ')));
    for (const QString& name : hidden)
        EXPECT_FALSE(listedNames(picker).contains(name)) << qPrintable(name);
    cancel(picker);
    for (const QString& name : offered + hidden)
        documents.remove(name);
}

TEST_F(OpenFileCommand, cancelReadsNothingAndLeavesTheMenuAsItWas)
{
    QFileDialog* picker = clickOpen();
    ASSERT_NE(picker, nullptr);
    cancel(picker);
    ASSERT_TRUE(waitUntil([&] { return !testing_support::waitForWindow<QFileDialog>(QStringLiteral("FileOpenPicker"), 0); }));
    // Give a read or a navigation every chance to happen before looking.
    QApplication::processEvents();
    EXPECT_EQ(currentPage(), menu());
    EXPECT_TRUE(menu()->isVisible());
    EXPECT_TRUE(m_errors.isEmpty()) << qPrintable(m_errors.join(QLatin1Char('\n')));
}

struct RefusedFile {
    const char* name;
    const char* fileName;
    QByteArray bytes;
    bool deletedWhenChosen;
    const char* reason;
};

// Test names and failure messages show the case's name, not its bytes.
void PrintTo(const RefusedFile& c, std::ostream* os) { *os << c.name; }

class OpenFileThatFails : public MenuFixture, public ::testing::WithParamInterface<RefusedFile> { };

TEST_P(OpenFileThatFails, reportsTheErrorAndLeavesTheMenuWorking)
{
    const RefusedFile& c = GetParam();
    const QString path = writeFile(QLatin1String(c.fileName), c.bytes);
    QFileDialog* picker = clickOpen();
    ASSERT_NE(picker, nullptr);
    if (c.deletedWhenChosen) {
        // Gone between the choice and the read, as when another program removes it.
        QObject::connect(picker, &QFileDialog::fileSelected, picker, [path] { QFile::remove(path); });
    }
    choose(picker, path);
    ASSERT_TRUE(waitForOutcome());

    ASSERT_EQ(m_errors.size(), 1) << qPrintable(m_errors.join(QLatin1Char('\n')));
    EXPECT_TRUE(m_errors.first().contains(QLatin1String(c.fileName))) << qPrintable(m_errors.first());
    EXPECT_TRUE(m_errors.first().contains(QLatin1String(c.reason), Qt::CaseInsensitive)) << qPrintable(m_errors.first());
    EXPECT_EQ(currentPage(), menu());
    EXPECT_TRUE(menu()->isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // The program goes on: the same command works again.
    QFileDialog* again = clickOpen();
    ASSERT_NE(again, nullptr);
    cancel(again);
}

INSTANTIATE_TEST_SUITE_P(
    Files, OpenFileThatFails,
    ::testing::Values(
        RefusedFile { "Latin1", "latin.txt", QByteArray("Cr\xE8me br\xFBl\xE9" "e\n"), false, "not UTF-8 text" },
        RefusedFile { "InvalidSequenceWithoutNul", "broken.py", QByteArray("print('\xE2\x28\xA1')\n"), false, "not UTF-8 text" },
        RefusedFile { "Binary", "data.json", QByteArray("\x7F" "ELF\x02\x01\x01\0\0\0", 10), false, "NUL" },
        RefusedFile { "DeletedAfterChoosing", "gone.txt", QByteArray("text\n"), true, "no such file" }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace import_tests
