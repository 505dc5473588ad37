// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/LaunchCatcher.h"
#include "support/LaunchedApp.h"
#include "support/LookTestSupport.h"
#include "support/QtTestMain.h"
#include "support/TestSupport.h"
#include "ShownPages.h"

#include "platform/controls/Button.h"
#include "platform/controls/Image.h"
#include "platform/controls/TextBlock.h"
#include "platform/errors/ErrorReporter.h"
#include "platform/look/FlowLayout.h"
#include "platform/shell/Frame.h"
#include "platform/shell/Page.h"
#include "platform/shell/Window.h"
#include "pages/types/PageTypes.h"
#include "editor/FindBar.h"
#include "editor/TypePage.h"
#include "platform/look/Theme.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QDesktopServices>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QUrl>

#include <vector>

using namespace shown_pages;
using testing_support::waitUntil;

namespace {

// The least contrast ratio for text against what it is drawn on. Text checks use this constant,
// while borders, focus rings and pictures that act are held to the lower edgeContrast.
constexpr double textContrast = 4.5;
constexpr double edgeContrast = 3.0;

// Events are processed before the grab, so that palette, layout and focus changes still waiting in
// the queue are in the picture. The image is indexed with window coordinates, which match its
// pixels only at a device pixel ratio of 1.
QImage shotOfWindow()
{
    QApplication::processEvents();
    return window()->grab().toImage();
}

// Falls back to the class name, so that a failure message still says something about a widget that
// was given no object name.
QString nameOf(QWidget* w)
{
    return w->objectName().isEmpty() ? QLatin1String(w->metaObject()->className()) : w->objectName();
}

// The strongest contrast against the window among the pixels just inside w's left edge, at the
// middle of its height: its border, where it has one.
double edgeContrastOf(const QImage& shot, QWidget* w, const QColor& windowColour)
{
    // A ratio of 1 is what a colour has against itself, so a widget with no visible edge ends at 1
    // and fails the check for 3.
    double best = 1;
    // Taking the maximum lets a thin or softened border count by its strongest pixel. With ratios
    // 1, 1, 3.4, 1.8, 1 and 1 at x = 0 to 5 the result is 3.4.
    for (int x = 0; x < 6; ++x)
        best = std::max(best, platform::Contrast::ratio(shot.pixelColor(w->mapTo(window(), QPoint(x, w->height() / 2))), windowColour));
    return best;
}

// Rows of the menu pages at a wide, a narrow and the smallest window, on each desktop.
void addSizedPageRows()
{
    // The names and types of these columns must match the QFETCH lines of the tests that use the
    // rows, and the values below are streamed in the same order.
    QTest::addColumn<QString>("page");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPalette>("desktop");
    for (const look_testing::Desktop& desktop : look_testing::desktops()) {
        for (const PageInfo& p : menuPages()) {
            const struct {
                const char* name;
                QSize size;
            } sizes[] = { { "Wide", QSize(1280, 800) }, { "Narrow", QSize(560, 500) }, { "Smallest", QSize(480, 360) } };
            for (const auto& size : sizes) {
                // The row name joins page, size and desktop, so the three sizes of one page stay
                // apart in the test output. Each pair of page and desktop gives three rows, for
                // example one starting with MainMenuWide.
                QTest::addRow("%s%s%s", p.name, size.name, desktop.name)
                    << QString::fromLatin1(p.name) << size.size << desktop.palette();
            }
        }
    }
}

} // namespace

// Shows real pages in the one application window and checks their geometry, keyboard use and drawn
// colours. The window is launched once and shared, so what a test changes outlives it: cleanup()
// restores just the light desktop, and tests that alter the application font, a URL handler or the
// editor's document undo that themselves. Tests with a _data partner run once for each row,
// setting the desktop before they show the page. The colour checks grab the window and read pixels
// at positions mapped from the widgets.
class PageLookTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { testing_support::launchApp(); }

    // Every test goes back to the light desktop after it.
    void cleanup() { look_testing::useDesktop(look_testing::lightDesktop()); }

    // Layout at a wide and a narrow window.
    void everythingFitsWithoutClippingOrOverlapping_data() { addSizedPageRows(); }
    // Checks the controls one by one against the window, then against each other. Only sideways
    // limits are tested: a page may be taller than the window, since it can scroll down.
    void everythingFitsWithoutClippingOrOverlapping()
    {
        QFETCH(QString, page);
        QFETCH(QSize, size);
        QFETCH(QPalette, desktop);
        look_testing::useDesktop(desktop);
        platform::Page* shown = showPage(pageNamed(page), size);

        // A scroll bar's maximum is the amount by which the content exceeds the viewport, so 0
        // means there is nothing to scroll to sideways.
        for (QScrollArea* area : shown->findChildren<QScrollArea*>())
            QVERIFY2(area->horizontalScrollBar()->maximum() == 0, "the page scrolls sideways");

        const std::vector<QWidget*> controls = controlsOf(shown);
        // Without this check the loops below would pass on a page where no control was found.
        QVERIFY(!controls.empty());
        for (QWidget* w : controls) {
            const QString name = nameOf(w);
            const QRect r = inWindow(w);
            QVERIFY2(r.left() >= 0, qPrintable(name));
            // QRect::right() is left plus width minus 1, so a control that fills a window 480 wide
            // ends at 479 and is still inside.
            QVERIFY2(r.right() <= window()->width() - 1, qPrintable(name + QStringLiteral(" sticks out of the window")));
            // The size hint is the width the button asks for to show its whole label, so anything
            // narrower cuts it.
            if (qobject_cast<platform::Button*>(w))
                QVERIFY2(w->width() >= w->sizeHint().width(), qPrintable(name + QStringLiteral(" has its label cut")));
            if (auto* text = qobject_cast<platform::TextBlock*>(w)) {
                QVERIFY2(text->wordWrap(), qPrintable(name));
                // The height is compared with what the text needs when wrapped at the width it
                // really got. A block laid out for two lines but squeezed until it needs three
                // fails here.
                QVERIFY2(text->height() >= text->heightForWidth(text->width()), qPrintable(name + QStringLiteral(" has lines cut off")));
            }
        }
        for (size_t i = 0; i < controls.size(); ++i) {
            // Starting at i + 1 compares each pair once and no control with itself. Neighbours
            // that merely touch pass: one ending at x = 99 and one starting at x = 100 share no
            // pixel.
            for (size_t j = i + 1; j < controls.size(); ++j) {
                QVERIFY2(!inWindow(controls[i]).intersects(inWindow(controls[j])),
                         qPrintable(controls[i]->objectName() + QStringLiteral(" overlaps ") + controls[j]->objectName()));
            }
        }
    }

    void textStaysInAReadableCentredColumn_data() { addSizedPageRows(); }
    void textStaysInAReadableCentredColumn()
    {
        QFETCH(QString, page);
        QFETCH(QSize, size);
        QFETCH(QPalette, desktop);
        look_testing::useDesktop(desktop);
        platform::Page* shown = showPage(pageNamed(page), size);
        auto* area = shown->findChild<QScrollArea*>();
        QVERIFY(area != nullptr);
        QWidget* column = area->widget();
        QVERIFY(column != nullptr);
        // The viewport is measured instead of the window because a vertical scroll bar takes some
        // of the width, and the column can be centred only in what is left.
        const int viewport = area->viewport()->width();
        QCOMPARE_LE(column->width(), 760);
        // The column is exactly as wide as the viewport up to the limit of 760. A viewport of 1280
        // gives 760, and one of 480 gives 480, so a column that stays narrower than its room fails
        // too.
        QVERIFY2(column->width() == std::min(viewport, 760), "the column uses the room it has");
        const int left = column->x();
        const int right = viewport - column->x() - column->width();
        // An odd remainder cannot be split evenly, hence the tolerance of one pixel. In a viewport
        // of 1263 a column of 760 leaves 503, which is 251 on the left and 252 on the right.
        QVERIFY2(std::abs(left - right) <= 1, qPrintable(QStringLiteral("the column is not centred: %1 left, %2 right").arg(left).arg(right)));
    }

    // First proves that the two buttons share a row in a wide window, so that the later check
    // shows a real change and not a layout that was stacked from the start.
    void menuButtonsStackWhenTheWindowIsTooNarrowForOneRow()
    {
        platform::Page* page = showPage(pageNamed("MainMenu"), QSize(1000, 700));
        auto* newFile = page->findChild<platform::Button*>(QStringLiteral("NewFile1"));
        auto* settings = page->findChild<platform::Button*>(QStringLiteral("SettingsButton"));
        QVERIFY(newFile != nullptr);
        QVERIFY(settings != nullptr);
        QVERIFY2(inWindow(newFile).top() == inWindow(settings).top(), "one row when there is room");

        // Wider buttons than any window allows: the row must break rather than push the page wider.
        const QFont font = page->font();
        QFont large = font;
        // The size is scaled from the page's own font, so the buttons outgrow the row whatever the
        // base is: 10 points become 25.
        large.setPointSizeF(font.pointSizeF() * 2.5);
        for (auto* b : page->findChildren<platform::Button*>())
            b->setFont(large);
        window()->resize(480, 600);
        // The new layout may arrive some turns of the event loop after the resize, so the
        // condition is polled. Comparing the top of one button with the bottom of the other
        // demands a separate row, not just a small vertical offset.
        QVERIFY2(waitUntil([&] { return inWindow(settings).top() > inWindow(newFile).bottom(); }),
                 "the buttons did not wrap onto a second row");
        // Wrapping alone is not enough: the button that moved down must also end inside the
        // window.
        QCOMPARE_LE(inWindow(settings).right(), window()->width() - 1);
    }

    // Accessibility and keyboard.
    void everyControlHasANameForScreenReaders_data() { addPageRows(menuPages()); }
    // Walks all descendants, not just the ones controlsOf() returns. The order of the branches
    // matters, because a widget is judged by the first type it matches, and widgets that match
    // none are passed over.
    void everyControlHasANameForScreenReaders()
    {
        QFETCH(QString, page);
        platform::Page* shown = showPage(pageNamed(page));
        for (QWidget* w : shown->findChildren<QWidget*>()) {
            const QString name = w->objectName();
            if (qobject_cast<QAbstractButton*>(w)) {
                // The name is trimmed first, so one made of spaces counts as missing.
                QVERIFY2(!w->accessibleName().trimmed().isEmpty(), qPrintable(name));
            } else if (auto* text = qobject_cast<platform::TextBlock*>(w)) {
                QVERIFY2(!text->text().trimmed().isEmpty(), qPrintable(name + QStringLiteral(" reads as nothing")));
            } else if (auto* label = qobject_cast<QLabel*>(w); label && !label->pixmap().isNull()) {
                QVERIFY2(!w->accessibleName().isEmpty(), "a picture without a name");
            } else if (qobject_cast<QScrollArea*>(w)) {
                QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(name));
            }
        }
    }

    void tabVisitsTheControlsInReadingOrderAndComesBack_data() { addPageRows(menuPages()); }
    // Follows the focus with real Tab presses and compares the object names with the page's
    // tabOrder. That list must not be empty, since its first entry is read to close the circle.
    void tabVisitsTheControlsInReadingOrderAndComesBack()
    {
        QFETCH(QString, page);
        const PageInfo& info = pageNamed(page);
        platform::Page* shown = showPage(info);
        // The walk starts from whatever widget the page gives the focus to, so it has to wait
        // until there is one.
        QVERIFY(waitUntil([&] { return QApplication::focusWidget() != nullptr; }));
        QStringList visited;
        // The loop runs once more than there are entries, to see the focus come back. With the
        // order A, B, C it records A, B, C, A.
        for (size_t i = 0; i <= info.tabOrder.size(); ++i) {
            QWidget* focus = QApplication::focusWidget();
            QVERIFY(focus != nullptr);
            // A Tab that leads out of the page fails at once and names the class that took the
            // focus, which says more than a mismatch of the whole list would.
            QVERIFY2(shown->isAncestorOf(focus), qPrintable(QStringLiteral("focus left the page for ") + QLatin1String(focus->metaObject()->className())));
            visited.append(focus->objectName());
            QTest::keyClick(focus, Qt::Key_Tab);
        }
        QStringList expected;
        for (const char* name : info.tabOrder)
            expected.append(QLatin1String(name));
        // The first name is expected a second time, matching the extra turn of the loop above.
        expected.append(QLatin1String(info.tabOrder.front()));
        QCOMPARE(visited, expected);
    }

    void buttonsThatDoNothingAreNotOfferedAsCommands_data() { addPageRows(menuPages()); }
    void buttonsThatDoNothingAreNotOfferedAsCommands()
    {
        QFETCH(QString, page);
        platform::Page* shown = showPage(pageNamed(page));
        for (auto* button : shown->findChildren<platform::Button*>()) {
            // The role is a dynamic property. A button without one yields an empty string here and
            // is skipped like other commands.
            if (button->property("role").toString() != QLatin1String("inert"))
                continue;
            // Being enabled and being reachable by Tab are refused only together: a disabled
            // button passes, and so does an enabled one that Tab skips.
            QVERIFY2(!(button->isEnabled() && (button->focusPolicy() & Qt::TabFocus)),
                     qPrintable(button->objectName() + QStringLiteral(" can be focused and pressed like a command")));
            // A listener cannot see that the button is drawn as a note, so its accessible name has
            // to say so. The comparison is case-sensitive.
            QVERIFY2(button->accessibleName().contains(QLatin1String("not a button"))
                         || button->accessibleName().contains(QLatin1String("information")),
                     qPrintable(button->accessibleName()));
        }
    }

    void loginPageOffersNoWayToEnterCredentials()
    {
        platform::Page* page = showPage(pageNamed("Login"));
        QVERIFY(page->findChildren<QLineEdit*>().isEmpty());
        QVERIFY(page->findChildren<QTextEdit*>().isEmpty());
        // QPlainTextEdit and QTextEdit do not derive from one another, so each needs its own
        // search.
        QVERIFY(page->findChildren<QPlainTextEdit*>().isEmpty());
        for (auto* button : page->findChildren<QAbstractButton*>()) {
            // Visible text and accessible name are searched together in lower case, so a wording
            // such as "Sign In" is found whether it is shown or only read aloud.
            const QString label = button->text().toLower() + button->accessibleName().toLower();
            QVERIFY2(!(label.contains(QLatin1String("sign in")) || label.contains(QLatin1String("log in"))
                       || label.contains(QLatin1String("login"))),
                     qPrintable(button->text()));
        }
    }

    void shortcutLeadsWhereItsButtonDoes_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        // The expected page is given as its meta-object class name, namespace included, since that
        // is what shownClass() is compared with.
        QTest::addColumn<QString>("expectedClass");
        // Taking the modifiers as Qt::KeyboardModifiers converts a single flag such as
        // Qt::AltModifier to the type of the column. Streamed directly, it would have the type of
        // one flag and not match.
        const auto row = [](const char* name, const char* from, Qt::Key key, Qt::KeyboardModifiers modifiers, const char* expected) {
            QTest::newRow(name) << QString::fromLatin1(from) << key << modifiers << QString::fromLatin1(expected);
        };
        row("LoginEnterSkips", "Login", Qt::Key_Return, Qt::NoModifier, "Orvel_2_5::MainOrv1Menu");
        row("MenuCtrlNNewFile", "MainMenu", Qt::Key_N, Qt::ControlModifier, "Orvel_2_5::TypePage");
        row("MenuCtrlCommaSettings", "MainMenu", Qt::Key_Comma, Qt::ControlModifier, "Orvel_2_5::MainSettings1Menu");
        row("SettingsAltUUpdates", "Settings", Qt::Key_U, Qt::AltModifier, "Orvel_2_5::Update1MenuBase");
        row("SettingsAltAAbout", "Settings", Qt::Key_A, Qt::AltModifier, "Orvel_2_5::AboutOrvel2");
        row("SettingsEscapeMainMenu", "Settings", Qt::Key_Escape, Qt::NoModifier, "Orvel_2_5::MainOrv1Menu");
        row("UpdatesAltAAbout", "Updates", Qt::Key_A, Qt::AltModifier, "Orvel_2_5::AboutOrvel2");
        row("UpdatesEscapeMainMenu", "Updates", Qt::Key_Escape, Qt::NoModifier, "Orvel_2_5::MainOrv1Menu");
        row("AboutAltUUpdates", "About", Qt::Key_U, Qt::AltModifier, "Orvel_2_5::Update1MenuBase");
        row("AboutEscapeMainMenu", "About", Qt::Key_Escape, Qt::NoModifier, "Orvel_2_5::MainOrv1Menu");
    }

    void shortcutLeadsWhereItsButtonDoes()
    {
        QFETCH(QString, from);
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, expectedClass);
        showPage(pageNamed(from));
        // The key goes to the window and not to a button, so the page changes only if the shortcut
        // works without its button having the focus.
        QTest::keyClick(window(), key, modifiers);
        QVERIFY2(waitUntil([&] { return QLatin1String(shownClass()) == expectedClass; }),
                 qPrintable(QStringLiteral("now showing ") + QLatin1String(shownClass())));
    }

    void ctrlOOpensThePickerAndStays()
    {
        showPage(pageNamed("MainMenu"));
        QTest::keyClick(window(), Qt::Key_O, Qt::ControlModifier);
        auto* picker = testing_support::waitForWindow<QFileDialog>(QStringLiteral("FileOpenPicker"));
        QVERIFY2(picker != nullptr, "Ctrl+O showed no picker");
        // Rejecting answers the picker without a file, so the main menu must still be the page
        // shown afterwards.
        picker->reject();
        QVERIFY(waitUntil([&] { return !picker->isVisible(); }));
        QCOMPARE(shownClass(), "Orvel_2_5::MainOrv1Menu");
    }

    void altPOnTheUpdatePageOpensTheProjectPageOnceAndStays()
    {
        testing_support::LaunchCatcher recorder;
        // Links with the https scheme now go to the recorder's open slot instead of a browser. The
        // handler is global to the application, so it has to be taken off again.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder, "open");
        showPage(pageNamed("Updates"));
        QTest::keyClick(window(), Qt::Key_P, Qt::AltModifier);
        // The outcome is kept and checked after the handler is removed, because a failing QVERIFY
        // returns from the test at once and would skip the removal.
        const bool opened = waitUntil([&] { return !recorder.urls.isEmpty(); });
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QVERIFY(opened);
        QCOMPARE(recorder.urls.size(), 1);
        QCOMPARE(recorder.urls.front().scheme(), QLatin1String("https"));
        QCOMPARE(shownClass(), "Orvel_2_5::Update1MenuBase");
    }

    // Contrast, measured on the pixels the pages are drawn with, on a light and on a dark desktop.
    void everyTextReadsAtFourAndAHalfToOne_data() { addPageOnDesktopRows(); }
    // Measures what was really painted, so a wrong colour is caught whether it comes from the
    // palette, a style or the widget's own drawing.
    void everyTextReadsAtFourAndAHalfToOne()
    {
        QFETCH(QString, page);
        QFETCH(QPalette, desktop);
        look_testing::useDesktop(desktop);
        platform::Page* shown = showPage(pageNamed(page));
        const QImage shot = shotOfWindow();
        // Widget rectangles are in logical units and the image is read in pixels. At a ratio of 2
        // the areas below would cover the wrong part of the picture.
        QCOMPARE(shot.devicePixelRatio(), 1.0);
        // Counts the controls measured, so that a page on which none were found fails instead of
        // passing unmeasured.
        int measured = 0;
        for (QWidget* w : controlsOf(shown)) {
            QRect area = inWindow(w);
            double wanted = textContrast;
            if (qobject_cast<platform::Button*>(w)) {
                // Inside the focus ring's room and the border: the label on the button's own fill.
                area.adjust(6, 6, -6, -6);
            } else if (qobject_cast<platform::Image*>(w)) {
                // A picture that acts is no text, but it must show as well as a control's edge.
                area.adjust(3, 3, -3, -3);
                wanted = edgeContrast;
            }
            const double contrast = look_testing::drawnContrast(shot, area);
            QVERIFY2(contrast >= wanted, qPrintable(QStringLiteral("%1 reads at %2").arg(nameOf(w)).arg(contrast)));
            ++measured;
        }
        QCOMPARE_GT(measured, 0);
        // Only a page with a text editor enters this branch. Its viewport is measured instead of
        // the whole widget, so that the border cannot pass for readable text.
        if (auto* editor = shown->findChild<QPlainTextEdit*>()) {
            QVERIFY2(editor->toPlainText().isEmpty(), "the placeholder shows only in an empty editor");
            const QRect text(editor->viewport()->mapTo(window(), QPoint(0, 0)), editor->viewport()->size());
            QVERIFY2(look_testing::drawnContrast(shot, text) >= textContrast, "the placeholder text");
        }
    }

    void bordersAndFocusRingsStandOutAtThreeToOne_data() { addPageOnDesktopRows(); }
    // Works in two passes: borders are all read from one picture, then each widget that Tab can
    // reach is focused in turn and compared with a picture of itself without focus.
    void bordersAndFocusRingsStandOutAtThreeToOne()
    {
        QFETCH(QString, page);
        QFETCH(QPalette, desktop);
        look_testing::useDesktop(desktop);
        platform::Page* shown = showPage(pageNamed(page));
        const QColor windowColour = window()->palette().color(QPalette::Window);
        const QImage shot = shotOfWindow();
        for (auto* button : shown->findChildren<platform::Button*>()) {
            const QString role = button->property("role").toString();
            // Notes and the marker of the page shown are read, not pressed: no control border needed.
            if (!button->isVisible() || role == QLatin1String("inert") || role == QLatin1String("current"))
                continue;
            QVERIFY2(edgeContrastOf(shot, button, windowColour) >= edgeContrast, qPrintable(QStringLiteral("the border of ") + nameOf(button)));
        }
        for (auto* text : shown->findChildren<QPlainTextEdit*>())
            QVERIFY2(edgeContrastOf(shot, text, windowColour) >= edgeContrast, "the border of the text area");
        for (auto* line : shown->findChildren<QLineEdit*>()) {
            // A line edit that is hidden is not in the picture, and its position would give the
            // colours of whatever is drawn there instead.
            if (line->isVisible())
                QVERIFY2(edgeContrastOf(shot, line, windowColour) >= edgeContrast, qPrintable(QStringLiteral("the border of ") + nameOf(line)));
        }

        for (QWidget* w : shown->findChildren<QWidget*>()) {
            if (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisible() || !w->isEnabled())
                continue;
            // The focus left by the page or by the previous turn is cleared first. Otherwise the
            // ring could be in both pictures, and the comparison would find no change.
            if (QWidget* focused = QApplication::focusWidget())
                focused->clearFocus();
            const QImage before = shotOfWindow();
            // The reason is the one a Tab press gives, so the widget can draw itself as it does
            // for someone using the keyboard.
            w->setFocus(Qt::TabFocusReason);
            QVERIFY(waitUntil([&] { return w->hasFocus(); }));
            const QImage after = shotOfWindow();
            // The ring: what focus changed along the left edge, each pixel against the window.
            double ring = 1;
            for (int x = 0; x < 5; ++x) {
                const QPoint at = w->mapTo(window(), QPoint(x, w->height() / 2));
                // Only pixels that changed with the focus count. A border with a ratio of 5 that
                // looks the same in both pictures adds nothing, the ring stays at 1 and the check
                // fails.
                if (before.pixel(at) != after.pixel(at))
                    ring = std::max(ring, platform::Contrast::ratio(after.pixelColor(at), windowColour));
            }
            QVERIFY2(ring >= edgeContrast, qPrintable(QStringLiteral("the focus ring of ") + nameOf(w)));
        }
    }

    // The look of the editor's find bar and of the question before closing over changes.
    void theFindBarsCheckBoxesStandOut_data() { addDesktopRows(); }
    // Reads the boxes, their labels and the tick from a single picture, with one box checked and
    // the others left as they were opened.
    void theFindBarsCheckBoxesStandOut()
    {
        QFETCH(QPalette, desktop);
        look_testing::useDesktop(desktop);
        auto* editor = qobject_cast<Orvel_2_5::TypePage*>(showPage(pageNamed("Editor")));
        QVERIFY(editor != nullptr);
        editor->findBar()->open(true);
        const QColor windowColour = window()->palette().color(QPalette::Window);
        const QList<QCheckBox*> boxes = editor->findBar()->findChildren<QCheckBox*>();
        QCOMPARE(boxes.size(), 3);
        // Checking the first box puts the checked look into the picture and gives the last check
        // of this test a tick to measure.
        boxes.front()->setChecked(true);
        QImage shot = shotOfWindow();
        for (QCheckBox* box : boxes) {
            QStyleOptionButton option;
            option.initFrom(box);
            // The style knows where inside the widget it draws the indicator. Its answer is
            // relative to the check box and is moved to window coordinates to fit the picture.
            const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box)
                                        .translated(box->mapTo(window(), QPoint(0, 0)));
            // The box's edge against the window, checked or not.
            double edge = 1;
            // The scan crosses the whole indicator at its middle height, so the strongest pixel
            // may belong to the edge, the fill or the tick.
            for (int x = indicator.left(); x <= indicator.right(); ++x)
                edge = std::max(edge, platform::Contrast::ratio(shot.pixelColor(x, indicator.center().y()), windowColour));
            QVERIFY2(edge >= edgeContrast, qPrintable(QStringLiteral("the box of %1 stands out at %2").arg(box->text()).arg(edge)));
            const QRect label = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box)
                                    .translated(box->mapTo(window(), QPoint(0, 0)));
            const double text = look_testing::drawnContrast(shot, label);
            QVERIFY2(text >= textContrast, qPrintable(QStringLiteral("%1 reads at %2").arg(box->text()).arg(text)));
        }
        // A checked box's tick reads on its fill.
        QStyleOptionButton option;
        option.initFrom(boxes.front());
        // The indicator is shrunk by three pixels on each side, which leaves the edge out: one of
        // 18 by 18 is measured over 12 by 12, where the tick stands against its fill.
        const QRect ticked = boxes.front()->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, boxes.front())
                                 .translated(boxes.front()->mapTo(window(), QPoint(0, 0)))
                                 .adjusted(3, 3, -3, -3);
        QVERIFY(look_testing::drawnContrast(shot, ticked) >= edgeContrast);
        editor->findBar()->close();
    }

    void theCloseQuestionsAnswersAreOfOneSize_data() { addDesktopRows(); }
    // Leaves a changed document behind on purpose, so that ConfirmLeaveAsync() asks its question,
    // then measures the dialog while the answer is still awaited.
    void theCloseQuestionsAnswersAreOfOneSize()
    {
        QFETCH(QPalette, desktop);
        look_testing::useDesktop(desktop);
        auto* editor = qobject_cast<Orvel_2_5::TypePage*>(showPage(pageNamed("Editor")));
        QVERIFY(editor != nullptr);
        auto* text = editor->findChild<QPlainTextEdit*>();
        text->insertPlainText(QStringLiteral("changed"));
        QVERIFY(editor->isDocumentModified());
        // The coroutine waits for the answer while the test goes on. The task is kept so that its
        // result can be collected after the click below.
        QCoro::Task<bool> asking = editor->ConfirmLeaveAsync();
        QDialog* dialog = testing_support::waitForWindow<QDialog>(QStringLiteral("ContentDialog"));
        QVERIFY(dialog != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QList<QPushButton*> answers;
        // The order of the names fixes the places in the list: index 2 is CloseButton, which is
        // read and clicked further down.
        for (const char* name : { "PrimaryButton", "SecondaryButton", "CloseButton" }) {
            auto* answer = dialog->findChild<QPushButton*>(QLatin1String(name));
            QVERIFY2(answer != nullptr, name);
            answers.append(answer);
        }
        QCOMPARE(answers.at(2)->text(), QCoreApplication::translate("TypePage", "Cancel"));
        QApplication::processEvents();
        const QImage shot = dialog->grab().toImage();
        const QColor dialogColour = dialog->palette().color(QPalette::Window);
        for (QPushButton* answer : answers) {
            QVERIFY2(answer->font().pointSizeF() == answers.front()->font().pointSizeF(),
                     qPrintable(answer->text() + QStringLiteral(" is drawn in another size")));
            QCOMPARE(answer->height(), answers.front()->height());
            QRect label(answer->mapTo(dialog, QPoint(0, 0)), answer->size());
            QVERIFY2(look_testing::drawnContrast(shot, label.adjusted(6, 6, -6, -6)) >= textContrast, qPrintable(answer->text()));
            // The same scan as edgeContrastOf(), written out because that helper maps to the main
            // window, while this picture and these positions belong to the dialog.
            double edge = 1;
            for (int x = 0; x < 6; ++x)
                edge = std::max(edge, platform::Contrast::ratio(shot.pixelColor(label.left() + x, label.center().y()), dialogColour));
            QVERIFY2(edge >= edgeContrast, qPrintable(QStringLiteral("the border of ") + answer->text()));
        }
        answers.at(2)->click();
        // Cancel has to yield false, meaning that the editor is not left. Running the task here
        // also lets the coroutine finish before the test ends.
        QVERIFY(!testing_support::runTask(std::move(asking)));
        // Takes back the mark set by the inserted text, so that no unsaved change is left for what
        // follows.
        text->document()->setModified(false);
    }

    void settingsStaysOnTheRowOfTheOtherCommandsWithALargerDesktopFont()
    {
        const QFont normal = QApplication::font();
        QFont larger = normal;
        larger.setPointSizeF(normal.pointSizeF() * 1.3);
        // The font belongs to the whole application. The theme is applied again after each change
        // of it, here and when the normal font is put back.
        QApplication::setFont(larger);
        platform::Theme::apply(*qApp);
        platform::Page* page = showPage(pageNamed("MainMenu"), QSize(1100, 700));
        auto* newFile = page->findChild<platform::Button*>(QStringLiteral("NewFile1"));
        auto* settings = page->findChild<platform::Button*>(QStringLiteral("SettingsButton"));
        // The result is stored first, so that font and theme are restored even when the check
        // below fails and ends the test.
        const bool oneRow = waitUntil([&] { return inWindow(newFile).top() == inWindow(settings).top(); });
        QApplication::setFont(normal);
        platform::Theme::apply(*qApp);
        QVERIFY2(oneRow, "Settings went to a line of its own with room to spare");
    }

private:
    // Rows of a light and a dark desktop.
    static void addDesktopRows()
    {
        QTest::addColumn<QPalette>("desktop");
        for (const look_testing::Desktop& desktop : look_testing::desktops())
            QTest::addRow("%s", desktop.name) << desktop.palette();
    }

    // Rows of every page, the editor's too, on each desktop.
    static void addPageOnDesktopRows()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QPalette>("desktop");
        for (const look_testing::Desktop& desktop : look_testing::desktops()) {
            // Takes allPages() where addSizedPageRows() takes menuPages(), and leaves the size
            // out, so these tests show each page through showPage() without giving one.
            for (const PageInfo& p : allPages())
                QTest::addRow("%s%s", p.name, desktop.name) << QString::fromLatin1(p.name) << desktop.palette();
        }
    }
};

ORVEL_TEST_MAIN(PageLookTest)

#include "tst_page_look.moc"
