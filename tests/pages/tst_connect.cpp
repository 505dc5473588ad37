// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/PageTestSupport.h"
#include "support/QtTestMain.h"

#include "platform/errors/Error.h"
#include "platform/controls/ScrollViewer.h"
#include "platform/controls/TextBlock.h"

#include <climits>
#include <cstring>
#include <map>
#include <stdexcept>

using namespace Orvel_2_5;
using app_testing::navigations;
using pages_testing::PagesFixture;

namespace {

// Picks the page's concrete class by trying each cast in turn and forwards to that class's
// Connect. A page of another class throws logic_error, so a page added to connectionKinds without
// a branch here fails its rows instead of passing unchecked.
void connectElement(platform::Page* page, int number, QObject* target)
{
    if (auto* p = qobject_cast<Login*>(page))
        p->Connect(number, target);
    else if (auto* p = qobject_cast<MainOrv1Menu*>(page))
        p->Connect(number, target);
    else if (auto* p = qobject_cast<MainSettings1Menu*>(page))
        p->Connect(number, target);
    else if (auto* p = qobject_cast<Update1MenuBase*>(page))
        p->Connect(number, target);
    else if (auto* p = qobject_cast<AboutOrvel2*>(page))
        p->Connect(number, target);
    else
        throw std::logic_error("not a menu page");
}

// The cast is dynamic_cast because the target is an interface beside Page, not a class reached
// through the meta-object. A page without the interface throws, which keeps that case apart from
// the null connector the caller expects.
platform::IComponentConnector* bindingConnector(platform::Page* page)
{
    if (auto* p = dynamic_cast<platform::IComponentConnector2*>(page))
        return p->GetBindingConnector(1, page);
    throw std::logic_error("not a connector");
}

// The kinds of each page's connection numbers, in number order: B button, T text block, S scroll viewer.
const std::pair<const platform::TypeInfo*, const char*> connectionKinds[] = {
    { &PageTypes::Login, "TTTBB" },
    { &PageTypes::MainOrv1Menu, "SBBBTTTTB" },
    { &PageTypes::MainSettings1Menu, "SBBBTTTT" },
    { &PageTypes::Update1MenuBase, "BBTTBB" },
    { &PageTypes::AboutOrvel2, "SBBBTTTTTT" },
};

// Builds an element whose class does not fit the given letter: a text block for B and S, a button
// for T. It has no parent, so the caller's pointer owns it and must outlive the Connect call.
std::unique_ptr<QWidget> wrongKindFor(char kind)
{
    if (kind == 'B')
        return std::make_unique<platform::TextBlock>();
    if (kind == 'T')
        return std::make_unique<platform::Button>();
    return std::make_unique<platform::TextBlock>();
}

} // namespace

// Checks the numbered connections of each page in connectionKinds from three sides: what the
// loaded page carries, what Connect does with a wrong element, and what it does with a number
// outside the list. The position of a letter in the table, counted from 1, is the connection
// number, so a change in a page's numbering must be made there too.
class ConnectTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void markupConnectsEachNumberToItsKind_data()
    {
        QTest::addColumn<const platform::TypeInfo*>("page");
        QTest::addColumn<QString>("kinds");
        for (const auto& [type, kinds] : connectionKinds)
            QTest::newRow(type->fullName) << type << QString::fromLatin1(kinds);
    }

    // The page's markup carries exactly the numbers its connection routine expects, each on an
    // element of the right kind.
    void markupConnectsEachNumberToItsKind()
    {
        QFETCH(const platform::TypeInfo*, page);
        QFETCH(QString, kinds);
        PagesFixture fixture;
        platform::Page* shown = fixture.show(page);
        // Sorted by number, so the check below does not depend on the order in which findChildren
        // walks the page.
        std::map<int, QObject*> numbered;
        for (QObject* element : shown->findChildren<QObject*>()) {
            const QVariant id = element->property("connectionId");
            // Elements without the property give an invalid QVariant and are passed over. A number
            // used twice makes emplace return false and fails here.
            if (id.isValid())
                QVERIFY(numbered.emplace(id.toInt(), element).second);
        }
        // This has to come before the loop: with equal sizes, kinds.at(number - 1) stays in range.
        QCOMPARE(numbered.size(), std::size_t(kinds.size()));
        int number = 1;
        for (const auto& [id, element] : numbered) {
            // Numbers must run from 1 without a gap: 1, 2, 4 fails at the third entry, where 4 is
            // compared with 3.
            QCOMPARE(id, number);
            const QChar kind = kinds.at(number - 1);
            const bool right = kind == QLatin1Char('B') ? element->inherits("platform::Button")
                : kind == QLatin1Char('T')             ? element->inherits("platform::TextBlock")
                                                       : element->inherits("platform::ScrollViewer");
            QVERIFY2(right, qPrintable(QStringLiteral("%1 is a %2").arg(id).arg(QLatin1String(element->metaObject()->className()))));
            ++number;
        }
        QCOMPARE(bindingConnector(shown), nullptr);
    }

    void wrongKindRaisesInvalidCast_data()
    {
        QTest::addColumn<const platform::TypeInfo*>("page");
        QTest::addColumn<int>("number");
        QTest::addColumn<QChar>("kind");
        for (const auto& [type, kinds] : connectionKinds) {
            // Stops at the string's closing zero. For Login's "TTTBB", i = 3 gives the row for
            // number 4 and kind B.
            for (int i = 0; kinds[i]; ++i)
                QTest::addRow("%s %d", type->fullName, i + 1) << type << i + 1 << QChar::fromLatin1(kinds[i]);
        }
    }

    void wrongKindRaisesInvalidCast()
    {
        QFETCH(const platform::TypeInfo*, page);
        QFETCH(int, number);
        QFETCH(QChar, kind);
        PagesFixture fixture;
        platform::Page* shown = fixture.show(page);
        const auto wrong = wrongKindFor(kind.toLatin1());

        // A known number casts its target, and null is refused just like an element of the wrong
        // class.
        QVERIFY_THROWS_EXCEPTION(platform::InvalidCastError, connectElement(shown, number, wrong.get()));
        QVERIFY_THROWS_EXCEPTION(platform::InvalidCastError, connectElement(shown, number, nullptr));
        QCOMPARE(fixture.page(), shown);
    }

    void unknownNumberDoesNothing_data()
    {
        QTest::addColumn<const platform::TypeInfo*>("page");
        QTest::addColumn<int>("number");
        for (const auto& [type, kinds] : connectionKinds) {
            // The first number after the page's last one: "TTTBB" has five letters, so Login is
            // tried with 6.
            const int past = int(std::strlen(kinds)) + 1;
            QTest::addRow("%s 0", type->fullName) << type << 0;
            QTest::addRow("%s -1", type->fullName) << type << -1;
            QTest::addRow("%s %d", type->fullName, past) << type << past;
            QTest::addRow("%s INT_MAX", type->fullName) << type << INT_MAX;
        }
    }

    void unknownNumberDoesNothing()
    {
        QFETCH(const platform::TypeInfo*, page);
        QFETCH(int, number);
        PagesFixture fixture;
        platform::Page* shown = fixture.show(page);
        // The page owns this button, so it must exist before the count is taken or it would look
        // like something Connect added.
        auto* stranger = new platform::Button(shown);
        stranger->show();
        platform::TextBlock notAButton;
        const qsizetype before = shown->findChildren<QObject*>().size();

        // A fitting element, a wrong one and null are all ignored here, though the last two raise
        // an error for a known number.
        connectElement(shown, number, stranger);
        connectElement(shown, number, &notAButton);
        connectElement(shown, number, nullptr);
        // The click would run any handler that Connect had attached to the button.
        QTest::mouseClick(stranger, Qt::LeftButton);

        QCOMPARE(shown->findChildren<QObject*>().size(), before);
        QVERIFY(navigations().empty());
        QCOMPARE(fixture.page(), shown);
        QCOMPARE(fixture.reported->count(), 0);
    }

    // The contrast to the row above: a known number attaches the page's handler to what it is given.
    void knownNumberAttachesTheHandlerToTheElementGiven()
    {
        PagesFixture fixture;
        platform::Page* login = fixture.show(&PageTypes::Login);
        auto* other = new platform::Button(login);
        other->show();
        // Number 5 is the last B in Login's "TTTBB". Its handler opens the main menu even from a
        // button that the markup did not create.
        connectElement(login, 5, other);
        QTest::mouseClick(other, Qt::LeftButton);
        QCOMPARE(navigations().size(), std::size_t(1));
        QCOMPARE(navigations()[0].type, &PageTypes::MainOrv1Menu);
    }
};

ORVEL_TEST_MAIN(ConnectTest)
#include "tst_connect.moc"
