// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/App.h"
#include "app/XamlTypeInfoProvider.h"

#include "pages/AboutOrvel2.h"
#include "pages/Login.h"
#include "pages/MainOrv1Menu.h"
#include "pages/MainSettings1Menu.h"
#include "editor/TypePage.h"
#include "pages/Update1MenuBase.h"
#include "pages/types/PageTypes.h"

#include "platform/errors/ErrorReporter.h"
#include "platform/shell/Frame.h"
#include "platform/shell/Page.h"

#include "support/QtTestMain.h"

#include <QTest>

#include <memory>

using namespace Orvel_2_5;
using Orvel_Code_2_5_XamlTypeInfo::XamlTypeInfoProvider;

// Checks the registry that turns a type name or a TypeInfo pointer into one shared IXamlType
// entry, first on a provider alone and then through App. The data functions supply the rows and
// each test builds a new provider, so no entry found in one row can help the next. Most checks
// compare pointers, since an entry must be the same object whichever lookup reached it first. The
// declaration here lets QtTest carry TypeInfo pointers in a data column.
Q_DECLARE_METATYPE(const platform::TypeInfo*)

class RegistryTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { platform::ErrorReporter::instance().setShowsDialog(false); }

    // The last column decides what the test expects: true for a page that is local, constructible
    // and based on Page, false for a platform type that is none of these.
    void theEightRowsAreKnownByNameAndByType_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<const platform::TypeInfo*>("type");
        QTest::addColumn<bool>("applicationPage");
        // The names are spelled "Orvel_2._5", with a dot that the C++ namespace Orvel_2_5 lacks.
        // Lookup is exact, so the two spellings are not interchangeable.
        QTest::newRow("0 about") << QStringLiteral("Orvel_2._5.AboutOrvel2") << &PageTypes::AboutOrvel2 << true;
        QTest::newRow("1 page") << QStringLiteral("Windows.UI.Xaml.Controls.Page") << platform::typeOf<platform::Page>() << false;
        QTest::newRow("2 user control") << QStringLiteral("Windows.UI.Xaml.Controls.UserControl") << &platform::userControlType << false;
        QTest::newRow("3 main menu") << QStringLiteral("Orvel_2._5.MainOrv1Menu") << &PageTypes::MainOrv1Menu << true;
        QTest::newRow("4 login") << QStringLiteral("Orvel_2._5.Login") << &PageTypes::Login << true;
        QTest::newRow("5 settings") << QStringLiteral("Orvel_2._5.MainSettings1Menu") << &PageTypes::MainSettings1Menu << true;
        QTest::newRow("6 editor") << QStringLiteral("Orvel_2._5.TypePage") << &PageTypes::TypePage << true;
        QTest::newRow("7 update") << QStringLiteral("Orvel_2._5.Update1MenuBase") << &PageTypes::Update1MenuBase << true;
    }

    void theEightRowsAreKnownByNameAndByType()
    {
        QFETCH(QString, name);
        QFETCH(const platform::TypeInfo*, type);
        QFETCH(bool, applicationPage);
        // Both orders of first lookup must give one entry.
        for (bool nameFirst : { true, false }) {
            // Made anew for each order: with a shared provider, the second round would find the
            // entries of the first and prove nothing about its own order.
            XamlTypeInfoProvider provider;
            platform::IXamlType* byName = nullptr;
            platform::IXamlType* byType = nullptr;
            if (nameFirst) {
                byName = provider.GetXamlTypeByName(name);
                byType = provider.GetXamlTypeByType(type);
            } else {
                byType = provider.GetXamlTypeByType(type);
                byName = provider.GetXamlTypeByName(name);
            }
            QVERIFY(byName);
            QCOMPARE(byType, byName);
            // Asking again must return the same entry, not an equal copy, because callers may
            // compare entries by pointer.
            QCOMPARE(provider.GetXamlTypeByName(name), byName);
            QCOMPARE(byName->FullName(), name);
            QCOMPARE(byName->UnderlyingType(), type);
            QCOMPARE(byName->IsLocalType(), applicationPage);
            QCOMPARE(byName->IsConstructible(), applicationPage);
            if (applicationPage) {
                // The base is looked up in the same provider, so this also shows that a page's
                // base is the registry's own Page entry. For the login row, BaseType() is the very
                // pointer that the Page name returns.
                QCOMPARE(byName->BaseType(), provider.GetXamlTypeByName(QStringLiteral("Windows.UI.Xaml.Controls.Page")));
            } else {
                // Page and UserControl end the chain here: they report no base, and trying to
                // create one throws instead of returning null.
                QCOMPARE(byName->BaseType(), nullptr);
                QVERIFY_THROWS_EXCEPTION(platform::Error, byName->ActivateInstance());
            }
        }
    }

    // Pairs each registry name with the class name that Qt's meta-object reports, which includes
    // the C++ namespace. A row wired to the wrong page would still create a Page, and only this
    // column would tell.
    void pageRowsCreateTheirPage_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("className");
        QTest::newRow("about") << QStringLiteral("Orvel_2._5.AboutOrvel2") << QStringLiteral("Orvel_2_5::AboutOrvel2");
        QTest::newRow("main menu") << QStringLiteral("Orvel_2._5.MainOrv1Menu") << QStringLiteral("Orvel_2_5::MainOrv1Menu");
        QTest::newRow("login") << QStringLiteral("Orvel_2._5.Login") << QStringLiteral("Orvel_2_5::Login");
        QTest::newRow("settings") << QStringLiteral("Orvel_2._5.MainSettings1Menu") << QStringLiteral("Orvel_2_5::MainSettings1Menu");
        QTest::newRow("update") << QStringLiteral("Orvel_2._5.Update1MenuBase") << QStringLiteral("Orvel_2_5::Update1MenuBase");
        QTest::newRow("editor") << QStringLiteral("Orvel_2._5.TypePage") << QStringLiteral("Orvel_2_5::TypePage");
    }

    void pageRowsCreateTheirPage()
    {
        QFETCH(QString, name);
        QFETCH(QString, className);
        XamlTypeInfoProvider provider;
        // The caller owns the new object, so it goes straight into a unique_ptr. Being declared
        // after the provider, it is also destroyed before it.
        std::unique_ptr<QObject> page(provider.GetXamlTypeByName(name)->ActivateInstance());
        QVERIFY(page);
        QCOMPARE(QLatin1String(page->metaObject()->className()), className);
        QVERIFY(qobject_cast<platform::Page*>(page.get()));
        // Having children right after creation shows that the page builds its content without
        // being navigated to.
        QVERIFY(!page->children().isEmpty());
    }

    // Near misses of real names: matching ignores neither case nor surrounding spaces, and a short
    // name is not completed. Frame is a platform type with a TypeInfo, yet has no row.
    void namesOutsideTheTableFindNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("null") << QString();
        QTest::newRow("empty") << QStringLiteral("");
        QTest::newRow("unknown") << QStringLiteral("Orvel_2._5.SplashPage");
        QTest::newRow("other case") << QStringLiteral("orvel_2._5.login");
        QTest::newRow("C++ namespace spelling") << QStringLiteral("Orvel_2_5.Login");
        QTest::newRow("short name") << QStringLiteral("Login");
        QTest::newRow("leading space") << QStringLiteral(" Orvel_2._5.Login");
        QTest::newRow("trailing space") << QStringLiteral("Orvel_2._5.Login ");
        QTest::newRow("platform type not in the table") << QStringLiteral("Windows.UI.Xaml.Controls.Frame");
    }

    void namesOutsideTheTableFindNothing()
    {
        QFETCH(QString, name);
        XamlTypeInfoProvider provider;
        QCOMPARE(provider.GetXamlTypeByName(name), nullptr);
        // A miss caches nothing that a later exact lookup would trip over.
        QVERIFY(provider.GetXamlTypeByName(QStringLiteral("Orvel_2._5.Login")));
        // Asked again after a hit, to show that entries already made don't turn a near miss such
        // as "Login" into a match.
        QCOMPARE(provider.GetXamlTypeByName(name), nullptr);
    }

    void typesOutsideTheTableFindNothing()
    {
        // Static, so it has one fixed address of its own; its text equals the login's name while
        // its address differs from PageTypes::Login.
        static constexpr platform::TypeInfo lookalike { "Orvel_2._5.Login" };
        XamlTypeInfoProvider provider;
        QCOMPARE(provider.GetXamlTypeByType(nullptr), nullptr);
        QCOMPARE(provider.GetXamlTypeByType(platform::typeOf<platform::Frame>()), nullptr);
        // Types are matched by identity: the same name in another TypeInfo is another type.
        QCOMPARE(provider.GetXamlTypeByType(&lookalike), nullptr);
    }

    void noMemberIsEverFound_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << QString();
        QTest::newRow("a field") << QStringLiteral("Orvel_2._5.Login.SkipButtonLogin");
        QTest::newRow("a platform member") << QStringLiteral("Windows.UI.Xaml.Controls.Page.Frame");
    }

    void noMemberIsEverFound()
    {
        QFETCH(QString, name);
        XamlTypeInfoProvider provider;
        // The type is looked up first, so that its entry exists when a member of it is asked for;
        // the member is still not found.
        provider.GetXamlTypeByName(QStringLiteral("Orvel_2._5.Login"));
        QCOMPARE(provider.GetMemberByLongName(name), nullptr);
    }

    // App has one GetXamlType for types and one for names. Both must end in the same registry, or
    // the pointers below would differ.
    void applicationAnswersBothLookupsFromOneRegistry()
    {
        App app;
        platform::IXamlType* byType = app.GetXamlType(&PageTypes::MainSettings1Menu);
        QVERIFY(byType);
        QCOMPARE(app.GetXamlType(QStringLiteral("Orvel_2._5.MainSettings1Menu")), byType);
        QCOMPARE(app.GetXamlType(QString()), nullptr);
        // The cast picks the overload that takes a type; the line before covers a null name.
        QCOMPARE(app.GetXamlType(static_cast<platform::Type>(nullptr)), nullptr);
        QVERIFY(app.GetXmlnsDefinitions().empty());
        app.InitializeComponent();
        // InitializeComponent must leave the registry in place: the entry fetched before the call
        // is still the one returned after it, so pointers held by callers stay good.
        QCOMPARE(app.GetXamlType(&PageTypes::MainSettings1Menu), byType);
    }
};

ORVEL_TEST_MAIN(RegistryTest)
#include "tst_registry.moc"
