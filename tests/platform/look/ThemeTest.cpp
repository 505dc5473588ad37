#include "Theme.h"

#include "ProductIdentity.h"

#include "TestSupport.h"

#include "Button.h"
#include "ContentDialog.h"
#include "TextBlock.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QImage>
#include <QPalette>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// The product's own style sheet, the one the program applies.
QString styleSheetPath()
{
    return Orvel_2_5::productIdentity().styleSheetPath;
}

// Restores the desktop font and the theme the program started with, whatever a test changed.
class ThemeTest : public ::testing::Test {
protected:
    void SetUp() override { font_ = QApplication::font(); }
    void TearDown() override
    {
        QApplication::setFont(font_);
        platform::Theme::apply(*qApp, styleSheetPath());
    }

    // A text block of the given role in a polished, shown window.
    platform::TextBlock* textOfRole(const char* role)
    {
        auto* text = new platform::TextBlock(&host_);
        text->setText(QStringLiteral("Orvel"));
        text->setProperty("role", QLatin1String(role));
        layout_->addWidget(text);
        return text;
    }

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

    void show()
    {
        host_.show();
        host_.ensurePolished();
        for (QWidget* w : host_.findChildren<QWidget*>())
            w->ensurePolished();
    }

    QFont font_;
    QWidget host_;
    QVBoxLayout* layout_ = new QVBoxLayout(&host_);
};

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
    platform::Theme::apply(*qApp, styleSheetPath());
    auto* body = textOfRole("body");
    show();
    const qreal atTen = body->font().pointSizeF();

    font.setPointSizeF(20);
    QApplication::setFont(font);
    platform::Theme::apply(*qApp, styleSheetPath());
    body->ensurePolished();
    EXPECT_NEAR(body->font().pointSizeF(), 2 * atTen, 0.11);
}

TEST_F(ThemeTest, everySizeInTheSheetIsFilledIn)
{
    const QString sheet = platform::Theme::styleSheet(styleSheetPath(), 11);
    ASSERT_FALSE(sheet.isEmpty()) << "the style sheet resource is missing";
    EXPECT_FALSE(sheet.contains(QRegularExpression(QStringLiteral("@[a-z]+@")))) << qPrintable(sheet);
    // A desktop that reports no size (pixel-sized fonts) still gets readable text.
    EXPECT_EQ(platform::Theme::styleSheet(styleSheetPath(), -1), platform::Theme::styleSheet(styleSheetPath(), 10));
    EXPECT_FALSE(platform::Theme::styleSheet(styleSheetPath(), -1).contains(QRegularExpression(QStringLiteral("[^0-9.]0\\.0pt"))));
}

// The colour a little inside the left edge of a button as drawn on its window, away from its
// text and border.
QColor fillOf(QWidget* w)
{
    const QImage image = w->window()->grab().toImage();
    return image.pixelColor(w->mapTo(w->window(), QPoint(8, w->height() / 2)));
}

TEST_F(ThemeTest, primaryButtonsStandOutAndInertOnesDoNot)
{
    auto* plain = buttonOfRole(nullptr);
    auto* primary = buttonOfRole("primary");
    auto* inert = buttonOfRole("inert");
    show();
    const QColor window = host_.palette().color(QPalette::Window);
    const QColor plainFill = fillOf(plain);
    const QColor primaryFill = fillOf(primary);
    const QColor inertFill = fillOf(inert);

    EXPECT_GT(primaryFill.blue(), primaryFill.red() + 80) << qPrintable(primaryFill.name());
    EXPECT_LT(primaryFill.lightness(), 150) << "white label text needs a dark fill";
    EXPECT_GT(plainFill.lightness(), 230) << qPrintable(plainFill.name());
    EXPECT_EQ(inertFill, window) << "an inert button is a note on the page, not a raised command";
}

TEST_F(ThemeTest, paletteIsLightWithDarkText)
{
    const QPalette p = QApplication::palette();
    EXPECT_GT(p.color(QPalette::Window).lightness(), 230);
    EXPECT_GT(p.color(QPalette::Base).lightness(), 240);
    EXPECT_LT(p.color(QPalette::WindowText).lightness(), 60);
    EXPECT_LT(p.color(QPalette::Text).lightness(), 60);
    EXPECT_LT(p.color(QPalette::Highlight).lightness(), 160) << "white selected text needs contrast";
}

} // namespace

namespace {

// The colour of the dialog button named name, a little inside its left edge.
QColor dialogButtonFill(const QString& name)
{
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
    auto task = dialog.ShowAsync();
    const QColor primary = dialogButtonFill(QStringLiteral("PrimaryButton"));
    const QColor secondary = dialogButtonFill(QStringLiteral("SecondaryButton"));
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("ContentDialog") && w->isVisible())
            static_cast<QDialog*>(w)->reject();
    }
    EXPECT_EQ(testing_support::runTask(std::move(task)), platform::ContentDialogResult::None);
    EXPECT_GT(primary.blue(), primary.red() + 80) << qPrintable(primary.name());
    EXPECT_GT(secondary.lightness(), 230) << qPrintable(secondary.name());
}

} // namespace
