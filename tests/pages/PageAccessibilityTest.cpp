// SPDX-License-Identifier: GPL-3.0-or-later
#include "ShownPages.h"
#include "support/TestSupport.h"

#include "platform/controls/Button.h"
#include "platform/shell/Page.h"
#include "platform/controls/TextBlock.h"
#include "platform/shell/Window.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace shown_pages;
using testing_support::waitUntil;

// The result can be null, so most callers assert on it before reading a role or a name. Qt keeps
// and owns the interface, and nothing here deletes it.
QAccessibleInterface* accessible(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// Each TEST_P on this fixture runs once for every entry of allPages() and begins by showing its
// own page, so none relies on the page another test left.
class EveryPage : public ::testing::TestWithParam<PageInfo> {
};

// The controls Tab can reach, in the order a person reads the screen: row by row from the top
// (controls whose heights overlap share a row), left to right within a row.
std::vector<QWidget*> tabStopsInScreenOrder(platform::Page* page)
{
    std::vector<QWidget*> stops;
    for (QWidget* w : page->findChildren<QWidget*>()) {
        // TabFocus is one bit of the policy, so StrongFocus and WheelFocus count too. Hidden and
        // disabled controls are left out because Tab skips them.
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled())
            stops.push_back(w);
    }
    // Sorting by top edge first lets the rows be built in one pass: a control can only join the
    // current row or open the next one.
    std::sort(stops.begin(), stops.end(), [](QWidget* a, QWidget* b) { return inWindow(a).top() < inWindow(b).top(); });
    std::vector<std::vector<QWidget*>> rows;
    int rowBottom = -1;
    for (QWidget* w : stops) {
        // With top and bottom edges 10-29, 20-49, 45-60 and 70-90, the second joins the first (20
        // is not below 29) and the third joins through the second (45 against 49), while the
        // fourth opens a new row (70 is past 60). A top equal to rowBottom still joins.
        if (rows.empty() || inWindow(w).top() > rowBottom) {
            rows.emplace_back();
            rowBottom = inWindow(w).bottom();
        }
        rows.back().push_back(w);
        // The maximum keeps a short control from shrinking its row: after 10-50 and 12-20 the
        // bottom stays 50, so a control starting at 40 still belongs.
        rowBottom = std::max(rowBottom, inWindow(w).bottom());
    }
    std::vector<QWidget*> ordered;
    for (auto& row : rows) {
        std::sort(row.begin(), row.end(), [](QWidget* a, QWidget* b) { return inWindow(a).left() < inWindow(b).left(); });
        ordered.insert(ordered.end(), row.begin(), row.end());
    }
    return ordered;
}

// Comparing object names instead of pointers makes a failure print two readable lists. Controls
// without a name all compare as empty strings.
std::vector<std::string> namesOf(const std::vector<QWidget*>& widgets)
{
    std::vector<std::string> names;
    for (QWidget* w : widgets)
        names.push_back(w->objectName().toStdString());
    return names;
}

TEST_P(EveryPage, tabFollowsTheScreenLeftToRightAndTopToBottom)
{
    platform::Page* page = showPage(GetParam());
    const std::vector<QWidget*> screen = tabStopsInScreenOrder(page);
    ASSERT_FALSE(screen.empty());
    screen.front()->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(waitUntil([&] { return screen.front()->hasFocus(); }));
    // The first stop is entered by hand, and coming back to it ends the round without adding it
    // twice. The size limit stops a round that never returns: with three stops expected, at most
    // four are recorded, and the extra one fails the comparison. Where a text area ends the round,
    // it has to be the last stop in screen order.
    std::vector<QWidget*> visited { screen.front() };
    // Round once; a text area keeps Tab for itself, so the round ends there.
    while (visited.size() <= screen.size() && !qobject_cast<QPlainTextEdit*>(visited.back())) {
        QTest::keyClick(visited.back(), Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        if (focus == screen.front())
            break;
        visited.push_back(focus);
    }
    EXPECT_EQ(namesOf(visited), namesOf(screen));
}

TEST_P(EveryPage, theWindowSaysWhichPageItShows)
{
    showPage(GetParam());
    QAccessibleInterface* shown = accessible(window());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->role(), QAccessible::Window);
    EXPECT_EQ(shown->text(QAccessible::Name).toStdString(), GetParam().windowName);
    // The title bar ends the name: the program's alone, or the editor's document before it.
    const QString name = QString::fromUtf8(GetParam().windowName);
    EXPECT_TRUE(name.endsWith(window()->windowTitle())) << window()->windowTitle().toStdString();
    EXPECT_TRUE(window()->windowTitle().endsWith(QStringLiteral("Orvel 2.5")));
}

TEST_P(EveryPage, titlesAndHeadingsReadAsHeadingsAndNothingElseDoes)
{
    platform::Page* page = showPage(GetParam());
    // Counted because the comparison for each block would also pass on a page whose blocks are all
    // plain text.
    int headings = 0;
    for (auto* text : page->findChildren<platform::TextBlock*>()) {
        const QString role = text->property("role").toString();
        const bool heading = role == QLatin1String("title") || role == QLatin1String("heading");
        QAccessibleInterface* seen = accessible(text);
        ASSERT_NE(seen, nullptr);
        // Comparing two booleans checks both directions: a title must read as a heading, and other
        // text must not.
        EXPECT_EQ(seen->role() == QAccessible::Heading, heading) << qPrintable(text->objectName());
        if (heading) {
            EXPECT_EQ(seen->text(QAccessible::Name), text->text());
            ++headings;
        }
    }
    // The editor is all text and commands; every other page opens with its title.
    if (GetParam().type != &Orvel_2_5::PageTypes::TypePage) {
        EXPECT_GT(headings, 0) << "a screen reader finds no heading on the page";
    }
}

TEST_P(EveryPage, onlyNotesReadAsStaticTextAndCommandsStayButtons)
{
    platform::Page* page = showPage(GetParam());
    for (auto* button : page->findChildren<platform::Button*>()) {
        QAccessibleInterface* seen = accessible(button);
        ASSERT_NE(seen, nullptr);
        const bool note = button->property("role").toString() == QLatin1String("inert");
        EXPECT_EQ(seen->role() == QAccessible::StaticText, note) << qPrintable(button->objectName());
        // Not being static text is too weak for a command, so its role must be exactly Button.
        if (!note) {
            EXPECT_EQ(seen->role(), QAccessible::Button) << qPrintable(button->objectName());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, EveryPage, ::testing::ValuesIn(allPages()),
    [](const ::testing::TestParamInfo<PageInfo>& info) { return std::string(info.param.name); });

struct Notice {
    const char* page;
    const char* element;
    const char* text;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Notice.
// It makes a failing case print as page/element.
void PrintTo(const Notice& n, std::ostream* os)
{
    *os << n.page << "/" << n.element;
}

class Notices : public ::testing::TestWithParam<Notice> {
};

TEST_P(Notices, areStaticTextThatTakesNoFocusAndOffersNothingToPress)
{
    const Notice& n = GetParam();
    platform::Page* page = showPage(pageNamed(n.page));
    auto* notice = page->findChild<platform::Button*>(QLatin1String(n.element));
    ASSERT_NE(notice, nullptr);
    ASSERT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->text(), QLatin1String(n.text));
    EXPECT_EQ(notice->focusPolicy(), Qt::NoFocus);
    QAccessibleInterface* seen = accessible(notice);
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->role(), QAccessible::StaticText);
    // Only the start is compared, so the accessible name may say more than the visible text.
    EXPECT_TRUE(seen->text(QAccessible::Name).startsWith(QLatin1String(n.text))) << qPrintable(seen->text(QAccessible::Name));
    EXPECT_FALSE(seen->state().disabled) << "announced as an unavailable control";
    EXPECT_FALSE(seen->state().focusable);
    // The action interface must exist and yet list no actions; the assertion also guards the call
    // on the next line.
    ASSERT_NE(seen->actionInterface(), nullptr);
    EXPECT_TRUE(seen->actionInterface()->actionNames().isEmpty());
    // Pressed with the mouse all the same, it does nothing: the page stays.
    QTest::mouseClick(notice, Qt::LeftButton);
    EXPECT_STREQ(shownClass(), pageNamed(n.page).className);
}

// The page name becomes the test's suffix, and suffixes must be unique, so a second notice on the
// same page would need another naming scheme.
INSTANTIATE_TEST_SUITE_P(Pages, Notices,
    ::testing::Values(Notice { "Login", "button_Copy", "No account needed" },
                      Notice { "Updates", "SettingsButton", "No automatic update check" },
                      Notice { "Editor", "MenuButton", "Only the text is saved" }),
    [](const ::testing::TestParamInfo<Notice>& info) { return std::string(info.param.page); });

TEST(AboutPage, itsOwnButtonIsNoTabStop)
{
    platform::Page* page = showPage(pageNamed("About"));
    auto* own = page->findChild<platform::Button*>(QStringLiteral("AboutButton1"));
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->isVisible());
    EXPECT_FALSE(own->focusPolicy() & Qt::TabFocus) << "Tab would stop on a button that does nothing visible";
}

TEST(EditorPage, shiftTabFromTheTextReachesSaveAndTheWindowFollowsARenamedPage)
{
    platform::Page* page = showPage(pageNamed("Editor"));
    auto* text = page->findChild<QPlainTextEdit*>();
    ASSERT_NE(text, nullptr);
    ASSERT_TRUE(waitUntil([&] { return text->hasFocus(); }));
    // Qt delivers Shift+Tab as Key_Backtab with the Shift modifier, not as Key_Tab.
    QTest::keyClick(text, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("DiskImage"));

    EXPECT_EQ(accessible(window())->text(QAccessible::Name), QStringLiteral("Untitled \u2014 Orvel 2.5"))
        << "the editor names its document once";

    // With the program's name alone in the title bar, the page's new title is put before it. The
    // next step puts the page's name in the title bar as well, and the accessible name must stay
    // the same.
    window()->setWindowTitle(QStringLiteral("Orvel 2.5"));
    page->setWindowTitle(QStringLiteral("notes.py"));
    EXPECT_EQ(accessible(window())->text(QAccessible::Name), QStringLiteral("notes.py \u2014 Orvel 2.5"));
    window()->setWindowTitle(QStringLiteral("notes.py \u2014 Orvel 2.5"));
    EXPECT_EQ(accessible(window())->text(QAccessible::Name), QStringLiteral("notes.py \u2014 Orvel 2.5"))
        << "a title that already names the page is not repeated";
    window()->setWindowTitle(QStringLiteral("Orvel 2.5"));
}

} // namespace
