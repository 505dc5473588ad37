// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/LaunchedApp.h"
#include "support/QtTestMain.h"
#include "support/TestSupport.h"
#include "ShownPages.h"

#include "platform/controls/Button.h"
#include "platform/shell/Page.h"
#include "platform/controls/TextBlock.h"
#include "platform/shell/Window.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <QPlainTextEdit>

#include <algorithm>
#include <vector>

using namespace shown_pages;
using testing_support::waitUntil;

namespace {

// The interface belongs to Qt's accessibility cache, so callers must not delete it. It can be
// null, which is why the tests check it before use.
QAccessibleInterface* accessible(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// The controls Tab can reach, in the order a person reads the screen: row by row from the top
// (controls whose heights overlap share a row), left to right within a row.
std::vector<QWidget*> tabStopsInScreenOrder(platform::Page* page)
{
    std::vector<QWidget*> stops;
    for (QWidget* w : page->findChildren<QWidget*>()) {
        // The bit test accepts strong and wheel focus too, since both include Tab focus, and
        // leaves out controls that take focus by click only. isVisible also needs every parent to
        // be shown.
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled())
            stops.push_back(w);
    }
    // Sorted by top edge first, so the grouping below needs to compare each control only with the
    // bottom of the row being filled.
    std::sort(stops.begin(), stops.end(), [](QWidget* a, QWidget* b) { return inWindow(a).top() < inWindow(b).top(); });
    std::vector<std::vector<QWidget*>> rows;
    int rowBottom = -1;
    for (QWidget* w : stops) {
        // A control opens a new row only when it starts below everything in the current one. With
        // heights 10 to 40, 30 to 60 and 50 to 70, the second joins the first and moves the bottom
        // to 60, so the third joins as well. One starting at 75 would open the next row.
        if (rows.empty() || inWindow(w).top() > rowBottom) {
            rows.emplace_back();
            rowBottom = inWindow(w).bottom();
        }
        rows.back().push_back(w);
        rowBottom = std::max(rowBottom, inWindow(w).bottom());
    }
    std::vector<QWidget*> ordered;
    for (auto& row : rows) {
        std::sort(row.begin(), row.end(), [](QWidget* a, QWidget* b) { return inWindow(a).left() < inWindow(b).left(); });
        ordered.insert(ordered.end(), row.begin(), row.end());
    }
    return ordered;
}

// Comparing names instead of pointers lets a failed comparison print which control is out of
// place.
QStringList namesOf(const std::vector<QWidget*>& widgets)
{
    QStringList names;
    for (QWidget* w : widgets)
        names.append(w->objectName());
    return names;
}

} // namespace

// Checks the pages as the keyboard and a screen reader meet them, in one launched program whose
// window is shared by all the tests. Each test therefore begins with showPage and then reads
// focus, roles and names from the live widgets or from their accessible interfaces. Most tests run
// once per page through addPageRows.
class PageAccessibilityTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { testing_support::launchApp(); }

    void tabFollowsTheScreenLeftToRightAndTopToBottom_data() { addPageRows(allPages()); }
    // Walks the page with real Tab presses from its first stop and compares the path with the
    // order worked out from the positions on screen.
    void tabFollowsTheScreenLeftToRightAndTopToBottom()
    {
        QFETCH(QString, page);
        platform::Page* shown = showPage(pageNamed(page));
        const std::vector<QWidget*> screen = tabStopsInScreenOrder(shown);
        QVERIFY(!screen.empty());
        screen.front()->setFocus(Qt::TabFocusReason);
        // Focus may arrive only after the event loop has run, and keys sent before that would
        // start the round from the wrong place.
        QVERIFY(waitUntil([&] { return screen.front()->hasFocus(); }));
        // The loop may collect one control more than expected: with four stops it can reach five
        // entries when focus does not come back to the first. The lists then differ in length and
        // the test fails instead of running on.
        std::vector<QWidget*> visited { screen.front() };
        // Round once; a text area keeps Tab for itself, so the round ends there.
        while (visited.size() <= screen.size() && !qobject_cast<QPlainTextEdit*>(visited.back())) {
            QTest::keyClick(visited.back(), Qt::Key_Tab);
            QWidget* focus = QApplication::focusWidget();
            QVERIFY(focus != nullptr);
            // Back at the start, the round is complete, and the first control is not entered a
            // second time.
            if (focus == screen.front())
                break;
            visited.push_back(focus);
        }
        QCOMPARE(namesOf(visited), namesOf(screen));
    }

    void theWindowSaysWhichPageItShows_data() { addPageRows(allPages()); }
    void theWindowSaysWhichPageItShows()
    {
        QFETCH(QString, page);
        const PageInfo& info = pageNamed(page);
        showPage(info);
        QAccessibleInterface* shown = accessible(window());
        QVERIFY(shown != nullptr);
        QCOMPARE(shown->role(), QAccessible::Window);
        // Read as UTF-8 because a window name can hold a dash outside ASCII, as the editor's does.
        const QString name = QString::fromUtf8(info.windowName);
        QCOMPARE(shown->text(QAccessible::Name), name);
        // The title bar ends the name: the program's alone, or the editor's document before it.
        QVERIFY2(name.endsWith(window()->windowTitle()), qPrintable(window()->windowTitle()));
        QVERIFY(window()->windowTitle().endsWith(QStringLiteral("Orvel 2.5")));
    }

    void titlesAndHeadingsReadAsHeadingsAndNothingElseDoes_data() { addPageRows(allPages()); }
    // The role property of a text block decides what it should be, and the accessible role must
    // agree in both directions: a title or heading that reads as plain text fails, and so does a
    // plain block that reads as a heading.
    void titlesAndHeadingsReadAsHeadingsAndNothingElseDoes()
    {
        QFETCH(QString, page);
        const PageInfo& info = pageNamed(page);
        platform::Page* shown = showPage(info);
        int headings = 0;
        for (auto* text : shown->findChildren<platform::TextBlock*>()) {
            // A block without the property gives an empty string and so counts as no heading.
            const QString role = text->property("role").toString();
            const bool heading = role == QLatin1String("title") || role == QLatin1String("heading");
            QAccessibleInterface* seen = accessible(text);
            QVERIFY(seen != nullptr);
            QVERIFY2((seen->role() == QAccessible::Heading) == heading, qPrintable(text->objectName()));
            if (heading) {
                QCOMPARE(seen->text(QAccessible::Name), text->text());
                ++headings;
            }
        }
        // The editor is all text and commands; every other page opens with its title.
        if (info.type != &Orvel_2_5::PageTypes::TypePage)
            QVERIFY2(headings > 0, "a screen reader finds no heading on the page");
    }

    void onlyNotesReadAsStaticTextAndCommandsStayButtons_data() { addPageRows(allPages()); }
    // A button whose role property is "inert" must read as static text. Every other button must
    // read as a button, which the second check adds, because not being static text would still
    // allow some other role.
    void onlyNotesReadAsStaticTextAndCommandsStayButtons()
    {
        QFETCH(QString, page);
        platform::Page* shown = showPage(pageNamed(page));
        for (auto* button : shown->findChildren<platform::Button*>()) {
            QAccessibleInterface* seen = accessible(button);
            QVERIFY(seen != nullptr);
            const bool note = button->property("role").toString() == QLatin1String("inert");
            QVERIFY2((seen->role() == QAccessible::StaticText) == note, qPrintable(button->objectName()));
            if (!note)
                QVERIFY2(seen->role() == QAccessible::Button, qPrintable(button->objectName()));
        }
    }

    // The third column is the text shown on the button, and the accessible name has to begin with
    // it.
    void noticesAreStaticTextThatTakesNoFocusAndOffersNothingToPress_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("text");
        QTest::newRow("Login") << QStringLiteral("Login") << QStringLiteral("button_Copy") << QStringLiteral("No account needed");
        QTest::newRow("Updates") << QStringLiteral("Updates") << QStringLiteral("SettingsButton") << QStringLiteral("No automatic update check");
        QTest::newRow("Editor") << QStringLiteral("Editor") << QStringLiteral("MenuButton") << QStringLiteral("Only the text is saved");
    }

    // Notices are still platform::Button objects, so each trait of a button is checked on its own:
    // focus, role, state, actions and the effect of a click.
    void noticesAreStaticTextThatTakesNoFocusAndOffersNothingToPress()
    {
        QFETCH(QString, page);
        QFETCH(QString, element);
        QFETCH(QString, text);
        platform::Page* shown = showPage(pageNamed(page));
        auto* notice = shown->findChild<platform::Button*>(element);
        QVERIFY(notice != nullptr);
        QVERIFY(notice->isVisible());
        QCOMPARE(notice->text(), text);
        QCOMPARE(notice->focusPolicy(), Qt::NoFocus);
        QAccessibleInterface* seen = accessible(notice);
        QVERIFY(seen != nullptr);
        QCOMPARE(seen->role(), QAccessible::StaticText);
        // Only the beginning is compared, so the accessible name may say more than the visible
        // text.
        QVERIFY2(seen->text(QAccessible::Name).startsWith(text), qPrintable(seen->text(QAccessible::Name)));
        // A notice must be plain text to a screen reader, so it may not be made inert by disabling
        // it.
        QVERIFY2(!seen->state().disabled, "announced as an unavailable control");
        QVERIFY(!seen->state().focusable);
        // The interface must exist but list no actions. It is checked first because the next line
        // calls through it.
        QVERIFY(seen->actionInterface() != nullptr);
        QVERIFY(seen->actionInterface()->actionNames().isEmpty());
        // Pressed with the mouse all the same, it does nothing: the page stays.
        QTest::mouseClick(notice, Qt::LeftButton);
        QCOMPARE(shownClass(), pageNamed(page).className);
    }

    void aboutPagesOwnButtonIsNoTabStop()
    {
        platform::Page* page = showPage(pageNamed("About"));
        auto* own = page->findChild<platform::Button*>(QStringLiteral("AboutButton1"));
        QVERIFY(own != nullptr);
        QVERIFY(own->isVisible());
        // Only Tab focus is ruled out. The same bit test in tabStopsInScreenOrder keeps this
        // button out of the expected round.
        QVERIFY2(!(own->focusPolicy() & Qt::TabFocus), "Tab would stop on a button that does nothing visible");
    }

    // Follows the focus between the text and the bar, then changes the titles of page and window
    // by hand to see how the window's accessible name is put together from them.
    void editorF6LeavesTheTextForTheBarAndTheWindowFollowsARenamedPage()
    {
        platform::Page* page = showPage(pageNamed("Editor"));
        auto* text = page->findChild<QPlainTextEdit*>();
        QVERIFY(text != nullptr);
        // The editor gives the text its focus by itself, and the keys below depend on it being
        // there.
        QVERIFY(waitUntil([&] { return text->hasFocus(); }));
        // Shift+Tab unindents in the text and keeps the focus there; F6 leaves for the bar and back.
        QTest::keyClick(text, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), text);
        QTest::keyClick(text, Qt::Key_F6);
        QVERIFY(QApplication::focusWidget() != nullptr);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("BackButton"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
        QCOMPARE(QApplication::focusWidget(), text);

        QVERIFY2(accessible(window())->text(QAccessible::Name) == QStringLiteral("Untitled \u2014 Orvel 2.5"),
                 "the editor names its document once");

        // With only the program's name in the title bar, the page's title has to be put in front:
        // "notes.py" and "Orvel 2.5" are joined by a dash.
        window()->setWindowTitle(QStringLiteral("Orvel 2.5"));
        page->setWindowTitle(QStringLiteral("notes.py"));
        QCOMPARE(accessible(window())->text(QAccessible::Name), QStringLiteral("notes.py \u2014 Orvel 2.5"));
        // The title bar now begins with the page's title, so the accessible name must stay the
        // same and not start with notes.py twice.
        window()->setWindowTitle(QStringLiteral("notes.py \u2014 Orvel 2.5"));
        QVERIFY2(accessible(window())->text(QAccessible::Name) == QStringLiteral("notes.py \u2014 Orvel 2.5"),
                 "a title that already names the page is not repeated");
        // The window outlives this test, so the made-up document name is taken off its title
        // again.
        window()->setWindowTitle(QStringLiteral("Orvel 2.5"));
    }
};

ORVEL_TEST_MAIN(PageAccessibilityTest)

#include "tst_page_accessibility.moc"
