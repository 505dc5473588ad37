// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/LaunchCatcher.h"
#include "support/LookTestSupport.h"
#include "ShownPages.h"
#include "support/TestSupport.h"

#include "platform/controls/Button.h"
#include "platform/errors/ErrorReporter.h"
#include "platform/look/FlowLayout.h"
#include "platform/shell/Frame.h"
#include "platform/controls/Image.h"
#include "platform/shell/Page.h"
#include "pages/types/PageTypes.h"
#include "platform/controls/TextBlock.h"
#include "platform/shell/Window.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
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

using namespace shown_pages;
using testing_support::waitUntil;

// Drives the program's one window through its pages and checks layout, spoken names, Tab order,
// shortcuts and drawn contrast. The tests share that window, so each calls showPage first, which
// navigates the root frame, waits for the layout to settle and returns the live page. Positions
// are then compared in window coordinates through inWindow. Layout and contrast cases pair a page
// with a desktop palette that the fixture installs before the page is shown and replaces
// afterwards. Layout and control tests run over the menu pages, contrast tests over the editor
// page too.
const std::vector<PageInfo>& pages()
{
    return menuPages();
}

// ---------------------------------------------------------------------------------------------
// Layout at a wide and a narrow window.

struct SizedPage {
    // Looked up with pageNamed, which throws std::invalid_argument for a name in no page table.
    const char* page;
    QSize size;
    // Becomes part of the test's name, where gtest accepts only letters, digits and underscores.
    const char* sizeName;
    look_testing::Desktop desktop;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of SizedPage;
// without it a failing case would be printed as raw bytes.
void PrintTo(const SizedPage& c, std::ostream* os)
{
    *os << c.page << " at " << c.size.width() << "x" << c.size.height() << " on a " << c.desktop.name << " desktop";
}

// Shows the pages over the desktop palette of the case, and goes back to the light one after.
template <class Case>
class OnDesktopOfCase : public ::testing::TestWithParam<Case> {
protected:
    // GetParam comes from a base that depends on the template argument, so it is reachable only
    // through this->. The palette is in place before the test body shows its page.
    void SetUp() override { look_testing::useDesktop(this->GetParam().desktop.palette()); }
    // Runs even when an ASSERT ended the body early, so a dark palette does not leak into the next
    // test.
    void TearDown() override { look_testing::useDesktop(look_testing::lightDesktop()); }
};

class PageLayout : public OnDesktopOfCase<SizedPage> {
};

TEST_P(PageLayout, everythingFitsWithoutClippingOrOverlapping)
{
    const SizedPage& c = GetParam();
    platform::Page* page = showPage(pageNamed(c.page), c.size);

    // A scroll bar's maximum is 0 exactly when there is nothing to scroll to, so wider content
    // shows up here even if the bar itself is hidden.
    for (QScrollArea* area : page->findChildren<QScrollArea*>())
        EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0) << "the page scrolls sideways";

    const std::vector<QWidget*> controls = controlsOf(page);
    // With no controls the loops below would pass without having checked anything.
    ASSERT_FALSE(controls.empty());
    for (QWidget* w : controls) {
        const QString name = w->objectName().isEmpty() ? QLatin1String(w->metaObject()->className()) : w->objectName();
        const QRect r = inWindow(w);
        EXPECT_GE(r.left(), 0) << qPrintable(name);
        // QRect::right() is left + width - 1, so in a window 560 wide the last column allowed is
        // 559.
        EXPECT_LE(r.right(), window()->width() - 1) << qPrintable(name) << " sticks out of the window";
        if (qobject_cast<platform::Button*>(w)) {
            EXPECT_GE(w->width(), w->sizeHint().width()) << qPrintable(name) << " has its label cut";
        }
        if (auto* text = qobject_cast<platform::TextBlock*>(w)) {
            EXPECT_TRUE(text->wordWrap()) << qPrintable(name);
            // Wrapped text needs more height as it gets narrower, so the height is judged against
            // what the label's present width calls for, not against its size hint.
            EXPECT_GE(text->height(), text->heightForWidth(text->width())) << qPrintable(name) << " has lines cut off";
        }
    }
    for (size_t i = 0; i < controls.size(); ++i) {
        // Starting at i + 1 takes each pair once and never compares a control with itself.
        // Controls that merely touch pass: one covering x 0 to 9 does not intersect one that
        // starts at 10. A control nested in another would count as an overlap.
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
    // The viewport, not the window, is the room the column has, since a vertical scroll bar may
    // take some of the width.
    const int viewport = area->viewport()->width();
    EXPECT_LE(column->width(), 760);
    // Together with the limit above this pins the width exactly: a viewport of 1280 gives 760, one
    // of 480 gives 480.
    EXPECT_EQ(column->width(), std::min(viewport, 760)) << "the column uses the room it has";
    const int left = column->x();
    const int right = viewport - column->x() - column->width();
    // An odd remainder cannot be halved evenly: a viewport of 1265 leaves 505 beside a 760 column,
    // so 252 and 253.
    EXPECT_NEAR(left, right, 1) << "the column is not centred";
}

INSTANTIATE_TEST_SUITE_P(Pages, PageLayout,
    ::testing::ValuesIn([] {
        std::vector<SizedPage> cases;
        for (const look_testing::Desktop& desktop : look_testing::desktops()) {
            for (const PageInfo& p : pages()) {
                // Wider than the 760 column, so this size tests the centring; the two below are
                // narrower and test that the column shrinks with the window.
                cases.push_back({ p.name, QSize(1280, 800), "Wide", desktop });
                cases.push_back({ p.name, QSize(560, 500), "Narrow", desktop });
                cases.push_back({ p.name, QSize(480, 360), "Smallest", desktop });
            }
        }
        return cases;
    }()),
    [](const ::testing::TestParamInfo<SizedPage>& info) {
        // Desktop, page and size all go into the name because gtest needs it to be unique within
        // the suite; the Login page gives LoginWide, LoginNarrow and LoginSmallest, each followed
        // by the desktop's name.
        return std::string(info.param.page) + info.param.sizeName + info.param.desktop.name;
    });

TEST(PageLayoutFlow, menuButtonsStackWhenTheWindowIsTooNarrowForOneRow)
{
    platform::Page* page = showPage(pageNamed("MainMenu"), QSize(1000, 700));
    auto* newFile = page->findChild<platform::Button*>(QStringLiteral("NewFile1"));
    auto* settings = page->findChild<platform::Button*>(QStringLiteral("SettingsButton"));
    ASSERT_NE(newFile, nullptr);
    ASSERT_NE(settings, nullptr);
    // Equal tops mean one row. This has to hold before the fonts grow, or the wrap checked below
    // would prove nothing.
    EXPECT_EQ(inWindow(newFile).top(), inWindow(settings).top()) << "one row when there is room";

    // Wider buttons than any window allows: the row must break rather than push the page wider.
    const QFont font = page->font();
    QFont large = font;
    large.setPointSizeF(font.pointSizeF() * 2.5);
    // Set on each button itself, so the labels and with them the widths the layout asks for grow,
    // while the rest of the page keeps its font. A 10 point label becomes 25 points.
    for (auto* b : page->findChildren<platform::Button*>())
        b->setFont(large);
    window()->resize(480, 600);
    // The new layout arrives over later event loop turns, hence the polling. Top below bottom
    // means a true second row, not just a slight vertical shift.
    ASSERT_TRUE(waitUntil([&] { return inWindow(settings).top() > inWindow(newFile).bottom(); }))
        << "the buttons did not wrap onto a second row";
    // Wrapping is not enough if a single enlarged button still reaches past the window's edge.
    EXPECT_LE(inWindow(settings).right(), window()->width() - 1);
}

// ---------------------------------------------------------------------------------------------
// Accessibility and keyboard.

class PageControls : public ::testing::TestWithParam<PageInfo> {
};

TEST_P(PageControls, everyControlHasANameForScreenReaders)
{
    platform::Page* page = showPage(GetParam());
    // Takes hidden widgets as well, unlike controlsOf, so a control that appears later needs its
    // name already.
    for (QWidget* w : page->findChildren<QWidget*>()) {
        const QString name = w->objectName();
        // Trimming makes a name of blanks count as missing.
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
    // Focus may land only after the page is shown, and the walk below starts from wherever it
    // landed.
    ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() != nullptr; }));
    std::vector<std::string> visited;
    // One step more than there are controls, so the last entry recorded shows whether Tab wraps
    // round. Login has one control, so it is recorded twice.
    for (size_t i = 0; i <= info.tabOrder.size(); ++i) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        // Stops at the first widget outside the page; pressing Tab on from there would only fill
        // the list with unrelated names.
        ASSERT_TRUE(page->isAncestorOf(focus)) << "focus left the page for " << focus->metaObject()->className();
        visited.push_back(focus->objectName().toStdString());
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    std::vector<std::string> expected(info.tabOrder.begin(), info.tabOrder.end());
    // For the main menu this expects NewFile1, OpenFile, ImportWord, SettingsButton and NewFile1
    // again. A page listed here needs at least one Tab stop, as front() of an empty vector is
    // undefined.
    expected.push_back(info.tabOrder.front());
    EXPECT_EQ(visited, expected);
}

TEST_P(PageControls, buttonsThatDoNothingAreNotOfferedAsCommands)
{
    platform::Page* page = showPage(GetParam());
    for (auto* button : page->findChildren<platform::Button*>()) {
        // A button without the property yields an empty string and is skipped as an ordinary
        // command.
        if (button->property("role").toString() != QLatin1String("inert")) {
            continue;
        }
        // Either being disabled or being left out of the Tab order is enough. The test is on the
        // TabFocus bit, so StrongFocus, which contains it, counts as reachable by Tab.
        EXPECT_FALSE(button->isEnabled() && (button->focusPolicy() & Qt::TabFocus))
            << qPrintable(button->objectName()) << " can be focused and pressed like a command";
        // The spoken name has to tell the listener that this is no command; the match is case
        // sensitive.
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
    // QPlainTextEdit does not derive from QTextEdit, so each kind of editor needs its own search.
    EXPECT_TRUE(page->findChildren<QTextEdit*>().isEmpty());
    EXPECT_TRUE(page->findChildren<QPlainTextEdit*>().isEmpty());
    for (auto* button : page->findChildren<QAbstractButton*>()) {
        // Lower case makes "Sign In" match, and joining both texts catches wording that only a
        // screen reader would speak.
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
    // The full name from the meta-object, namespace included, as shownClass returns it.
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
    // Sent to the window rather than to a button, so the key has to work as a shortcut wherever
    // focus is.
    QTest::keyClick(window(), c.key, c.modifiers);
    // Wrapped in QLatin1String because == on two char pointers would compare addresses, not text.
    EXPECT_TRUE(waitUntil([&] { return QLatin1String(shownClass()) == QLatin1String(c.expectedClass); }))
        << "now showing " << shownClass();
}

// Each row is test name, starting page, key, modifiers and the class that must be showing
// afterwards; Settings with Alt+U, for example, must reach Orvel_2_5::Update1MenuBase.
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
    // Dismissed without choosing a file, so the menu page must still be the one showing at the
    // end.
    picker->reject();
    EXPECT_TRUE(waitUntil([&] { return !picker->isVisible(); }));
    EXPECT_STREQ(shownClass(), "Orvel_2_5::MainOrv1Menu");
}

TEST(UpdatePageKeys, altPOpensTheProjectPageOnceAndStays)
{
    testing_support::LaunchCatcher recorder;
    // Sends https addresses to the recorder's open slot, so the test starts no browser.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder, "open");
    showPage(pageNamed("Updates"));
    QTest::keyClick(window(), Qt::Key_P, Qt::AltModifier);
    // Not an ASSERT: returning here would skip the line below that removes the handler.
    EXPECT_TRUE(waitUntil([&] { return !recorder.urls.isEmpty(); }));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    // One key press must open one page, not two; being fatal, it also guards front() below.
    ASSERT_EQ(recorder.urls.size(), 1);
    EXPECT_EQ(recorder.urls.front().scheme(), QLatin1String("https"));
    EXPECT_STREQ(shownClass(), "Orvel_2_5::Update1MenuBase");
}

} // namespace


namespace {

// ---------------------------------------------------------------------------------------------
// Contrast, measured on the pixels the pages are drawn with, on a light and on a dark desktop.

constexpr double textContrast = 4.5;
// For borders, focus rings and pictures that act; text has to meet the stricter 4.5.
constexpr double edgeContrast = 3.0;

struct PageOnDesktop {
    PageInfo page;
    look_testing::Desktop desktop;
};

void PrintTo(const PageOnDesktop& c, std::ostream* os)
{
    *os << c.page.name << " on a " << c.desktop.name << " desktop";
}

class PageContrast : public OnDesktopOfCase<PageOnDesktop> {
};

QImage shotOfWindow()
{
    // Pending palette, focus and layout changes are handled first, or the picture would show the
    // state before them.
    QApplication::processEvents();
    return window()->grab().toImage();
}

QString nameOf(QWidget* w)
{
    return w->objectName().isEmpty() ? QLatin1String(w->metaObject()->className()) : w->objectName();
}

// The strongest contrast against the window among the pixels just inside w's left edge, at the
// middle of its height: its border, where it has one.
double edgeContrastOf(const QImage& shot, QWidget* w, const QColor& windowColour)
{
    // 1 is the ratio of a colour with itself and the lowest there is, so an edge that cannot be
    // told from the window stays at 1.
    double best = 1;
    for (int x = 0; x < 6; ++x)
        best = std::max(best, platform::Contrast::ratio(shot.pixelColor(w->mapTo(window(), QPoint(x, w->height() / 2))), windowColour));
    return best;
}

TEST_P(PageContrast, everyTextReadsAtFourAndAHalfToOne)
{
    platform::Page* page = showPage(GetParam().page);
    const QImage shot = shotOfWindow();
    // Widget coordinates are used directly as pixel positions below; at a ratio of 2 a control at
    // x 10 would be drawn at pixel 20.
    ASSERT_EQ(shot.devicePixelRatio(), 1.0);
    int measured = 0;
    for (QWidget* w : controlsOf(page)) {
        QRect area = inWindow(w);
        double wanted = textContrast;
        // The inset leaves 88 by 28 of a button 100 by 40, so the border's contrast cannot stand
        // in for the label's.
        if (qobject_cast<platform::Button*>(w)) {
            // Inside the focus ring's room and the border: the label on the button's own fill.
            area.adjust(6, 6, -6, -6);
        } else if (qobject_cast<platform::Image*>(w)) {
            // A picture that acts is no text, but it must show as well as a control's edge.
            area.adjust(3, 3, -3, -3);
            wanted = edgeContrast;
        }
        const double contrast = look_testing::drawnContrast(shot, area);
        EXPECT_GE(contrast, wanted) << qPrintable(nameOf(w));
        ++measured;
    }
    // Keeps a page on which no control was found from passing.
    EXPECT_GT(measured, 0);
    if (auto* editor = page->findChild<QPlainTextEdit*>()) {
        ASSERT_TRUE(editor->toPlainText().isEmpty()) << "the placeholder shows only in an empty editor";
        // The viewport leaves out the editor's frame, whose border could otherwise supply the
        // contrast that the text lacks.
        const QRect text(editor->viewport()->mapTo(window(), QPoint(0, 0)), editor->viewport()->size());
        EXPECT_GE(look_testing::drawnContrast(shot, text), textContrast) << "the placeholder text";
    }
}

TEST_P(PageContrast, bordersAndFocusRingsStandOutAtThreeToOne)
{
    platform::Page* page = showPage(GetParam().page);
    // The background that each border and ring below is compared with.
    const QColor windowColour = window()->palette().color(QPalette::Window);
    const QImage shot = shotOfWindow();
    for (auto* button : page->findChildren<platform::Button*>()) {
        const QString role = button->property("role").toString();
        // Notes and the marker of the page shown are read, not pressed: no control border needed.
        if (!button->isVisible() || role == QLatin1String("inert") || role == QLatin1String("current"))
            continue;
        EXPECT_GE(edgeContrastOf(shot, button, windowColour), edgeContrast) << "the border of " << qPrintable(nameOf(button));
    }
    for (auto* text : page->findChildren<QPlainTextEdit*>())
        EXPECT_GE(edgeContrastOf(shot, text, windowColour), edgeContrast) << "the border of the text area";
    for (auto* line : page->findChildren<QLineEdit*>()) {
        if (line->isVisible()) {
            EXPECT_GE(edgeContrastOf(shot, line, windowColour), edgeContrast) << "the border of " << qPrintable(nameOf(line));
        }
    }

    for (QWidget* w : page->findChildren<QWidget*>()) {
        // Only widgets that Tab can really reach need a ring.
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisible() || !w->isEnabled())
            continue;
        // Arriving on a page focuses a control. Left focused, it would have its ring in both
        // pictures and seem to have none.
        if (QWidget* focused = QApplication::focusWidget())
            focused->clearFocus();
        const QImage before = shotOfWindow();
        // The reason is given as Tab because a control may draw its ring for keyboard focus only.
        w->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(waitUntil([&] { return w->hasFocus(); }));
        const QImage after = shotOfWindow();
        // The ring: what focus changed along the left edge, each pixel against the window.
        double ring = 1;
        for (int x = 0; x < 5; ++x) {
            const QPoint at = w->mapTo(window(), QPoint(x, w->height() / 2));
            // Pixels that focus left alone are ignored, so a strong border that was there before
            // cannot pass for a ring. If nothing changed, ring stays 1 and the check fails.
            if (before.pixel(at) != after.pixel(at))
                ring = std::max(ring, platform::Contrast::ratio(after.pixelColor(at), windowColour));
        }
        EXPECT_GE(ring, edgeContrast) << "the focus ring of " << qPrintable(nameOf(w));
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, PageContrast,
    ::testing::ValuesIn([] {
        std::vector<PageOnDesktop> cases;
        for (const look_testing::Desktop& desktop : look_testing::desktops()) {
            // Unlike the layout cases these include the editor, whose placeholder and text border
            // are measured too.
            for (const PageInfo& p : allPages())
                cases.push_back({ p, desktop });
        }
        return cases;
    }()),
    [](const ::testing::TestParamInfo<PageOnDesktop>& info) { return std::string(info.param.page.name) + info.param.desktop.name; });

} // namespace
