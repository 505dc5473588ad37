// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/TestApplication.h"
#include "support/QtTestMain.h"

#include "platform/controls/Button.h"
#include "platform/errors/Error.h"
#include "platform/errors/ErrorReporter.h"
#include "platform/shell/Frame.h"
#include "platform/shell/Page.h"
#include "platform/shell/TabView.h"
#include "platform/shell/Window.h"

#include "support/TestSupport.h"

#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace platform;
using platform_testing::TestApplication;

// Navigates a Frame inside the application's window and checks which page is shown, what it was
// told and how long the page left behind lives. init registers an activator for each page type but
// one, puts the frame into the window and activates it. Navigate looks the type up, builds its
// page and raises navigated or NavigationFailed, and the cases read the result from Content and
// the recorded arguments. Pages and content that are replaced must outlive the running handler and
// go once the event loop runs. The declaration here lets a TypeInfo pointer be a column of a test
// table.
Q_DECLARE_METATYPE(const platform::TypeInfo*)

namespace {

// The cases pass and compare the addresses of these constants, so each must stay a single object.
constexpr TypeInfo firstType { "Test.FirstPage" };
constexpr TypeInfo secondType { "Test.SecondPage" };
constexpr TypeInfo thirdType { "Test.ThirdPage" };
// Not registered in init, so navigating to it fails at the lookup.
constexpr TypeInfo unknownType { "Test.NotRegistered" };
constexpr TypeInfo throwingType { "Test.ThrowingPage" };
constexpr TypeInfo notAPageType { "Test.NotAPage" };

// A page that remembers how it was shown and can navigate from inside its own button's handler.
class RecordingPage : public Page {
public:
    RecordingPage()
    {
        // Children of the page: they die with it, so using them after a navigation also shows that
        // the page is still alive.
        button = new Button(this);
        button->setObjectName(QStringLiteral("go"));
        label = new QLabel(this);
        layout()->addWidget(button);
        layout()->addWidget(label);
    }

    Button* button;
    QLabel* label;
    // Counts the calls, so a page told twice of one navigation is noticed.
    int shown = 0;
    NavigationEventArgs lastArgs;

protected:
    void OnNavigatedTo(NavigationEventArgs& e) override
    {
        ++shown;
        // Copied, because e belongs to the navigation that is under way.
        lastArgs = e;
    }
};

// A page whose constructor fails, as one whose markup cannot be loaded does.
class ThrowingPage : public Page {
public:
    ThrowingPage()
    {
        // A child made before the throw: the Page base is destroyed while the exception leaves,
        // and takes the label with it.
        new QLabel(this);
        throw IOError(QStringLiteral("Markup 'ms-appx:///Missing.xaml' not found"));
    }
};

} // namespace

class FrameTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Lets the signal spy store the page that navigated carries and hand it back as a Page
    // pointer.
    void initTestCase() { qRegisterMetaType<platform::Page*>(); }

    void init()
    {
        ErrorReporter::instance().setShowsDialog(false);
        app_ = std::make_unique<TestApplication>();
        // Each call of the activator builds a new page, so no two navigations share one.
        for (Type type : { &firstType, &secondType, &thirdType })
            app_->add(type, [] { return new RecordingPage; });
        app_->add(&throwingType, [] { return new ThrowingPage; });
        // The activator succeeds but gives a plain QObject, so the failure comes after the object
        // was made.
        app_->add(&notAPageType, [] { return new QObject; });
        frame_ = new Frame;
        Window::Current()->Content(frame_);
        // Shows the window, without which no page could pass the isVisible checks.
        Window::Current()->Activate();
    }

    void cleanup()
    {
        app_.reset();
        // Carries out deletions still posted, so that none is left over for the next case.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void navigatePassesItsParameterToThePageShown_data()
    {
        QTest::addColumn<bool>("withParameter");
        QTest::addColumn<QVariant>("parameter");
        QTest::newRow("no parameter") << false << QVariant();
        // Empty text is a valid variant and no parameter an invalid one; both read as an empty
        // string, so validity alone tells them apart.
        QTest::newRow("empty text") << true << QVariant(QString());
        QTest::newRow("text with spaces") << true << QVariant(QStringLiteral("--file a b"));
    }

    void navigatePassesItsParameterToThePageShown()
    {
        QFETCH(bool, withParameter);
        QFETCH(QVariant, parameter);
        QSignalSpy navigated(frame_, &Frame::navigated);

        const bool ok = withParameter ? frame_->Navigate(&firstType, parameter) : frame_->Navigate(&firstType);

        QVERIFY(ok);
        auto* page = dynamic_cast<RecordingPage*>(frame_->Content());
        QVERIFY(page);
        QCOMPARE(page->Frame(), frame_);
        QCOMPARE(page->parentWidget(), frame_);
        QCOMPARE(page->shown, 1);
        QCOMPARE(page->lastArgs.SourcePageType, &firstType);
        QCOMPARE(page->lastArgs.Parameter.isValid(), parameter.isValid());
        if (parameter.isValid()) {
            QCOMPARE(page->lastArgs.Parameter.typeId(), QMetaType::QString);
            QCOMPARE(page->lastArgs.Parameter.toString(), parameter.toString());
        }
        QCOMPARE(navigated.count(), 1);
        QCOMPARE(navigated.at(0).at(0).value<Page*>(), page);
    }

    // The handler that navigates runs on the page being left: it must be able to go on using it.
    void pageLeftIsDestroyedOnlyAfterTheNavigatingHandlerReturned()
    {
        QVERIFY(frame_->Navigate(&firstType));
        // Turns null when the page is destroyed, without keeping it alive.
        QPointer<RecordingPage> first = dynamic_cast<RecordingPage*>(frame_->Content());
        bool aliveAfterNavigate = false;
        first->button->Click += [&](QObject*, RoutedEventArgs&) {
            // A plain pointer taken before navigating, as the this of a page's own handler would
            // be.
            Page* self = first;
            frame_->Navigate(&secondType);
            aliveAfterNavigate = !first.isNull();
            // Touch the page that was left, its children and its own button (ASan watches).
            first->label->setText(QStringLiteral("still here"));
            first->button->setEnabled(false);
            self->setObjectName(QStringLiteral("left"));
        };

        // The click is delivered directly, so the handler has returned by the time this call does.
        QTest::mouseClick(first->button, Qt::LeftButton);

        QVERIFY(aliveAfterNavigate);
        QVERIFY(dynamic_cast<RecordingPage*>(frame_->Content()) != first.data());
        // Waiting runs the event loop, which is where the page left is destroyed.
        QVERIFY(testing_support::waitUntil([&] { return first.isNull(); }));
        QVERIFY(frame_->Content());
    }

    void everyPagePassedThroughInOneHandlerIsDestroyedAfterIt()
    {
        QVERIFY(frame_->Navigate(&firstType));
        QPointer<Page> first = frame_->Content();
        QPointer<Page> second;
        static_cast<RecordingPage*>(first.data())->button->Click += [&](QObject*, RoutedEventArgs&) {
            // This second page is shown and left within one handler; like the first, it must live
            // until the handler ends.
            frame_->Navigate(&secondType);
            second = frame_->Content();
            frame_->Navigate(&thirdType);
            QVERIFY(first && second);
        };

        QTest::mouseClick(static_cast<RecordingPage*>(first.data())->button, Qt::LeftButton);

        QVERIFY(testing_support::waitUntil([&] { return first.isNull() && second.isNull(); }));
        auto* third = dynamic_cast<RecordingPage*>(frame_->Content());
        QVERIFY(third);
        QCOMPARE(third->lastArgs.SourcePageType, &thirdType);
        QVERIFY(third->isVisible());
    }

    void failedNavigationRaisesNavigationFailedAndKeepsThePageShown_data()
    {
        QTest::addColumn<const TypeInfo*>("type");
        QTest::addColumn<QString>("messagePart");
        QTest::newRow("type not in the registry") << &unknownType << QStringLiteral("Test.NotRegistered");
        QTest::newRow("constructor throws") << &throwingType << QStringLiteral("ms-appx:///Missing.xaml");
        QTest::newRow("activator gives no page") << &notAPageType << QStringLiteral("is not a page");
        // The cast gives the null pointer the type of the column.
        QTest::newRow("no type at all") << static_cast<const TypeInfo*>(nullptr) << QStringLiteral("No page type");
    }

    void failedNavigationRaisesNavigationFailedAndKeepsThePageShown()
    {
        QFETCH(const TypeInfo*, type);
        QFETCH(QString, messagePart);
        // Shows a page first, so that there is one to keep when the next navigation fails.
        QVERIFY(frame_->Navigate(&firstType));
        QPointer<Page> shown = frame_->Content();
        int raised = 0;
        NavigationFailedEventArgs seen;
        frame_->NavigationFailed += [&](QObject* sender, NavigationFailedEventArgs& e) {
            ++raised;
            QCOMPARE(sender, frame_);
            seen = e;
            // Marking the failure handled makes Navigate return false; left unmarked, it throws to
            // the caller.
            e.Handled = true;
        };

        QVERIFY(!frame_->Navigate(type));

        QCOMPARE(raised, 1);
        QCOMPARE(seen.SourcePageType, type);
        QVERIFY2(seen.Exception.contains(messagePart), qPrintable(seen.Exception));
        QCOMPARE(frame_->Content(), shown.data());
        // Had the failed navigation scheduled the shown page for deletion, this would destroy it
        // and the next check would catch it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(shown);
        QVERIFY(shown->isVisible());
    }

    void unhandledNavigationFailureIsRaisedToTheCaller()
    {
        int raised = 0;
        frame_->NavigationFailed += [&](QObject*, NavigationFailedEventArgs&) { ++raised; };

        try {
            frame_->Navigate(&throwingType);
            QFAIL("Navigate returned although nobody handled the failure");
        } catch (const Error& e) {
            // The constructor's text does not name the type, so Navigate has to add it and still
            // keep the cause.
            QVERIFY2(e.Message().contains(QStringLiteral("Test.ThrowingPage")), qPrintable(e.Message()));
            QVERIFY2(e.Message().contains(QStringLiteral("Missing.xaml")), qPrintable(e.Message()));
        }
        QCOMPARE(raised, 1);
        QCOMPARE(frame_->Content(), nullptr);
    }

    void errorOfAFailureHandlerReachesTheCallerUnchanged()
    {
        frame_->NavigationFailed += [](QObject*, NavigationFailedEventArgs&) {
            throw Error(QStringLiteral("handler's own error"));
        };
        try {
            frame_->Navigate(&unknownType);
            QFAIL("Navigate returned");
        } catch (const Error& e) {
            // Compared whole: the handler's error replaces the navigation failure, with no type
            // name added.
            QCOMPARE(e.Message(), QStringLiteral("handler's own error"));
        }
    }

    void windowContentReplacedIsDestroyedOnceBackInTheEventLoop()
    {
        Window* window = Window::Current();
        QPointer<QWidget> old = window->Content();
        auto* label = new QLabel(QStringLiteral("not a frame"));

        window->Content(label);

        QCOMPARE(window->Content(), label);
        QCOMPARE(label->window(), window);
        QCOMPARE(window->Tabs()->currentContent(), label);
        // Replaced content is hidden at once but still exists here; the wait below lets it go.
        QVERIFY(old);
        QVERIFY(!old->isVisible());
        QVERIFY(testing_support::waitUntil([&] { return old.isNull(); }));
        QVERIFY(window->isActivated());
    }

private:
    std::unique_ptr<TestApplication> app_;
    // Owned by the window from init on, and set anew for each case.
    Frame* frame_ = nullptr;
};

ORVEL_TEST_MAIN(FrameTest)
#include "tst_frame.moc"
