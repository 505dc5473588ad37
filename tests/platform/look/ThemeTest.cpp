// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/look/Contrast.h"
#include "platform/look/LookStyle.h"
#include "platform/look/Theme.h"

#include "support/LookTestSupport.h"
#include "support/TestSupport.h"

#include "platform/controls/Button.h"
#include "platform/controls/ContentDialog.h"
#include "platform/controls/Image.h"
#include "platform/controls/TextBlock.h"

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

namespace {

using look_testing::Desktop;

// ---------------------------------------------------------------------------------------------
// Contrast as the accessibility guidelines measure it.

TEST(Contrast, measuresTheKnownPairs)
{
    using platform::Contrast;
    // The largest ratio there is: with relative luminances 1 and 0 the formula gives (1 + 0.05) /
    // (0 + 0.05) = 21.
    EXPECT_NEAR(Contrast::ratio(Qt::black, Qt::white), 21.0, 0.01);
    EXPECT_NEAR(Contrast::ratio(Qt::white, Qt::black), 21.0, 0.01) << "the order of the colours does not matter";
    // This grey falls just short of the 4.5 that the tests below ask of text, so a small slip in
    // the luminance formula would show here.
    EXPECT_NEAR(Contrast::ratio(QColor(0x77, 0x77, 0x77), Qt::white), 4.48, 0.01);
    EXPECT_NEAR(Contrast::ratio(QColor(0x30, 0x8c, 0xc6), Qt::white), 3.69, 0.01);
    // Equal colours give equal luminances, and so the lowest possible ratio.
    EXPECT_DOUBLE_EQ(Contrast::ratio(QColor(0x12, 0x34, 0x56), QColor(0x12, 0x34, 0x56)), 1.0);
}

// One case for Contrast::atLeast(): the colour to move, the colour it must stand out from, and the
// ratio to reach.
struct Reach {
    const char* name;
    QColor colour;
    QColor against;
    double ratio;
};

void PrintTo(const Reach& c, std::ostream* os)
{
    *os << c.name;
}

class ContrastReach : public ::testing::TestWithParam<Reach> {
};

// Which expectation applies is worked out from the starting ratio, not stated in the table, so a
// new case needs no flag to say whether its colour should move.
TEST_P(ContrastReach, movesAColourJustFarEnoughOrLeavesItAlone)
{
    using platform::Contrast;
    const Reach& c = GetParam();
    const QColor reached = Contrast::atLeast(c.colour, c.against, c.ratio);
    EXPECT_GE(Contrast::ratio(reached, c.against), c.ratio) << qPrintable(reached.name());
    // The 0.05 is a grey zone. A colour that starts barely above the goal goes to the other
    // branch, which accepts it whether it was kept or nudged a little.
    if (Contrast::ratio(c.colour, c.against) >= c.ratio + 0.05) {
        EXPECT_EQ(reached, c.colour) << "a colour that already stands out is kept";
    } else {
        // Just far enough: the hue stays recognisable, and the goal is not overshot by much.
        EXPECT_LT(Contrast::ratio(reached, c.against), c.ratio + 0.3) << qPrintable(reached.name());
    }
}

// The cases need different directions. The accent starts at 3.69 against white and can only get
// darker. The ring colour starts near 1.6 on #353535, where even black reaches only about 1.7, so
// it has to get lighter. AlreadyReadable starts near 16 and must come back unchanged. From #767676
// both black (about 4.6) and white (about 4.5) could reach 3.0, and the test does not check which
// way the colour went.
INSTANTIATE_TEST_SUITE_P(Colours, ContrastReach,
    ::testing::Values(Reach { "AccentUnderWhiteText", QColor(0x30, 0x8c, 0xc6), Qt::white, 4.5 },
                      Reach { "DarkAccentRingOnDarkWindow", QColor(0x15, 0x53, 0x9e), QColor(0x35, 0x35, 0x35), 3.0 },
                      Reach { "GreyOnLightWindow", QColor(0xa0, 0xa0, 0xa0), QColor(0xef, 0xef, 0xef), 4.5 },
                      Reach { "AlreadyReadable", QColor(0x20, 0x20, 0x20), Qt::white, 4.5 },
                      Reach { "MidGreyTowardsTheFartherEnd", QColor(0x80, 0x80, 0x80), QColor(0x76, 0x76, 0x76), 3.0 }),
    [](const ::testing::TestParamInfo<Reach>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// The look over the desktop's palette.

// Restores the desktop font and palette the program started with, whatever a test changed.
class ThemeTest : public ::testing::Test {
protected:
    // Font and palette belong to the whole application, so a change left behind would leak into
    // later tests. Only the font is saved here; for the palette, TearDown() goes back to the light
    // test desktop.
    void SetUp() override { font_ = QApplication::font(); }
    void TearDown() override
    {
        QApplication::setFont(font_);
        look_testing::useDesktop(look_testing::lightDesktop());
    }

    // A text block of the given role in a polished, shown window.
    platform::TextBlock* textOfRole(const char* role)
    {
        auto* text = new platform::TextBlock(&host_);
        text->setText(QStringLiteral("Orvel"));
        // The role is set before show() polishes the widgets, so it is in place when the look is
        // first applied to them.
        text->setProperty("role", QLatin1String(role));
        layout_->addWidget(text);
        return text;
    }

    // A null role leaves the property unset, which gives a plain button. The minimum size leaves
    // space beside the text for the point that fillOf() samples.
    platform::Button* buttonOfRole(const char* role)
    {
        auto* button = new platform::Button(&host_);
        button->setText(QStringLiteral("Some command"));
        button->setMinimumSize(200, 40);
        if (role)
            button->setProperty("role", QLatin1String(role));
        layout_->addWidget(button);
        return button;
    }

    // Call this after adding the widgets. Qt normally polishes a widget when it is first shown;
    // asking for it explicitly lets the tests read fonts at once, without running the event loop.
    void show()
    {
        host_.show();
        host_.ensurePolished();
        for (QWidget* w : host_.findChildren<QWidget*>())
            w->ensurePolished();
    }

    QFont font_;
    QWidget host_;
    // This must stay declared after host_, because members are initialised in order of declaration
    // and the initialiser passes &host_. The host owns the layout and deletes it.
    QVBoxLayout* layout_ = new QVBoxLayout(&host_);
};

// The order must be strict from title down to small, so two roles that end up at the same size
// fail as well.
TEST_F(ThemeTest, textRolesFormALadderOfSizes)
{
    auto* title = textOfRole("title");
    auto* heading = textOfRole("heading");
    auto* subtitle = textOfRole("subtitle");
    auto* body = textOfRole("body");
    auto* small = textOfRole("small");
    show();
    const qreal base = QApplication::font().pointSizeF();
    EXPECT_GT(title->font().pointSizeF(), heading->font().pointSizeF());
    EXPECT_GT(heading->font().pointSizeF(), subtitle->font().pointSizeF());
    EXPECT_GT(subtitle->font().pointSizeF(), body->font().pointSizeF());
    EXPECT_GT(body->font().pointSizeF(), small->font().pointSizeF());
    EXPECT_GE(body->font().pointSizeF(), base) << "body text must not be smaller than the desktop font";
    EXPECT_GE(title->font().weight(), QFont::DemiBold);
    EXPECT_EQ(title->font().family(), QApplication::font().family()) << "the desktop's font family is kept";
}

TEST_F(ThemeTest, sizesFollowTheDesktopFont)
{
    QFont font = QApplication::font();
    font.setPointSizeF(10);
    QApplication::setFont(font);
    platform::Theme::apply(*qApp);
    auto* body = textOfRole("body");
    show();
    // Kept as a number because the same widget is measured again after the second apply(). The
    // test compares the two sizes and so does not depend on the factor used for body text.
    const qreal atTen = body->font().pointSizeF();

    font.setPointSizeF(20);
    QApplication::setFont(font);
    platform::Theme::apply(*qApp);
    body->ensurePolished();
    // Doubling the desktop font has to double the text. The tolerance leaves room for rounding in
    // the two sizes.
    EXPECT_NEAR(body->font().pointSizeF(), 2 * atTen, 0.11);
}

TEST_F(ThemeTest, aFontTheProgramChoseIsKept)
{
    auto* body = textOfRole("body");
    QFont own = QApplication::font();
    own.setPointSizeF(31);
    // The font is set before the first polish, and apply() runs again afterwards, so the choice
    // has to survive both.
    body->setFont(own);
    show();
    platform::Theme::apply(*qApp);
    body->ensurePolished();
    EXPECT_EQ(body->font().pointSizeF(), 31);
}

TEST(LookSizes, aDesktopFontWithoutAPointSizeStillGivesReadableText)
{
    // Fonts sized in pixels report -1 points.
    EXPECT_EQ(platform::LookStyle::pointSizeOf(QStringLiteral("body"), -1), platform::LookStyle::pointSizeOf(QStringLiteral("body"), 10));
    // Zero counts as no size too: scaling from it would give 0, not something above 8.
    EXPECT_GT(platform::LookStyle::pointSizeOf(QStringLiteral("small"), 0), 8);
    // An unknown role leaves the desktop size as it is.
    EXPECT_EQ(platform::LookStyle::pointSizeOf(QStringLiteral("no such role"), 11), 11);
}

// The parameter comes in through WithParamInterface, not TestWithParam, because ThemeTest already
// derives from ::testing::Test and TestWithParam would bring in a second copy of that base.
class ThemeOnDesktop : public ThemeTest, public ::testing::WithParamInterface<Desktop> {
protected:
    void SetUp() override
    {
        // The base runs first so that the font is saved before the desktop under test is put in
        // place. The inherited TearDown() undoes both.
        ThemeTest::SetUp();
        look_testing::useDesktop(GetParam().palette());
    }
};

// The colour a little inside the left edge of a button as drawn on its window, away from its
// text, border and focus ring.
QColor fillOf(QWidget* w)
{
    // The whole window is grabbed, not just the widget, so a button that paints no fill of its own
    // shows the window behind it. Widget coordinates index the image directly, which holds at a
    // device pixel ratio of 1.
    const QImage image = w->window()->grab().toImage();
    return image.pixelColor(w->mapTo(w->window(), QPoint(10, w->height() / 2)));
}

TEST_P(ThemeOnDesktop, keepsTheDesktopsColoursAndMakesTheAccentReadable)
{
    const QPalette desktop = GetParam().palette();
    const QPalette p = QApplication::palette();
    // Highlight and PlaceholderText are left out of this list because the theme may shift them to
    // reach the 4.5 checked below.
    for (QPalette::ColorRole role : { QPalette::Window, QPalette::WindowText, QPalette::Base, QPalette::Text, QPalette::Button, QPalette::ButtonText })
        EXPECT_EQ(p.color(role), desktop.color(role)) << "role " << int(role) << " is not the desktop's";
    EXPECT_GE(platform::Contrast::ratio(p.color(QPalette::HighlightedText), p.color(QPalette::Highlight)), 4.5) << "selected text";
    EXPECT_GE(platform::Contrast::ratio(p.color(QPalette::PlaceholderText), p.color(QPalette::Base)), 4.5) << "placeholder text";
    // Still the desktop's accent: the same hue, only lighter or darker.
    EXPECT_NEAR(p.color(QPalette::Highlight).hsvHue(), desktop.color(QPalette::Highlight).hsvHue(), 4);
}

TEST_P(ThemeOnDesktop, primaryButtonsAreFilledWithTheAccentAndNotesAreNotRaised)
{
    auto* plain = buttonOfRole(nullptr);
    auto* primary = buttonOfRole("primary");
    auto* inert = buttonOfRole("inert");
    show();
    const QPalette p = QApplication::palette();
    // The fill is compared by hue, within 4 degrees, and not for equality, so a lighter or darker
    // shade of the accent passes. The contrast check then limits how far the shade may go.
    const QColor primaryFill = fillOf(primary);
    EXPECT_NEAR(primaryFill.hsvHue(), p.color(QPalette::Highlight).hsvHue(), 4) << qPrintable(primaryFill.name());
    EXPECT_GE(platform::Contrast::ratio(primaryFill, p.color(QPalette::HighlightedText)), 4.5);
    EXPECT_EQ(fillOf(plain), p.color(QPalette::Button));
    EXPECT_EQ(fillOf(inert), p.color(QPalette::Window)) << "a note is part of the page, not a raised command";
    EXPECT_GE(primary->font().weight(), QFont::DemiBold);
}

TEST_P(ThemeOnDesktop, iconsAreDrawnInTheColourOfTheirText)
{
    // A dark line drawing, as the program's icons are: on a dark window it must turn light.
    QPixmap drawing(24, 24);
    drawing.fill(Qt::transparent);
    {
        QPainter painter(&drawing);
        // The square covers pixels 4 to 19 of 24, so the middle of the icon, where the colours are
        // read below, is always painted.
        painter.fillRect(QRect(4, 4, 16, 16), QColor(0x1f, 0x24, 0x30));
    }
    auto* button = buttonOfRole(nullptr);
    // Without text the icon sits in the middle of the button, where the test samples.
    button->setText(QString());
    button->setIcon(QIcon(drawing));
    button->setIconSize(QSize(24, 24));
    auto* image = new platform::Image(&host_);
    image->setIcon(QIcon(drawing));
    image->setIconSize(QSize(24, 24));
    layout_->addWidget(image);
    show();
    // A width above the 24 px icon size shows that the layout has stretched the image, so its
    // centre can be relied on below.
    ASSERT_TRUE(testing_support::waitUntil([&] { return image->isVisible() && image->width() > 24; }));
    const QPalette p = QApplication::palette();
    const QImage shot = host_.grab().toImage();
    // The two expected colours come from different palette roles: an icon on a button follows
    // ButtonText, one on the page follows WindowText.
    EXPECT_EQ(shot.pixelColor(button->geometry().center()), p.color(QPalette::ButtonText));
    EXPECT_EQ(shot.pixelColor(image->geometry().center()), p.color(QPalette::WindowText));
}

TEST_P(ThemeOnDesktop, focusRingsAndEdgesStandOutFromTheWindow)
{
    auto* plain = buttonOfRole(nullptr);
    auto* primary = buttonOfRole("primary");
    auto* text = new QTextEdit(&host_);
    layout_->addWidget(text);
    auto* line = new QLineEdit(&host_);
    layout_->addWidget(line);
    show();
    const QColor window = QApplication::palette().color(QPalette::Window);
    auto edgeAt = [&](QWidget* w, int x) {
        return host_.grab().toImage().pixelColor(w->mapTo(&host_, QPoint(x, w->height() / 2)));
    };
    // The border may lie in any of the first six columns at mid-height, so the best contrast among
    // them counts. The search starts at 1, the ratio of two equal colours.
    auto strongestEdge = [&](QWidget* w) {
        double best = 1;
        for (int x = 0; x < 6; ++x)
            best = std::max(best, platform::Contrast::ratio(edgeAt(w, x), window));
        return best;
    };
    EXPECT_GE(strongestEdge(plain), 3.0) << "a button's border";
    EXPECT_GE(strongestEdge(primary), 3.0) << "a primary button's edge";
    EXPECT_GE(strongestEdge(text), 3.0) << "a text area's border";
    EXPECT_GE(strongestEdge(line), 3.0) << "a line edit's border";
    for (QWidget* w : std::initializer_list<QWidget*> { plain, primary, text, line }) {
        // The widget must not have focus yet at this point. Otherwise the two pictures would match
        // and ring would stay at 1.
        const QImage before = host_.grab().toImage();
        // The reason is the one keyboard navigation gives, the case in which a user relies on the
        // ring.
        w->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(testing_support::waitUntil([&] { return w->hasFocus(); }));
        const QImage after = host_.grab().toImage();
        // The ring: the pixels that focus changed at the left edge, each against the window.
        double ring = 1;
        for (int x = 0; x < 4; ++x) {
            const QPoint at = w->mapTo(&host_, QPoint(x, w->height() / 2));
            if (before.pixel(at) != after.pixel(at))
                ring = std::max(ring, platform::Contrast::ratio(after.pixelColor(at), window));
        }
        // If focus changed no pixel, ring is still 1, so a missing ring fails here just like a
        // faint one.
        EXPECT_GE(ring, 3.0) << "the focus ring of " << w->metaObject()->className() << " (" << qPrintable(w->property("role").toString()) << ")";
    }
}

// Every ThemeOnDesktop test runs once for each desktop in the list, and the name becomes part of
// the test's name.
INSTANTIATE_TEST_SUITE_P(Desktops, ThemeOnDesktop, ::testing::ValuesIn(look_testing::desktops()),
    [](const ::testing::TestParamInfo<Desktop>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Dialogs.

// The colour of the dialog button named name, a little inside its left edge.
QColor dialogButtonFill(const QString& name)
{
    // Stays an invalid colour if no visible dialog with such a button turns up before the wait
    // ends; the result of the wait itself is not reported.
    QColor fill;
    testing_support::waitUntil([&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() != QLatin1String("ContentDialog") || !w->isVisible())
                continue;
            if (auto* button = w->findChild<QPushButton*>(name)) {
                fill = fillOf(button);
                return true;
            }
        }
        return false;
    });
    return fill;
}

TEST(DialogLook, theAnswerThatGoesOnStandsOutFromTheOneThatStays)
{
    platform::ContentDialog dialog;
    dialog.Title(QStringLiteral("Warning"));
    dialog.Content(QStringLiteral("Modifications will not be saved."));
    dialog.PrimaryButtonText(QStringLiteral("Continue"));
    dialog.SecondaryButtonText(QStringLiteral("Cancel"));
    // The task is held, not run to its end, because the dialog has to stay open while its buttons
    // are measured.
    auto task = dialog.ShowAsync();
    const QColor primary = dialogButtonFill(QStringLiteral("PrimaryButton"));
    const QColor secondary = dialogButtonFill(QStringLiteral("SecondaryButton"));
    // Both answers read at the same size.
    qreal primarySize = 0;
    qreal secondarySize = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() != QLatin1String("ContentDialog") || !w->isVisible())
            continue;
        primarySize = w->findChild<QPushButton*>(QStringLiteral("PrimaryButton"))->font().pointSizeF();
        secondarySize = w->findChild<QPushButton*>(QStringLiteral("SecondaryButton"))->font().pointSizeF();
    }
    // The dialog must be closed before runTask() below, which needs an answer to finish. Rejecting
    // it is what produces the result None.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("ContentDialog") && w->isVisible())
            static_cast<QDialog*>(w)->reject();
    }
    EXPECT_EQ(testing_support::runTask(std::move(task)), platform::ContentDialogResult::None);
    const QPalette p = QApplication::palette();
    EXPECT_NEAR(primary.hsvHue(), p.color(QPalette::Highlight).hsvHue(), 4) << qPrintable(primary.name());
    EXPECT_EQ(secondary, p.color(QPalette::Button));
    // Both sizes start at 0, so without this check the comparison below would also pass if no
    // dialog had been found.
    EXPECT_GT(primarySize, 0);
    EXPECT_EQ(primarySize, secondarySize);
}

} // namespace
