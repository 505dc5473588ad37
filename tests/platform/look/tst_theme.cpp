// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/look/Contrast.h"
#include "platform/look/LookStyle.h"
#include "platform/look/Theme.h"

#include "support/LaunchedApp.h"
#include "support/LookTestSupport.h"
#include "support/QtTestMain.h"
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
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>
#include <vector>

namespace {

using look_testing::Desktop;

// The colour a little inside the left edge of a button as drawn on its window, away from its
// text, border and focus ring.
QColor fillOf(QWidget* w)
{
    // The whole window is grabbed, not the button alone, so that whatever the button leaves
    // unpainted shows the window behind it. The point is in logical pixels, which are the image's
    // own at a device pixel ratio of 1.
    const QImage image = w->window()->grab().toImage();
    return image.pixelColor(w->mapTo(w->window(), QPoint(10, w->height() / 2)));
}

// The colour of the dialog button named name, a little inside its left edge.
QColor dialogButtonFill(const QString& name)
{
    // Stays an invalid colour when the wait ends without the button being found.
    QColor fill;
    testing_support::waitUntil([&] {
        // The dialog is a window of its own and may appear only after events have run, so the
        // top-level widgets are searched anew on each try. Hidden dialogs of the same name are
        // passed over.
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

// Whether a and b are within tolerance of each other, saying both when not.
bool near(double a, double b, double tolerance)
{
    // The bound itself counts as near. A value that is not a number fails the comparison and is
    // reported like any other miss.
    if (std::abs(a - b) <= tolerance)
        return true;
    qWarning("%g is not within %g of %g", a, tolerance, b);
    return false;
}

// A desktop palette of the light and dark cases, for data rows.
void addDesktopRows()
{
    // The column's name and type have to match the QFETCH(QPalette, desktop) of each test that
    // uses these rows.
    QTest::addColumn<QPalette>("desktop");
    for (const Desktop& d : look_testing::desktops())
        QTest::newRow(d.name) << d.palette();
}

} // namespace

// A test adds widgets to host_ with textOfRole and buttonOfRole, calls show() so that the style
// polishes them, then measures their fonts or the pixels of a grab. The look itself is global: it
// lives in the application's font, palette and style. Tests therefore change shared state freely,
// and init() and cleanup() put it back around each one.
class ThemeTest : public QObject {
    Q_OBJECT

    // A text block of the given role in a polished, shown window.
    platform::TextBlock* textOfRole(const char* role)
    {
        // The window owns the widget, so the returned pointer is good until cleanup() destroys the
        // window.
        auto* text = new platform::TextBlock(host_.get());
        text->setText(QStringLiteral("Orvel"));
        // Set before show(), so that the role is already there when the style first polishes the
        // widget.
        text->setProperty("role", QLatin1String(role));
        layout_->addWidget(text);
        return text;
    }

    platform::Button* buttonOfRole(const char* role)
    {
        auto* button = new platform::Button(host_.get());
        button->setText(QStringLiteral("Some command"));
        // Wide enough that the centred text stays clear of the point 10 pixels from the left edge
        // where fillOf looks.
        button->setMinimumSize(200, 40);
        // Without a role the property is left unset, which is how the tests get a plain button.
        if (role)
            button->setProperty("role", QLatin1String(role));
        layout_->addWidget(button);
        return button;
    }

    void show()
    {
        host_->show();
        host_->ensurePolished();
        // Polishing is where a widget gets its font from the look. Doing it here for each child
        // lets a test read fonts at once, without running the event loop; a widget already
        // polished is left as it is.
        for (QWidget* w : host_->findChildren<QWidget*>())
            w->ensurePolished();
    }

    // The application font as init() found it, for cleanup() to restore.
    QFont font_;
    std::unique_ptr<QWidget> host_;
    // Owned by host_, on which it is installed, and so cleared together with it.
    QVBoxLayout* layout_ = nullptr;

private Q_SLOTS:
    void initTestCase() { testing_support::launchApp(); }

    // Each test has a window of its own and starts from the desktop font and palette the
    // program started with, whatever a test before changed.
    void init()
    {
        font_ = QApplication::font();
        host_ = std::make_unique<QWidget>();
        layout_ = new QVBoxLayout(host_.get());
    }

    void cleanup()
    {
        // The window goes first, so that the changes below do not restyle widgets that are about
        // to be destroyed. Qt Test calls this after a failed test too, so an early return from a
        // check leaves nothing behind.
        host_.reset();
        layout_ = nullptr;
        // The font comes before the look is applied, since the look works out its sizes from it.
        QApplication::setFont(font_);
        // The empty name matters: it brings Fusion back, while apply() without a name keeps the
        // style chosen last, which may be one that a test picked.
        platform::Theme::apply(*qApp, QString());
        look_testing::useDesktop(look_testing::lightDesktop());
    }

    // Contrast as the accessibility guidelines measure it.
    void contrastMeasuresTheKnownPairs()
    {
        using platform::Contrast;
        // The ratio is (lighter + 0.05) / (darker + 0.05) in relative luminance, here 1.05 / 0.05
        // = 21, the largest there is.
        QVERIFY(near(Contrast::ratio(Qt::black, Qt::white), 21.0, 0.01));
        QVERIFY2(near(Contrast::ratio(Qt::white, Qt::black), 21.0, 0.01), "the order of the colours does not matter");
        // This grey has a luminance of about 0.184, so 1.05 / 0.234 gives 4.48, just short of the
        // 4.5 asked of text elsewhere in these tests.
        QVERIFY(near(Contrast::ratio(QColor(0x77, 0x77, 0x77), Qt::white), 4.48, 0.01));
        QVERIFY(near(Contrast::ratio(QColor(0x30, 0x8c, 0xc6), Qt::white), 3.69, 0.01));
        // Equal colours give exactly 1, the lowest ratio, which is why the searches for an edge or
        // a ring below start from 1.
        QCOMPARE(Contrast::ratio(QColor(0x12, 0x34, 0x56), QColor(0x12, 0x34, 0x56)), 1.0);
    }

    void contrastMovesAColourJustFarEnoughOrLeavesItAlone_data()
    {
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QColor>("against");
        QTest::addColumn<double>("ratio");
        QTest::newRow("AccentUnderWhiteText") << QColor(0x30, 0x8c, 0xc6) << QColor(Qt::white) << 4.5;
        // It starts at about 1.6 on a dark window, so it has to become lighter, where the accent
        // under white text has to become darker.
        QTest::newRow("DarkAccentRingOnDarkWindow") << QColor(0x15, 0x53, 0x9e) << QColor(0x35, 0x35, 0x35) << 3.0;
        QTest::newRow("GreyOnLightWindow") << QColor(0xa0, 0xa0, 0xa0) << QColor(0xef, 0xef, 0xef) << 4.5;
        // About 16 to 1 already, far over the goal, so this row takes the branch that wants the
        // colour unchanged.
        QTest::newRow("AlreadyReadable") << QColor(0x20, 0x20, 0x20) << QColor(Qt::white) << 4.5;
        // Against this middle grey both ends would do: black reaches about 4.6 and white about
        // 4.5. The test checks only the ratio reached, not the direction taken.
        QTest::newRow("MidGreyTowardsTheFartherEnd") << QColor(0x80, 0x80, 0x80) << QColor(0x76, 0x76, 0x76) << 3.0;
    }

    void contrastMovesAColourJustFarEnoughOrLeavesItAlone()
    {
        using platform::Contrast;
        QFETCH(QColor, colour);
        QFETCH(QColor, against);
        QFETCH(double, ratio);
        const QColor reached = Contrast::atLeast(colour, against, ratio);
        QVERIFY2(Contrast::ratio(reached, against) >= ratio, qPrintable(reached.name()));
        // A colour that passes by less than 0.05 is not held to staying the same; it takes the
        // other branch, where keeping it passes as well. For a goal of 4.5 a moved colour must end
        // between 4.5 and 4.8.
        if (Contrast::ratio(colour, against) >= ratio + 0.05) {
            QVERIFY2(reached == colour, "a colour that already stands out is kept");
        } else {
            // Just far enough: the hue stays recognisable, and the goal is not overshot by much.
            QVERIFY2(Contrast::ratio(reached, against) < ratio + 0.3, qPrintable(reached.name()));
        }
    }

    // The look over the desktop's palette.
    void textRolesFormALadderOfSizes()
    {
        auto* title = textOfRole("title");
        auto* heading = textOfRole("heading");
        auto* subtitle = textOfRole("subtitle");
        auto* body = textOfRole("body");
        auto* small = textOfRole("small");
        // The roles have their sizes only once the widgets are polished, so no font may be read
        // before this.
        show();
        const qreal base = QApplication::font().pointSizeF();
        QCOMPARE_GT(title->font().pointSizeF(), heading->font().pointSizeF());
        QCOMPARE_GT(heading->font().pointSizeF(), subtitle->font().pointSizeF());
        QCOMPARE_GT(subtitle->font().pointSizeF(), body->font().pointSizeF());
        QCOMPARE_GT(body->font().pointSizeF(), small->font().pointSizeF());
        QVERIFY2(body->font().pointSizeF() >= base, "body text must not be smaller than the desktop font");
        QCOMPARE_GE(title->font().weight(), QFont::DemiBold);
        QVERIFY2(title->font().family() == QApplication::font().family(), "the desktop's font family is kept");
    }

    void sizesFollowTheDesktopFont()
    {
        QFont font = QApplication::font();
        font.setPointSizeF(10);
        QApplication::setFont(font);
        // Applied again after the font change, because the look's sizes are worked out from the
        // application font.
        platform::Theme::apply(*qApp);
        auto* body = textOfRole("body");
        show();
        const qreal atTen = body->font().pointSizeF();

        font.setPointSizeF(20);
        QApplication::setFont(font);
        platform::Theme::apply(*qApp);
        body->ensurePolished();
        // Twice the desktop size must give twice the body size, give or take about a tenth of a
        // point: 10.5 at 10 points would call for 21 at 20.
        QVERIFY(near(body->font().pointSizeF(), 2 * atTen, 0.11));
    }

    void aFontTheProgramChoseIsKept()
    {
        auto* body = textOfRole("body");
        QFont own = QApplication::font();
        own.setPointSizeF(31);
        // Set before the first polish, so the look meets a font that is already the program's own.
        // It has to leave it alone then and also when it is applied again below.
        body->setFont(own);
        show();
        platform::Theme::apply(*qApp);
        body->ensurePolished();
        QCOMPARE(body->font().pointSizeF(), 31);
    }

    // A size of -1 must give the same result as a desktop font of 10 points, which stands in when
    // the real size is unknown.
    void aDesktopFontWithoutAPointSizeStillGivesReadableText()
    {
        // Fonts sized in pixels report -1 points.
        QCOMPARE(platform::LookStyle::pointSizeOf(QStringLiteral("body"), -1), platform::LookStyle::pointSizeOf(QStringLiteral("body"), 10));
        // Zero is no usable size either, and even the smallest role must stay above 8 points then.
        QCOMPARE_GT(platform::LookStyle::pointSizeOf(QStringLiteral("small"), 0), 8);
        // An unknown role gets the desktop's size unchanged, so a misspelt role shows as ordinary
        // text.
        QCOMPARE(platform::LookStyle::pointSizeOf(QStringLiteral("no such role"), 11), 11);
    }

    // Qt Test pairs this with the test by the _data ending, and runs the test once for each
    // desktop.
    void keepsTheDesktopsColoursAndMakesTheAccentReadable_data() { addDesktopRows(); }
    void keepsTheDesktopsColoursAndMakesTheAccentReadable()
    {
        QFETCH(QPalette, desktop);
        look_testing::useDesktop(desktop);
        const QPalette p = QApplication::palette();
        // These roles have to come through exactly. The accent and the placeholder colour are left
        // out because the look may shift them to reach the contrast checked below.
        for (QPalette::ColorRole role : { QPalette::Window, QPalette::WindowText, QPalette::Base, QPalette::Text, QPalette::Button, QPalette::ButtonText })
            QVERIFY2(p.color(role) == desktop.color(role), qPrintable(QStringLiteral("role %1 is not the desktop's").arg(int(role))));
        QVERIFY2(platform::Contrast::ratio(p.color(QPalette::HighlightedText), p.color(QPalette::Highlight)) >= 4.5, "selected text");
        QVERIFY2(platform::Contrast::ratio(p.color(QPalette::PlaceholderText), p.color(QPalette::Base)) >= 4.5, "placeholder text");
        // Still the desktop's accent: the same hue, only lighter or darker.
        QVERIFY(near(p.color(QPalette::Highlight).hsvHue(), desktop.color(QPalette::Highlight).hsvHue(), 4));
    }

    void primaryButtonsAreFilledWithTheAccentAndNotesAreNotRaised_data() { addDesktopRows(); }
    void primaryButtonsAreFilledWithTheAccentAndNotesAreNotRaised()
    {
        QFETCH(QPalette, desktop);
        look_testing::useDesktop(desktop);
        auto* plain = buttonOfRole(nullptr);
        auto* primary = buttonOfRole("primary");
        auto* inert = buttonOfRole("inert");
        show();
        const QPalette p = QApplication::palette();
        const QColor primaryFill = fillOf(primary);
        // Only the hue is compared, with a few degrees to spare, so the fill may be lighter or
        // darker than the palette's accent. Its lightness is held by the contrast check that
        // follows.
        QVERIFY2(near(primaryFill.hsvHue(), p.color(QPalette::Highlight).hsvHue(), 4), qPrintable(primaryFill.name()));
        QCOMPARE_GE(platform::Contrast::ratio(primaryFill, p.color(QPalette::HighlightedText)), 4.5);
        // A flat fill is expected here: a gradient or a tint at this point would break the exact
        // match.
        QCOMPARE(fillOf(plain), p.color(QPalette::Button));
        QVERIFY2(fillOf(inert) == p.color(QPalette::Window), "a note is part of the page, not a raised command");
        QCOMPARE_GE(primary->font().weight(), QFont::DemiBold);
    }

    void iconsAreDrawnInTheColourOfTheirText_data() { addDesktopRows(); }
    void iconsAreDrawnInTheColourOfTheirText()
    {
        QFETCH(QPalette, desktop);
        look_testing::useDesktop(desktop);
        // A dark line drawing, as the program's icons are: on a dark window it must turn light.
        QPixmap drawing(24, 24);
        // A new pixmap's contents are undefined, so it is cleared before the square is drawn.
        drawing.fill(Qt::transparent);
        {
            // The painter has its own block because it must be finished with the pixmap before
            // icons are made from it.
            QPainter painter(&drawing);
            // The square covers the middle of the drawing, so the centre pixel checked below is
            // solid colour, away from any blended edge.
            painter.fillRect(QRect(4, 4, 16, 16), QColor(0x1f, 0x24, 0x30));
        }
        auto* button = buttonOfRole(nullptr);
        // With no text beside it the icon sits in the middle of the button, where the colour is
        // read.
        button->setText(QString());
        button->setIcon(QIcon(drawing));
        button->setIconSize(QSize(24, 24));
        auto* image = new platform::Image(host_.get());
        image->setIcon(QIcon(drawing));
        image->setIconSize(QSize(24, 24));
        layout_->addWidget(image);
        show();
        // A width beyond the icon's 24 shows that the layout has placed the image; before that its
        // centre would be the wrong point.
        QVERIFY(testing_support::waitUntil([&] { return image->isVisible() && image->width() > 24; }));
        const QPalette p = QApplication::palette();
        const QImage shot = host_->grab().toImage();
        // Both widgets are direct children of host_, so their geometry is already in the
        // coordinates of the grab.
        QCOMPARE(shot.pixelColor(button->geometry().center()), p.color(QPalette::ButtonText));
        QCOMPARE(shot.pixelColor(image->geometry().center()), p.color(QPalette::WindowText));
    }

    void focusRingsAndEdgesStandOutFromTheWindow_data() { addDesktopRows(); }
    void focusRingsAndEdgesStandOutFromTheWindow()
    {
        QFETCH(QPalette, desktop);
        look_testing::useDesktop(desktop);
        auto* plain = buttonOfRole(nullptr);
        auto* primary = buttonOfRole("primary");
        auto* text = new QTextEdit(host_.get());
        layout_->addWidget(text);
        auto* line = new QLineEdit(host_.get());
        layout_->addWidget(line);
        show();
        const QColor window = QApplication::palette().color(QPalette::Window);
        // Reads one pixel at half the widget's height, x pixels in from its left edge, from a
        // fresh grab of the window.
        auto edgeAt = [&](QWidget* w, int x) {
            return host_->grab().toImage().pixelColor(w->mapTo(host_.get(), QPoint(x, w->height() / 2)));
        };
        auto strongestEdge = [&](QWidget* w) {
            double best = 1;
            // The border may lie on any of the first six columns, depending on the margins the
            // style leaves, so the strongest of them counts.
            for (int x = 0; x < 6; ++x)
                best = std::max(best, platform::Contrast::ratio(edgeAt(w, x), window));
            return best;
        };
        QVERIFY2(strongestEdge(plain) >= 3.0, "a button's border");
        QVERIFY2(strongestEdge(primary) >= 3.0, "a primary button's edge");
        QVERIFY2(strongestEdge(text) >= 3.0, "a text area's border");
        QVERIFY2(strongestEdge(line) >= 3.0, "a line edit's border");
        // The two text fields are plain Qt widgets: the look has to serve them as well as the
        // program's own buttons.
        for (QWidget* w : std::initializer_list<QWidget*> { plain, primary, text, line }) {
            const QImage before = host_->grab().toImage();
            // Given as focus from the keyboard, because a style may draw its ring for that kind
            // only.
            w->setFocus(Qt::TabFocusReason);
            // A widget has the focus only while its window is active, and that can take some turns
            // of the event loop.
            QVERIFY(testing_support::waitUntil([&] { return w->hasFocus(); }));
            const QImage after = host_->grab().toImage();
            // The ring: the pixels that focus changed at the left edge, each against the window.
            double ring = 1;
            for (int x = 0; x < 4; ++x) {
                const QPoint at = w->mapTo(host_.get(), QPoint(x, w->height() / 2));
                // Unchanged pixels are left out, or a strong border that is there without focus
                // would pass for a ring. When nothing changes, ring stays at 1 and the check
                // fails.
                if (before.pixel(at) != after.pixel(at))
                    ring = std::max(ring, platform::Contrast::ratio(after.pixelColor(at), window));
            }
            QVERIFY2(ring >= 3.0, qPrintable(QStringLiteral("the focus ring of %1 (%2) reaches %3")
                                                 .arg(QLatin1String(w->metaObject()->className()), w->property("role").toString())
                                                 .arg(ring)));
        }
    }

    // The user's Qt style: the look goes over it, and over Fusion only when they chose none.
    void theChosenStyleComesFromTheCommandLineBeforeTheEnvironment_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("environment");
        QTest::addColumn<QString>("chosen");
        const QString program = QStringLiteral("orvel");
        // Nothing chosen is reported as an empty string, the same value that makes Theme::apply
        // take Fusion.
        QTest::newRow("none") << QStringList { program } << QString() << QString();
        QTest::newRow("option and value") << QStringList { program, QStringLiteral("-style"), QStringLiteral("Windows") } << QString()
                                          << QStringLiteral("Windows");
        // The value is handed back as it was typed, so the lower case stays here and the capital
        // stays in the row before.
        QTest::newRow("option=value") << QStringList { program, QStringLiteral("-style=windows") } << QString() << QStringLiteral("windows");
        QTest::newRow("two dashes") << QStringList { program, QStringLiteral("--style"), QStringLiteral("Windows"), QStringLiteral("notes.txt") }
                                    << QString() << QStringLiteral("Windows");
        QTest::newRow("the last option counts") << QStringList { program, QStringLiteral("-style=Fusion"), QStringLiteral("-style"), QStringLiteral("Windows") }
                                                << QString() << QStringLiteral("Windows");
        QTest::newRow("environment") << QStringList { program, QStringLiteral("notes.txt") } << QStringLiteral("Windows") << QStringLiteral("Windows");
        QTest::newRow("command line before environment") << QStringList { program, QStringLiteral("-style=Fusion") } << QStringLiteral("Windows")
                                                         << QStringLiteral("Fusion");
        // The name begins with "-style", so comparing the beginning alone would take it for the
        // option. Only the exact word or one followed by "=" counts.
        QTest::newRow("a file named like the option is no option") << QStringList { program, QStringLiteral("-stylesheet.txt") } << QString() << QString();
        // There is no argument left to take the value from, and the option then counts as not
        // given.
        QTest::newRow("the option without its value") << QStringList { program, QStringLiteral("-style") } << QString() << QString();
    }

    void theChosenStyleComesFromTheCommandLineBeforeTheEnvironment()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, environment);
        QFETCH(QString, chosen);
        // Holds the bytes that argv points into. It is filled completely before the first pointer
        // is taken and lives until after the call.
        std::vector<QByteArray> bytes;
        for (const QString& argument : arguments)
            bytes.push_back(argument.toLocal8Bit());
        std::vector<const char*> argv;
        for (const QByteArray& argument : bytes)
            argv.push_back(argument.constData());
        // Ends the list as main's argv ends. The count passed below leaves this entry out.
        argv.push_back(nullptr);
        // The variable belongs to the whole process. It is put back before the result is compared,
        // because a failed QCOMPARE returns at once.
        const QByteArray saved = qgetenv("QT_STYLE_OVERRIDE");
        if (environment.isEmpty())
            qunsetenv("QT_STYLE_OVERRIDE");
        else
            qputenv("QT_STYLE_OVERRIDE", environment.toLocal8Bit());
        const QString found = platform::Theme::chosenStyle(int(arguments.size()), argv.data());
        qputenv("QT_STYLE_OVERRIDE", saved);
        // A variable that was not set reads as empty and was just written back as empty, so it is
        // removed again.
        if (saved.isEmpty())
            qunsetenv("QT_STYLE_OVERRIDE");
        QCOMPARE(found, chosen);
    }

    void theLookGoesOverTheChosenStyleAndOverFusionOnlyByDefault()
    {
        // Names the style under the look. When the application's style is not the look, the text
        // returned fails the comparison instead of a null pointer being followed.
        auto base = [] {
            auto* look = qobject_cast<platform::LookStyle*>(QApplication::style());
            return look ? look->baseStyle()->name() : QStringLiteral("(not the look)");
        };
        platform::Theme::apply(*qApp, QStringLiteral("Windows"));
        // Qt reports style names in lower case, whatever case was asked for.
        QCOMPARE(base(), QStringLiteral("windows"));
        // The look still applies its own sizes over another style.
        auto* title = textOfRole("title");
        auto* body = textOfRole("body");
        show();
        QCOMPARE_GT(title->font().pointSizeF(), body->font().pointSizeF());
        // Applied again after a change of the desktop, it stays over the chosen style.
        platform::Theme::apply(*qApp);
        // Without a name, apply() remembers the style chosen before, so a desktop change does not
        // throw the user back to Fusion.
        QCOMPARE(base(), QStringLiteral("windows"));
        // A style that Qt cannot make falls back to Fusion and is no error.
        platform::Theme::apply(*qApp, QStringLiteral("no such style"));
        QCOMPARE(base(), QStringLiteral("fusion"));
        platform::Theme::apply(*qApp, QString());
        QCOMPARE(base(), QStringLiteral("fusion"));
    }

    // Dialogs.
    void theAnswerThatGoesOnStandsOutFromTheOneThatStays()
    {
        platform::ContentDialog dialog;
        dialog.Title(QStringLiteral("Warning"));
        dialog.Content(QStringLiteral("Modifications will not be saved."));
        dialog.PrimaryButtonText(QStringLiteral("Continue"));
        dialog.SecondaryButtonText(QStringLiteral("Cancel"));
        // The dialog stays open while the test looks at it. The task is kept until the end, where
        // its result is collected.
        auto task = dialog.ShowAsync();
        // From here until the dialog is closed the test only gathers values. A check that failed
        // in between would return with the dialog still open and its task unfinished.
        const QColor primary = dialogButtonFill(QStringLiteral("PrimaryButton"));
        const QColor secondary = dialogButtonFill(QStringLiteral("SecondaryButton"));
        // Both answers read at the same size.
        qreal primarySize = 0;
        // Starts at 0 so that a dialog that was not found fails the size check below, and does not
        // pass as two equal sizes.
        qreal secondarySize = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() != QLatin1String("ContentDialog") || !w->isVisible())
                continue;
            // The buttons were found by name just above, while the fills were read, so they are
            // used here without a null check.
            primarySize = w->findChild<QPushButton*>(QStringLiteral("PrimaryButton"))->font().pointSizeF();
            secondarySize = w->findChild<QPushButton*>(QStringLiteral("SecondaryButton"))->font().pointSizeF();
        }
        // topLevelWidgets() returns a list of its own, so closing a dialog during the loop does
        // not disturb it.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QLatin1String("ContentDialog") && w->isVisible())
                static_cast<QDialog*>(w)->reject();
        }
        // A dialog that is rejected, with neither button pressed, answers None.
        QCOMPARE(testing_support::runTask(std::move(task)), platform::ContentDialogResult::None);
        const QPalette p = QApplication::palette();
        QVERIFY2(near(primary.hsvHue(), p.color(QPalette::Highlight).hsvHue(), 4), qPrintable(primary.name()));
        QCOMPARE(secondary, p.color(QPalette::Button));
        // Guards the comparison after it, which two zeros would satisfy.
        QCOMPARE_GT(primarySize, 0);
        QCOMPARE(primarySize, secondarySize);
    }
};

ORVEL_TEST_MAIN(ThemeTest)

#include "tst_theme.moc"
