// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/PageTestSupport.h"
#include "support/QtTestMain.h"

#include "platform/controls/TextBlock.h"

#include "support/TestSupport.h"

#include <QLayout>
#include <QPointer>

using namespace Orvel_2_5;
using app_testing::navigations;
using testing_support::LaunchCatcher;
using pages_testing::PagesFixture;

namespace {

// Marks rows whose click must not navigate. It shares the column with full type names, so it must
// differ from all of them.
const QString stays = QStringLiteral("stays");

// Every descendant of the page, so that a second load would show in the count.
qsizetype descendants(const QObject* page)
{
    return page->findChildren<QObject*>().size();
}

// Calls InitializeComponent on the page's concrete class. QFAIL marks the running test as failed
// but returns only from this helper, not from the test that called it.
void initializeAgain(platform::Page* page)
{
    if (auto* p = qobject_cast<Login*>(page))
        p->InitializeComponent();
    else if (auto* p = qobject_cast<MainOrv1Menu*>(page))
        p->InitializeComponent();
    else if (auto* p = qobject_cast<MainSettings1Menu*>(page))
        p->InitializeComponent();
    else if (auto* p = qobject_cast<Update1MenuBase*>(page))
        p->InitializeComponent();
    else if (auto* p = qobject_cast<AboutOrvel2*>(page))
        p->InitializeComponent();
    else
        QFAIL("not a menu page");
}

} // namespace

// Shows one page per test row, acts on a control the way a user would, and reads the result from
// navigations(), the fixture's current page and its count of reported errors. The fixture is built
// anew in each test function, while browser_ serves the whole run and takes the https links that
// would otherwise leave the program.
class NavigationTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt looks up the handler by the slot name "open" on browser_, and the registration covers the
    // https scheme only, for the whole process.
    void initTestCase()
    {
        // The update page's link must never reach a real browser from a test.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser_, "open");
    }
    // The handler refers to browser_, which dies with this test object, so it is taken out before
    // that.
    void cleanupTestCase() { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }

    // Controls are found by object name, and the same name leads to different places on different
    // pages: SettingsButton opens the settings from the main menu, does nothing on the update page
    // and opens the update page from the about page. Each row therefore names its page as well.
    void controlsLeadWhereTheGraphSays_data()
    {
        QTest::addColumn<const platform::TypeInfo*>("from");
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("expected");
        QTest::newRow("login: skip -> main menu") << &PageTypes::Login << QStringLiteral("SkipButtonLogin") << QStringLiteral("Orvel_2._5.MainOrv1Menu");
        QTest::newRow("login: button_Copy stays") << &PageTypes::Login << QStringLiteral("button_Copy") << stays;
        QTest::newRow("main menu: new file -> editor") << &PageTypes::MainOrv1Menu << QStringLiteral("NewFile1") << QStringLiteral("Orvel_2._5.TypePage");
        QTest::newRow("main menu: settings -> settings") << &PageTypes::MainOrv1Menu << QStringLiteral("SettingsButton") << QStringLiteral("Orvel_2._5.MainSettings1Menu");
        QTest::newRow("settings: new file -> main menu") << &PageTypes::MainSettings1Menu << QStringLiteral("NewFile1") << QStringLiteral("Orvel_2._5.MainOrv1Menu");
        QTest::newRow("settings: update -> update") << &PageTypes::MainSettings1Menu << QStringLiteral("UpdateButton") << QStringLiteral("Orvel_2._5.Update1MenuBase");
        QTest::newRow("settings: about -> about") << &PageTypes::MainSettings1Menu << QStringLiteral("AboutORVEL") << QStringLiteral("Orvel_2._5.AboutOrvel2");
        QTest::newRow("update: new file -> main menu") << &PageTypes::Update1MenuBase << QStringLiteral("NewFile1") << QStringLiteral("Orvel_2._5.MainOrv1Menu");
        QTest::newRow("update: settings stays") << &PageTypes::Update1MenuBase << QStringLiteral("SettingsButton") << stays;
        QTest::newRow("update: about -> about") << &PageTypes::Update1MenuBase << QStringLiteral("AboutORVEL") << QStringLiteral("Orvel_2._5.AboutOrvel2");
        QTest::newRow("update: project link stays") << &PageTypes::Update1MenuBase << QStringLiteral("GithubButton") << stays;
        QTest::newRow("about: new file -> main menu") << &PageTypes::AboutOrvel2 << QStringLiteral("NewFile1") << QStringLiteral("Orvel_2._5.MainOrv1Menu");
        QTest::newRow("about: settings -> update") << &PageTypes::AboutOrvel2 << QStringLiteral("SettingsButton") << QStringLiteral("Orvel_2._5.Update1MenuBase");
        QTest::newRow("about: AboutButton1 stays") << &PageTypes::AboutOrvel2 << QStringLiteral("AboutButton1") << stays;
    }

    // Clicks one control and compares the outcome with the row. The wait after the click has its
    // condition met from the start on every row but GithubButton, where it holds only once
    // browser_ has caught a URL.
    void controlsLeadWhereTheGraphSays()
    {
        QFETCH(const platform::TypeInfo*, from);
        QFETCH(QString, element);
        QFETCH(QString, expected);
        PagesFixture fixture;
        // QPointer turns null when the page is destroyed, which the last check waits for. A plain
        // pointer would be left dangling.
        QPointer<platform::Page> page = fixture.show(from);
        QVERIFY(page);
        auto* button = page->findChild<platform::Button*>(element);
        QVERIFY2(button, qPrintable(element));
        QVERIFY(button->isVisibleTo(page));
        // Taken before the click, so that a dialog or second window opened by the handler shows up
        // as a difference.
        const int topLevels = QApplication::topLevelWidgets().size();

        QTest::mouseClick(button, Qt::LeftButton);
        // Let any waiting handler (the web link) run to its end before looking.
        QVERIFY(testing_support::waitUntil([&] { return expected != stays || element != QLatin1String("GithubButton") || !browser_.urls.isEmpty(); }));

        QCOMPARE(fixture.reported->count(), 0);
        QCOMPARE(QApplication::topLevelWidgets().size(), topLevels);
        // A row that stays ends here: the same page object is still shown and nothing was
        // recorded. The checks below would fail for it, since they read navigations()[0].
        if (expected == stays) {
            QCOMPARE(fixture.page(), page.data());
            QVERIFY(navigations().empty());
            return;
        }
        QCOMPARE(navigations().size(), std::size_t(1));
        // Compared as text with the type's own full name, which is spelled Orvel_2._5 and not like
        // the C++ namespace Orvel_2_5.
        QCOMPARE(navigations()[0].type->FullName(), expected);
        // No control passes a navigation parameter.
        QVERIFY(!navigations()[0].parameter.isValid());
        // Holds whether or not the old page is already destroyed, because page.data() is then null
        // and the new page is not.
        QVERIFY(fixture.page() != page.data());
        QVERIFY(fixture.page()->isVisible());
        // The page left is gone once the event loop has run.
        QVERIFY(testing_support::waitUntil([&] { return page.isNull(); }));
    }

    // Space on the focused skip button must give the same single navigation as the mouse click in
    // the table above.
    void keyboardActivationLeadsTheSameWay()
    {
        PagesFixture fixture;
        platform::Page* page = fixture.show(&PageTypes::Login);
        auto* skip = page->findChild<platform::Button*>(QStringLiteral("SkipButtonLogin"));
        skip->setFocus();
        QTest::keyClick(skip, Qt::Key_Space);
        QCOMPARE(navigations().size(), std::size_t(1));
        QCOMPARE(navigations()[0].type, &PageTypes::MainOrv1Menu);
    }

    // One row per text block, twenty in all, since each block is looked up and tried on its own.
    void selectingTextChangesNothing_data()
    {
        QTest::addColumn<const platform::TypeInfo*>("page");
        QTest::addColumn<QString>("block");
        const std::pair<const platform::TypeInfo*, QStringList> blocks[] = {
            { &PageTypes::Login, { QStringLiteral("textBlock"), QStringLiteral("textBlock_Copy"), QStringLiteral("textBlock_Copy1") } },
            { &PageTypes::MainOrv1Menu, { QStringLiteral("Release"), QStringLiteral("News"), QStringLiteral("vide1"), QStringLiteral("textBlock2_Copy") } },
            { &PageTypes::MainSettings1Menu, { QStringLiteral("Release"), QStringLiteral("News"), QStringLiteral("vide1"), QStringLiteral("textBlock2_Copy") } },
            { &PageTypes::Update1MenuBase, { QStringLiteral("textBlock"), QStringLiteral("textBlock1") } },
            { &PageTypes::AboutOrvel2, { QStringLiteral("Release"), QStringLiteral("News"), QStringLiteral("vide1"), QStringLiteral("textBlock2_Copy"), QStringLiteral("vide2"), QStringLiteral("License"), QStringLiteral("textBlock2_Copy1") } },
        };
        for (const auto& [type, names] : blocks) {
            for (const QString& name : names)
                QTest::addRow("%s %s", type->fullName, qPrintable(name)) << type << name;
        }
    }

    // Selects text in three ways and checks that the page, its text and the set of windows stay as
    // they were. The counter on SelectionChanged shows that the gestures did reach the text, as
    // otherwise the test could pass without selecting anything.
    void selectingTextChangesNothing()
    {
        QFETCH(const platform::TypeInfo*, page);
        QFETCH(QString, block);
        PagesFixture fixture;
        QPointer<platform::Page> shown = fixture.show(page);
        auto* text = shown->findChild<platform::TextBlock*>(block);
        QVERIFY2(text, qPrintable(block));
        int selectionChanges = 0;
        text->SelectionChanged += [&](QObject*, platform::RoutedEventArgs&) { ++selectionChanges; };
        const QString before = text->text();
        const int topLevels = QApplication::topLevelWidgets().size();

        QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
        // The point lies near the block's top left corner. Without it, the double click would land
        // in the centre.
        QTest::mouseDClick(text, Qt::LeftButton, {}, QPoint(4, 4));
        QTest::keyClick(text, Qt::Key_End, Qt::ShiftModifier);

        // An empty block has nothing to select, so no event is asked of it.
        if (!before.isEmpty())
            QVERIFY2(selectionChanges > 0, "the selection never changed: the test selected nothing");
        // Runs the deletions still waiting in the event queue. If a handler had replaced the page,
        // shown would now be null and the next comparison would fail.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(fixture.page(), shown.data());
        QVERIFY(navigations().empty());
        QCOMPARE(fixture.reported->count(), 0);
        QCOMPARE(text->text(), before);
        QCOMPARE(QApplication::topLevelWidgets().size(), topLevels);
    }

    // Each button named here is one that navigates when clicked. A button that stays would record
    // nothing and fail the final count of one.
    void secondInitializeComponentLoadsNothing_data()
    {
        QTest::addColumn<const platform::TypeInfo*>("page");
        QTest::addColumn<QString>("button");
        QTest::newRow("login") << &PageTypes::Login << QStringLiteral("SkipButtonLogin");
        QTest::newRow("main menu") << &PageTypes::MainOrv1Menu << QStringLiteral("SettingsButton");
        QTest::newRow("settings") << &PageTypes::MainSettings1Menu << QStringLiteral("UpdateButton");
        QTest::newRow("update") << &PageTypes::Update1MenuBase << QStringLiteral("AboutORVEL");
        QTest::newRow("about") << &PageTypes::AboutOrvel2 << QStringLiteral("SettingsButton");
    }

    void secondInitializeComponentLoadsNothing()
    {
        QFETCH(const platform::TypeInfo*, page);
        QFETCH(QString, button);
        PagesFixture fixture;
        platform::Page* shown = fixture.show(page);
        // Showing the page has already loaded it, so this count covers one full load.
        const qsizetype before = descendants(shown);

        initializeAgain(shown);

        QCOMPARE(descendants(shown), before);
        // A second load would add another button of the same name and give 2.
        QCOMPARE(shown->findChildren<platform::Button*>(button).size(), 1);
        // Connected once: one click, one navigation.
        QTest::mouseClick(shown->findChild<platform::Button*>(button), Qt::LeftButton);
        // A handler attached twice would record two navigations for the one click.
        QCOMPARE(navigations().size(), std::size_t(1));
    }

    // The licence is on the about page, between the toolkit line and the thanks, where a reader
    // of the page looks for it.
    void aboutPageNamesTheLicence()
    {
        PagesFixture fixture;
        platform::Page* shown = fixture.show(&PageTypes::AboutOrvel2);
        auto* licence = shown->findChild<platform::TextBlock*>(QStringLiteral("License"));
        QVERIFY(licence);
        QVERIFY(licence->isVisibleTo(shown));
        QVERIFY2(licence->text().contains(QLatin1String("GNU General Public License, version 3 or later (GPL-3.0-or-later)")),
                 qPrintable(licence->text()));
        // These two blocks mark the places before and after the licence.
        const auto* toolkit = shown->findChild<platform::TextBlock*>(QStringLiteral("vide2"));
        const auto* thanks = shown->findChild<platform::TextBlock*>(QStringLiteral("textBlock2_Copy1"));
        QVERIFY(toolkit && thanks);
        // Positions can be compared only within one layout, so the shared parent is checked first.
        // indexOf returns -1 for a widget the layout does not hold.
        QVERIFY(toolkit->parentWidget() == licence->parentWidget() && thanks->parentWidget() == licence->parentWidget());
        auto* layout = licence->parentWidget()->layout();
        QVERIFY(layout->indexOf(toolkit) < layout->indexOf(licence));
        QVERIFY(layout->indexOf(licence) < layout->indexOf(thanks));
    }

private:
    // Must live from initTestCase to cleanupTestCase, as the URL handler points at it. The URLs it
    // catches are not cleared between rows.
    LaunchCatcher browser_;
};

ORVEL_TEST_MAIN(NavigationTest)
#include "tst_navigation.moc"
