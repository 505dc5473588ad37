#include "LaunchCatcher.h"
#include "TestSupport.h"

#include "Button.h"
#include "ErrorReporter.h"
#include "FlowLayout.h"
#include "Frame.h"
#include "Image.h"
#include "Page.h"
#include "types/PageTypes.h"
#include "TextBlock.h"
#include "Window.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using testing_support::waitUntil;

struct PageInfo {
    const char* name;
    platform::Type type;
    const char* className;
    std::vector<const char*> tabOrder; // the controls Tab visits, from the one focused on arrival
};

const std::vector<PageInfo>& pages()
{
    static const std::vector<PageInfo> all {
        { "Login", &Orvel_2_5::PageTypes::Login, "Orvel_2_5::Login", { "SkipButtonLogin" } },
        { "MainMenu", &Orvel_2_5::PageTypes::MainOrv1Menu, "Orvel_2_5::MainOrv1Menu", { "NewFile1", "OpenFile", "SettingsButton" } },
        { "Settings", &Orvel_2_5::PageTypes::MainSettings1Menu, "Orvel_2_5::MainSettings1Menu", { "NewFile1", "UpdateButton", "AboutORVEL" } },
        { "Updates", &Orvel_2_5::PageTypes::Update1MenuBase, "Orvel_2_5::Update1MenuBase", { "NewFile1", "AboutORVEL", "GithubButton" } },
        { "About", &Orvel_2_5::PageTypes::AboutOrvel2, "Orvel_2_5::AboutOrvel2", { "NewFile1", "SettingsButton" } },
    };
    return all;
}

const PageInfo& pageNamed(const std::string& name)
{
    for (const PageInfo& p : pages()) {
        if (name == p.name)
            return p;
    }
    throw std::invalid_argument(name);
}

platform::Window* window()
{
    return platform::Window::Current();
}

platform::Frame* rootFrame()
{
    return qobject_cast<platform::Frame*>(window()->Content());
}

const char* shownClass()
{
    platform::Page* page = rootFrame() ? rootFrame()->Content() : nullptr;
    return page ? page->metaObject()->className() : "(none)";
}

// Shows the page in the program's window at the given size, active and laid out.
platform::Page* showPage(const PageInfo& info, QSize size = QSize(1000, 700))
{
    window()->resize(size);
    window()->Activate();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window()));
    rootFrame()->Navigate(info.type);
    platform::Page* page = rootFrame()->Content();
    EXPECT_STREQ(page->metaObject()->className(), info.className);
    // Layouts settle over a few event-loop turns (word wrap asks for height after width).
    EXPECT_TRUE(waitUntil([&] { return window()->size() == size && page->isVisible(); }));
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QApplication::processEvents();
    return page;
}

// The visible controls a person reads or presses on the page.
std::vector<QWidget*> controlsOf(platform::Page* page)
{
    std::vector<QWidget*> controls;
    for (QWidget* w : page->findChildren<QWidget*>()) {
        const bool control = qobject_cast<platform::Button*>(w) || qobject_cast<platform::TextBlock*>(w)
            || qobject_cast<platform::Image*>(w);
        if (control && w->isVisible())
            controls.push_back(w);
    }
    return controls;
}

QRect inWindow(QWidget* w)
{
    return QRect(w->mapTo(window(), QPoint(0, 0)), w->size());
}

// ---------------------------------------------------------------------------------------------
// Layout at a wide and a narrow window.

struct SizedPage {
    const char* page;
    QSize size;
    const char* sizeName;
};

void PrintTo(const SizedPage& c, std::ostream* os)
{
    *os << c.page << " at " << c.size.width() << "x" << c.size.height();
}

class PageLayout : public ::testing::TestWithParam<SizedPage> {
};

TEST_P(PageLayout, everythingFitsWithoutClippingOrOverlapping)
{
    const SizedPage& c = GetParam();
    platform::Page* page = showPage(pageNamed(c.page), c.size);

    for (QScrollArea* area : page->findChildren<QScrollArea*>())
        EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0) << "the page scrolls sideways";

    const std::vector<QWidget*> controls = controlsOf(page);
    ASSERT_FALSE(controls.empty());
    for (QWidget* w : controls) {
        const QString name = w->objectName().isEmpty() ? QLatin1String(w->metaObject()->className()) : w->objectName();
        const QRect r = inWindow(w);
        EXPECT_GE(r.left(), 0) << qPrintable(name);
        EXPECT_LE(r.right(), window()->width() - 1) << qPrintable(name) << " sticks out of the window";
        if (qobject_cast<platform::Button*>(w)) {
            EXPECT_GE(w->width(), w->sizeHint().width()) << qPrintable(name) << " has its label cut";
        }
        if (auto* text = qobject_cast<platform::TextBlock*>(w)) {
            EXPECT_TRUE(text->wordWrap()) << qPrintable(name);
            EXPECT_GE(text->height(), text->heightForWidth(text->width())) << qPrintable(name) << " has lines cut off";
        }
    }
    for (size_t i = 0; i < controls.size(); ++i) {
        for (size_t j = i + 1; j < controls.size(); ++j) {
            EXPECT_FALSE(inWindow(controls[i]).intersects(inWindow(controls[j])))
                << qPrintable(controls[i]->objectName()) << " overlaps " << qPrintable(controls[j]->objectName());
        }
    }
}

TEST_P(PageLayout, textStaysInAReadableCentredColumn)
{
    const SizedPage& c = GetParam();
    platform::Page* page = showPage(pageNamed(c.page), c.size);
    auto* area = page->findChild<QScrollArea*>();
    ASSERT_NE(area, nullptr);
    QWidget* column = area->widget();
    ASSERT_NE(column, nullptr);
    const int viewport = area->viewport()->width();
    EXPECT_LE(column->width(), 760);
    EXPECT_EQ(column->width(), std::min(viewport, 760)) << "the column uses the room it has";
    const int left = column->x();
    const int right = viewport - column->x() - column->width();
    EXPECT_NEAR(left, right, 1) << "the column is not centred";
}

INSTANTIATE_TEST_SUITE_P(Pages, PageLayout,
    ::testing::ValuesIn([] {
        std::vector<SizedPage> cases;
        for (const PageInfo& p : pages()) {
            cases.push_back({ p.name, QSize(1280, 800), "Wide" });
            cases.push_back({ p.name, QSize(560, 500), "Narrow" });
            cases.push_back({ p.name, QSize(480, 360), "Smallest" });
        }
        return cases;
    }()),
    [](const ::testing::TestParamInfo<SizedPage>& info) { return std::string(info.param.page) + info.param.sizeName; });

TEST(PageLayoutFlow, menuButtonsStackWhenTheWindowIsTooNarrowForOneRow)
{
    platform::Page* page = showPage(pageNamed("MainMenu"), QSize(1000, 700));
    auto* newFile = page->findChild<platform::Button*>(QStringLiteral("NewFile1"));
    auto* settings = page->findChild<platform::Button*>(QStringLiteral("SettingsButton"));
    ASSERT_NE(newFile, nullptr);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(inWindow(newFile).top(), inWindow(settings).top()) << "one row when there is room";

    // Wider buttons than any window allows: the row must break rather than push the page wider.
    const QFont font = page->font();
    QFont large = font;
    large.setPointSizeF(font.pointSizeF() * 2.5);
    for (auto* b : page->findChildren<platform::Button*>())
        b->setFont(large);
    window()->resize(480, 600);
    ASSERT_TRUE(waitUntil([&] { return inWindow(settings).top() > inWindow(newFile).bottom(); }))
        << "the buttons did not wrap onto a second row";
    EXPECT_LE(inWindow(settings).right(), window()->width() - 1);
}

// ---------------------------------------------------------------------------------------------
// Accessibility and keyboard.

void PrintTo(const PageInfo& p, std::ostream* os)
{
    *os << p.name;
}

class PageControls : public ::testing::TestWithParam<PageInfo> {
};

TEST_P(PageControls, everyControlHasANameForScreenReaders)
{
    platform::Page* page = showPage(GetParam());
    for (QWidget* w : page->findChildren<QWidget*>()) {
        const QString name = w->objectName();
        if (qobject_cast<QAbstractButton*>(w)) {
            EXPECT_FALSE(w->accessibleName().trimmed().isEmpty()) << qPrintable(name);
        } else if (auto* text = qobject_cast<platform::TextBlock*>(w)) {
            EXPECT_FALSE(text->text().trimmed().isEmpty()) << qPrintable(name) << " reads as nothing";
        } else if (auto* label = qobject_cast<QLabel*>(w); label && !label->pixmap().isNull()) {
            EXPECT_FALSE(w->accessibleName().isEmpty()) << "a picture without a name";
        } else if (qobject_cast<QScrollArea*>(w)) {
            EXPECT_FALSE(w->accessibleName().isEmpty()) << qPrintable(name);
        }
    }
}

TEST_P(PageControls, tabVisitsTheControlsInReadingOrderAndComesBack)
{
    const PageInfo& info = GetParam();
    platform::Page* page = showPage(info);
    ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() != nullptr; }));
    std::vector<std::string> visited;
    for (size_t i = 0; i <= info.tabOrder.size(); ++i) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        ASSERT_TRUE(page->isAncestorOf(focus)) << "focus left the page for " << focus->metaObject()->className();
        visited.push_back(focus->objectName().toStdString());
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    std::vector<std::string> expected(info.tabOrder.begin(), info.tabOrder.end());
    expected.push_back(info.tabOrder.front());
    EXPECT_EQ(visited, expected);
}

TEST_P(PageControls, buttonsThatDoNothingAreNotOfferedAsCommands)
{
    platform::Page* page = showPage(GetParam());
    for (auto* button : page->findChildren<platform::Button*>()) {
        if (button->property("role").toString() != QLatin1String("inert")) {
            continue;
        }
        EXPECT_FALSE(button->isEnabled() && (button->focusPolicy() & Qt::TabFocus))
            << qPrintable(button->objectName()) << " can be focused and pressed like a command";
        EXPECT_TRUE(button->accessibleName().contains(QLatin1String("not a button"))
                    || button->accessibleName().contains(QLatin1String("information")))
            << qPrintable(button->accessibleName());
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, PageControls, ::testing::ValuesIn(pages()),
    [](const ::testing::TestParamInfo<PageInfo>& info) { return std::string(info.param.name); });

TEST(LoginPage, offersNoWayToEnterCredentials)
{
    platform::Page* page = showPage(pageNamed("Login"));
    EXPECT_TRUE(page->findChildren<QLineEdit*>().isEmpty());
    EXPECT_TRUE(page->findChildren<QTextEdit*>().isEmpty());
    for (auto* button : page->findChildren<QAbstractButton*>()) {
        const QString label = button->text().toLower() + button->accessibleName().toLower();
        EXPECT_FALSE(label.contains(QLatin1String("sign in")) || label.contains(QLatin1String("log in"))
                     || label.contains(QLatin1String("login")))
            << qPrintable(button->text());
    }
}

struct KeyCase {
    const char* name;
    const char* from;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* expectedClass;
};

void PrintTo(const KeyCase& c, std::ostream* os)
{
    *os << c.name;
}

class PageKeys : public ::testing::TestWithParam<KeyCase> {
};

TEST_P(PageKeys, shortcutLeadsWhereItsButtonDoes)
{
    const KeyCase& c = GetParam();
    showPage(pageNamed(c.from));
    QTest::keyClick(window(), c.key, c.modifiers);
    EXPECT_TRUE(waitUntil([&] { return QLatin1String(shownClass()) == QLatin1String(c.expectedClass); }))
        << "now showing " << shownClass();
}

INSTANTIATE_TEST_SUITE_P(Shortcuts, PageKeys,
    ::testing::Values(
        KeyCase { "LoginEnterSkips", "Login", Qt::Key_Return, Qt::NoModifier, "Orvel_2_5::MainOrv1Menu" },
        KeyCase { "MenuCtrlNNewFile", "MainMenu", Qt::Key_N, Qt::ControlModifier, "Orvel_2_5::TypePage" },
        KeyCase { "MenuCtrlCommaSettings", "MainMenu", Qt::Key_Comma, Qt::ControlModifier, "Orvel_2_5::MainSettings1Menu" },
        KeyCase { "SettingsAltUUpdates", "Settings", Qt::Key_U, Qt::AltModifier, "Orvel_2_5::Update1MenuBase" },
        KeyCase { "SettingsAltAAbout", "Settings", Qt::Key_A, Qt::AltModifier, "Orvel_2_5::AboutOrvel2" },
        KeyCase { "SettingsEscapeMainMenu", "Settings", Qt::Key_Escape, Qt::NoModifier, "Orvel_2_5::MainOrv1Menu" },
        KeyCase { "UpdatesAltAAbout", "Updates", Qt::Key_A, Qt::AltModifier, "Orvel_2_5::AboutOrvel2" },
        KeyCase { "UpdatesEscapeMainMenu", "Updates", Qt::Key_Escape, Qt::NoModifier, "Orvel_2_5::MainOrv1Menu" },
        KeyCase { "AboutAltUUpdates", "About", Qt::Key_U, Qt::AltModifier, "Orvel_2_5::Update1MenuBase" },
        KeyCase { "AboutEscapeMainMenu", "About", Qt::Key_Escape, Qt::NoModifier, "Orvel_2_5::MainOrv1Menu" }),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST(MainMenuKeys, ctrlOOpensThePickerAndStays)
{
    showPage(pageNamed("MainMenu"));
    QTest::keyClick(window(), Qt::Key_O, Qt::ControlModifier);
    auto* picker = testing_support::waitForWindow<QFileDialog>(QStringLiteral("FileOpenPicker"));
    ASSERT_NE(picker, nullptr) << "Ctrl+O showed no picker";
    picker->reject();
    EXPECT_TRUE(waitUntil([&] { return !picker->isVisible(); }));
    EXPECT_STREQ(shownClass(), "Orvel_2_5::MainOrv1Menu");
}

TEST(UpdatePageKeys, altPOpensTheProjectPageOnceAndStays)
{
    testing_support::LaunchCatcher recorder;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder, "open");
    showPage(pageNamed("Updates"));
    QTest::keyClick(window(), Qt::Key_P, Qt::AltModifier);
    EXPECT_TRUE(waitUntil([&] { return !recorder.urls.isEmpty(); }));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    ASSERT_EQ(recorder.urls.size(), 1);
    EXPECT_EQ(recorder.urls.front().scheme(), QLatin1String("https"));
    EXPECT_STREQ(shownClass(), "Orvel_2_5::Update1MenuBase");
}

} // namespace

