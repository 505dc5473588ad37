// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/Button.h"
#include "platform/errors/Error.h"
#include "platform/errors/ErrorReporter.h"
#include "platform/errors/Event.h"
#include "platform/errors/FireAndForget.h"
#include "platform/errors/Pause.h"
#include "platform/controls/Image.h"
#include "platform/controls/TextBlock.h"

#include "support/QtTestMain.h"
#include "support/TestSupport.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <utility>

#include <unistd.h>

using namespace platform;
using namespace std::chrono_literals;

namespace {

// Checks that an error raised in a handler, in a callable given to dispatch or in a
// fire-and-forget coroutine ends as a report instead of unwinding into Qt. The code under test
// throws on purpose, and a QSignalSpy on the reporter's signal counts the reports and yields the
// message as first argument. The reporter is one instance for the whole process, so its dialog is
// turned off before the first test, and tests that count reports create their own spy to start
// from zero. The coroutines show their progress through bool pointers into the calling test, which
// must therefore outlive them.
enum class Thrown { PlatformError, StdException, NotAnException };

[[noreturn]] void throwOne(Thrown kind)
{
    switch (kind) {
    case Thrown::PlatformError:
        throw IOError(QStringLiteral("The file could not be written: disk full"));
    case Thrown::StdException:
        throw std::runtime_error("vector too long");
    case Thrown::NotAnException:
        throw 42;
    }
    // Reached only for a value that is none of the enumerators. Returning from a [[noreturn]]
    // function is undefined behaviour, so this path has to throw as well.
    throw 0;
}

// Sets its flag when the coroutine frame that holds it is destroyed.
struct FrameGuard {
    bool* destroyed;
    ~FrameGuard() { *destroyed = true; }
};

// Fails in the part that runs after resumption, when the call has long returned and no try block
// around it could catch the error.
FireAndForget throwsAfterWaiting(bool* resumed, bool* destroyed)
{
    // As a local of the coroutine, the guard is destroyed when the body is left, by a throw too,
    // or when a suspended frame is destroyed.
    FrameGuard guard { destroyed };
    co_await Pause(1ms);
    *resumed = true;
    throw Error(QStringLiteral("failed after the wait"));
}

FireAndForget throwsAtOnce(bool* destroyed)
{
    FrameGuard guard { destroyed };
    throw Error(QStringLiteral("failed before any wait"));
    // Never reached, but it makes this function a coroutine. Without a co_ keyword in the body the
    // throw would go straight to the caller and not through the coroutine's promise.
    co_return;
}

FireAndForget finishesAfterWaiting(bool* finished, bool* destroyed)
{
    FrameGuard guard { destroyed };
    co_await Pause(1ms);
    *finished = true;
}

// Pauses for time inside a task, noting when it comes back.
QCoro::Task<qint64> pausedFor(std::chrono::milliseconds time, QStringList* order)
{
    // QCoro tasks start running when called, so the clock covers the time from the call to the
    // resumption. The list behind order has to live until the task is done.
    QElapsedTimer clock;
    clock.start();
    co_await Pause(time);
    order->append(QStringLiteral("resumed"));
    co_return clock.elapsed();
}

// What f writes to standard error (file descriptor 2), which is sent to a temporary file meanwhile.
template <class F>
QByteArray standardErrorOf(F f)
{
    // Redirects the descriptor and not the stderr stream, so output that bypasses stdio is caught
    // too. f has to return normally, because the lines that restore descriptor 2 simply follow the
    // call.
    QTemporaryFile capture;
    if (!capture.open())
        return "(no temporary file)";
    // Text buffered earlier must go to the real standard error, not into the capture.
    std::fflush(stderr);
    // dup2 closes what descriptor 2 refers to, so this second descriptor is the only way back to
    // the original target.
    const int saved = ::dup(2);
    ::dup2(capture.handle(), 2);
    f();
    // Has to come before descriptor 2 is restored; otherwise what f left in the buffer would miss
    // the file.
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    // Descriptor 2 shared its file offset with the capture, so the writes left that offset at the
    // end of the data.
    capture.seek(0);
    return capture.readAll();
}

} // namespace

// Lets the enum travel through QVariant, which addColumn and QFETCH use for the rows of a data
// table.
Q_DECLARE_METATYPE(Thrown)

class DispatchTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ErrorReporter::instance().setShowsDialog(false); }

    void handlerErrorIsReportedAndTheEventLoopKeepsRunning_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<Thrown>("thrown");
        QTest::addColumn<QString>("message");
        const QString diskFull = QStringLiteral("The file could not be written: disk full");
        QTest::newRow("button, platform error") << QStringLiteral("button") << Thrown::PlatformError << diskFull;
        QTest::newRow("button, std exception") << QStringLiteral("button") << Thrown::StdException << QStringLiteral("vector too long");
        // A thrown int carries no text, so the reporter's general message is expected.
        QTest::newRow("button, thrown int") << QStringLiteral("button") << Thrown::NotAnException << QStringLiteral("Unknown error");
        QTest::newRow("image, platform error") << QStringLiteral("image") << Thrown::PlatformError << diskFull;
        QTest::newRow("text block, std exception") << QStringLiteral("text") << Thrown::StdException << QStringLiteral("vector too long");
    }

    // Runs one row: the handler throws while Qt delivers an event, the error must come out as
    // exactly one report with the row's message, and the loop must still work afterwards.
    void handlerErrorIsReportedAndTheEventLoopKeepsRunning()
    {
        QFETCH(QString, control);
        QFETCH(Thrown, thrown);
        QFETCH(QString, message);
        QSignalSpy reported(&ErrorReporter::instance(), &ErrorReporter::reported);
        QWidget window;
        std::function<void()> trigger;
        int calls = 0;
        if (control == QLatin1String("button")) {
            auto* button = new Button(&window);
            button->Click += [&](QObject*, RoutedEventArgs&) { ++calls; throwOne(thrown); };
            // Queued, so the click runs from the event loop, as a user's click would, and not
            // inside this function.
            trigger = [button] { QMetaObject::invokeMethod(button, &QAbstractButton::click, Qt::QueuedConnection); };
        } else if (control == QLatin1String("image")) {
            auto* image = new Image(&window);
            image->Tapped += [&](QObject*, TappedRoutedEventArgs&) { ++calls; throwOne(thrown); };
            trigger = [image] { QMetaObject::invokeMethod(image, &QAbstractButton::click, Qt::QueuedConnection); };
        } else {
            auto* text = new TextBlock(&window);
            text->setText(QStringLiteral("several words to select"));
            text->SelectionChanged += [&](QObject*, RoutedEventArgs&) { ++calls; throwOne(thrown); };
            trigger = [text] {
                // The double click near the left edge selects a word, which is what raises
                // SelectionChanged. With text as the timer's context, nothing fires once the text
                // block is gone.
                QTimer::singleShot(0, text, [text] { QTest::mouseDClick(text, Qt::LeftButton, {}, QPoint(4, text->height() / 2)); });
            };
            window.resize(300, 80);
            text->resize(300, 80);
        }
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        trigger();
        // Returns as soon as the signal arrives; the 20 seconds are only the limit after which the
        // test fails.
        QVERIFY(reported.wait(20000));
        QCOMPARE(reported.count(), 1);
        QCOMPARE(reported.at(0).at(0).toString(), message);
        QCOMPARE(calls, 1);

        // The loop goes on: a timer still fires, and the same control reports again.
        bool ticked = false;
        QTimer::singleShot(0, this, [&] { ticked = true; });
        QVERIFY(testing_support::waitUntil([&] { return ticked; }));
        if (control != QLatin1String("text")) {
            trigger();
            QVERIFY(reported.wait(20000));
            QCOMPARE(calls, 2);
        }
    }

    void dispatchReturnsNormallyAfterAnError()
    {
        // Nothing may leave dispatch: an exception would unwind through Qt's event loop.
        static_assert(noexcept(dispatch([] { throw 1; })));
        QSignalSpy reported(&ErrorReporter::instance(), &ErrorReporter::reported);
        QStringList ran;
        // Both callables run before their dispatch call returns, so the results can be checked
        // without an event loop. The second call shows that a failure does not block the next one.
        dispatch([&] {
            ran << QStringLiteral("failing");
            throw ArgumentError(QStringLiteral("bad argument"));
        });
        dispatch([&] { ran << QStringLiteral("next"); });
        QCOMPARE(ran, (QStringList { QStringLiteral("failing"), QStringLiteral("next") }));
        QCOMPARE(reported.count(), 1);
        QCOMPARE(reported.at(0).at(0).toString(), QStringLiteral("bad argument"));
    }

    void handlersRunInTheOrderAddedAndOnlyThoseAddedBeforeTheEvent()
    {
        Event<RoutedEventArgs> event;
        QStringList order;
        // Adds a handler while the event is being raised. The running raise must not call it, so
        // the first round gives only "first" and "second".
        event += [&](QObject*, RoutedEventArgs&) {
            order << QStringLiteral("first");
            event += [&](QObject*, RoutedEventArgs&) { order << QStringLiteral("added during"); };
        };
        event += [&](QObject*, RoutedEventArgs&) { order << QStringLiteral("second"); };
        RoutedEventArgs e;

        event.raise(nullptr, e);
        QCOMPARE(order, (QStringList { QStringLiteral("first"), QStringLiteral("second") }));
        order.clear();
        event.raise(nullptr, e);
        // The second raise adds yet another handler. Only the first entry and the presence of the
        // earlier addition are checked, not the whole list.
        QCOMPARE(order.first(), QStringLiteral("first"));
        QVERIFY(order.contains(QStringLiteral("added during")));
    }

    void aHandlerWhoseObjectWasDestroyedIsNotCalled()
    {
        // A page's handler on a control that outlives the page, as a button kept elsewhere.
        struct Listener : QObject {
            // Holds the list by reference, so the list must outlive every listener.
            explicit Listener(QStringList& calls, QString name)
                : calls_(calls)
                , name_(std::move(name))
            {
            }
            void onClick(QObject*, RoutedEventArgs&) { calls_ << name_; }
            QStringList& calls_;
            QString name_;
        };
        QStringList calls;
        Button button;
        auto* gone = new Listener(calls, QStringLiteral("gone"));
        Listener kept(calls, QStringLiteral("kept"));
        auto* destroyedDuring = new Listener(calls, QStringLiteral("destroyed during"));
        button.Click += handler(gone, &Listener::onClick);
        // Destroys the next listener in the middle of a click, so a check made once before the
        // first handler would be too early; each handler's object has to be checked just before
        // its call. The exchange leaves null behind, so on the second click this deletes a null
        // pointer, which does nothing.
        button.Click += [&](QObject*, RoutedEventArgs&) { delete std::exchange(destroyedDuring, nullptr); };
        button.Click += handler(destroyedDuring, &Listener::onClick);
        button.Click += handler(&kept, &Listener::onClick);

        delete gone;
        button.click();
        QCOMPARE(calls, QStringList { QStringLiteral("kept") });
        // Once gone, they stay gone: a later click calls only the living.
        button.click();
        QCOMPARE(calls, (QStringList { QStringLiteral("kept"), QStringLiteral("kept") }));
    }

    // The exception leaves the whole round of handlers, so a single event gives one report however
    // many handlers would have followed.
    void errorOfOneHandlerStopsTheLaterOnesOfTheSameEvent()
    {
        QSignalSpy reported(&ErrorReporter::instance(), &ErrorReporter::reported);
        Button button;
        bool secondRan = false;
        button.Click += [](QObject*, RoutedEventArgs&) { throw Error(QStringLiteral("first failed")); };
        button.Click += [&](QObject*, RoutedEventArgs&) { secondRan = true; };

        button.click();

        QCOMPARE(reported.count(), 1);
        QVERIFY(!secondRan);
    }

    void fireAndForgetReportsAnErrorThrownAfterAWait()
    {
        QSignalSpy reported(&ErrorReporter::instance(), &ErrorReporter::reported);
        bool resumed = false;
        bool destroyed = false;

        throwsAfterWaiting(&resumed, &destroyed);
        // The call came back at the first suspension; the rest of the body needs the event loop,
        // which has not run yet.
        QVERIFY(!resumed);
        QCOMPARE(reported.count(), 0);

        QVERIFY(reported.wait(20000));
        QVERIFY(resumed);
        QCOMPARE(reported.count(), 1);
        QCOMPARE(reported.at(0).at(0).toString(), QStringLiteral("failed after the wait"));
        QVERIFY(destroyed);
    }

    void fireAndForgetReportsAnErrorThrownBeforeAnyWait()
    {
        QSignalSpy reported(&ErrorReporter::instance(), &ErrorReporter::reported);
        bool destroyed = false;

        throwsAtOnce(&destroyed);

        // No waiting here: the body runs within the call itself, so the error is already reported
        // when the call returns.
        QCOMPARE(reported.count(), 1);
        QCOMPARE(reported.at(0).at(0).toString(), QStringLiteral("failed before any wait"));
        QVERIFY(destroyed);
    }

    void fireAndForgetThatFinishesReportsNothingAndFreesItself()
    {
        QSignalSpy reported(&ErrorReporter::instance(), &ErrorReporter::reported);
        bool finished = false;
        bool destroyed = false;

        finishesAfterWaiting(&finished, &destroyed);
        QVERIFY(!finished);

        QVERIFY(testing_support::waitUntil([&] { return finished; }));
        // The flag is set and the body left in the same resumption, so the guard is already
        // destroyed once the wait sees the flag.
        QVERIFY(destroyed);
        QCOMPARE(reported.count(), 0);
    }

    // A pause never resumes at once: what is already queued runs first, even for no time, and
    // it lasts at least its time.
    void aPauseLetsTheEventLoopRunFirst_data()
    {
        QTest::addColumn<int>("milliseconds");
        QTest::newRow("no time") << 0;
        QTest::newRow("30 ms") << 30;
    }

    void aPauseLetsTheEventLoopRunFirst()
    {
        QFETCH(int, milliseconds);
        QStringList order;
        // Queued before the task starts, so it has to run first even when the pause is 0 ms.
        QTimer::singleShot(0, this, [&] { order.append(QStringLiteral("queued")); });
        QCoro::Task<qint64> task = pausedFor(std::chrono::milliseconds(milliseconds), &order);
        // The task has already run up to its pause, and the empty list shows that it did not
        // resume within the call.
        QVERIFY(order.isEmpty());
        const qint64 elapsed = testing_support::runTask(std::move(task));
        QCOMPARE(order, (QStringList { QStringLiteral("queued"), QStringLiteral("resumed") }));
        // Within the clock's millisecond.
        QVERIFY2(elapsed >= milliseconds - 1, qPrintable(QString::number(elapsed)));
    }

    void reportWritesToStandardErrorWithoutThrowing()
    {
        // Reporting with no dialog must not open any window, whatever the message holds.
        const int before = QApplication::topLevelWidgets().size();
        QSignalSpy reported(&ErrorReporter::instance(), &ErrorReporter::reported);
        ErrorReporter::instance().setProgram(QStringLiteral("tool"), QStringLiteral("Tool"));
        const QByteArray written = standardErrorOf([] {
            ErrorReporter::report(QString());
            ErrorReporter::report(QStringLiteral("a line\nand another %1 %s"));
            ErrorReporter::report(std::make_exception_ptr(Error(QStringLiteral("Cannot go on"), QStringLiteral("the cause"))));
            ErrorReporter::report(std::make_exception_ptr(42));
        });
        // Clears the name in the shared reporter for the tests that follow. This comes before the
        // comparisons, because a failing QCOMPARE returns from the test at once.
        ErrorReporter::instance().setProgram(QString(), QString());

        // An empty message still gives a line, and percent signs and line breaks pass through
        // unchanged. The detail of an Error is joined to its message with a colon here, while the
        // signal carries the two as separate arguments.
        QCOMPARE(written, QByteArray("tool: error: \n"
                                     "tool: error: a line\nand another %1 %s\n"
                                     "tool: error: Cannot go on: the cause\n"
                                     "tool: error: Unknown error\n"));
        QCOMPARE(reported.count(), 4);
        QCOMPARE(reported.at(1).at(0).toString(), QStringLiteral("a line\nand another %1 %s"));
        QCOMPARE(reported.at(2).at(0).toString(), QStringLiteral("Cannot go on"));
        QCOMPARE(reported.at(2).at(1).toString(), QStringLiteral("the cause"));
        QCOMPARE(QApplication::topLevelWidgets().size(), before);
    }
};

// Q_OBJECT in a source file needs the moc output included after the class, as the next line does.
ORVEL_TEST_MAIN(DispatchTest)
#include "tst_dispatch.moc"
