// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/Button.h"
#include "platform/errors/Error.h"
#include "platform/controls/Image.h"
#include "platform/shell/CompiledMarkup.h"
#include "platform/shell/MarkupLoader.h"
#include "platform/shell/Page.h"
#include "platform/controls/ScrollViewer.h"
#include "platform/controls/TextBlock.h"

#include "support/QtTestMain.h"

#include <QCoreApplication>
#include <QFile>
#include <QScrollArea>
#include <QTest>

#include <functional>

using namespace platform;

namespace {

// A component that records every element handed to Connect, as a page's connection routine sees it.
class RecordingHost : public QWidget, public IComponentConnector {
public:
    // Names are copied into strings, so a record stays readable whatever later becomes of the
    // element it describes.
    struct Connection {
        int number;
        QString name;
        QString className;
    };

    // The record is stored before the hook runs. An element whose hook throws therefore still
    // appears in connections, which connectErrorReachesTheCaller counts on.
    void Connect(int connectionId, QObject* target) override
    {
        // The class name comes from the object's meta-object, so it is the run-time class with its
        // namespace, such as platform::Button, even though target is typed as a plain QObject.
        connections.push_back({ connectionId, target->objectName(), QLatin1String(target->metaObject()->className()) });
        // Calling an empty std::function would throw std::bad_function_call, and most tests set no
        // hook.
        if (onConnect)
            onConnect(connectionId, target);
    }

    std::vector<Connection> connections;
    // Optional per-test hook; whatever it throws leaves through Connect into the loader.
    std::function<void(int, QObject*)> onConnect;
};

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills the table for the slot of
// the same name, which then runs once per row. Tests share no state, as each builds its own host.
class MarkupTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void elementsAreConnectedInNumberOrderNotDocumentOrder()
    {
        RecordingHost host;
        MarkupLoader::load(&host, Uri(QStringLiteral("ms-appx:///Ordered.xaml")));

        QStringList seen;
        for (const auto& c : host.connections)
            seen << QStringLiteral("%1 %2 %3").arg(c.number).arg(c.name, c.className);
        // In the markup, heading stands before firstButton and picture, yet its number is 3, so it
        // must arrive third. Connecting in document order would put heading first and fail here.
        const QStringList expected {
            QStringLiteral("1 firstButton platform::Button"),
            QStringLiteral("2 picture platform::Image"),
            QStringLiteral("3 heading platform::TextBlock"),
            QStringLiteral("4 scroller platform::ScrollViewer"),
            QStringLiteral("5 insideScroll platform::TextBlock"),
        };
        QCOMPARE(seen, expected);
        // The markup's elements are the host's own, and the scroll viewer holds its content.
        QVERIFY(host.findChild<TextBlock*>(QStringLiteral("unconnected")));
        auto* scroller = host.findChild<ScrollViewer*>(QStringLiteral("scroller"));
        // Checked on its own because the next line dereferences the content widget.
        QVERIFY(scroller->widget());
        // isAncestorOf accepts any depth, so layers between the content widget and the text block
        // don't matter.
        QVERIFY(scroller->widget()->isAncestorOf(host.findChild<TextBlock*>(QStringLiteral("insideScroll"))));
    }

    void connectReceivesLiveElementsItCanCast()
    {
        RecordingHost host;
        Button* button = nullptr;
        // Captures by reference so the pointer found during load can be compared after load
        // returns.
        host.onConnect = [&](int number, QObject* target) {
            if (number == 1)
                button = cast<Button>(target);
        };
        MarkupLoader::load(&host, Uri(QStringLiteral("ms-appx:///Ordered.xaml")));
        QVERIFY(button);
        QCOMPARE(button, host.findChild<Button*>(QStringLiteral("firstButton")));
    }

    // The program holds its markup compiled; what the markup names is kept in markup order, and
    // the elements built are the ones named there.
    void compiledMarkupListsItsElementsInMarkupOrder()
    {
        // The lookup uses the full address, while source() below gives the path of the .ui file
        // the markup was built from.
        const CompiledMarkup* markup = CompiledMarkup::find(QStringLiteral("ms-appx:///Ordered.xaml"));
        QVERIFY(markup);
        QCOMPARE(markup->source(), QStringLiteral("tests/platform/shell/markup/Ordered.ui"));
        QCOMPARE(markup->context(), QStringLiteral("Ordered"));
        QStringList names;
        for (const auto& element : markup->elements())
            names << QStringLiteral("%1 %2").arg(QLatin1String(element.name), QLatin1String(element.className));
        // This list holds every named element, including the root, the layouts and the text block
        // that is never connected: twelve entries against the five that reach Connect.
        const QStringList expected {
            QStringLiteral("orderedRoot QWidget"), QStringLiteral("rootLayout QVBoxLayout"),
            QStringLiteral("heading platform::TextBlock"), QStringLiteral("row QWidget"), QStringLiteral("rowLayout QHBoxLayout"),
            QStringLiteral("firstButton platform::Button"), QStringLiteral("picture platform::Image"),
            QStringLiteral("scroller platform::ScrollViewer"), QStringLiteral("scrollContents QWidget"),
            QStringLiteral("scrollLayout QVBoxLayout"), QStringLiteral("insideScroll platform::TextBlock"),
            QStringLiteral("unconnected platform::TextBlock"),
        };
        QCOMPARE(names, expected);

        RecordingHost host;
        MarkupLoader::load(&host, Uri(QStringLiteral("ms-appx:///Ordered.xaml")));
        for (const auto& element : markup->elements()) {
            // Searching for QObject rather than QWidget also finds the layouts. findChild looks
            // only below the host, so orderedRoot too must be a descendant of it and not the host
            // itself.
            QObject* made = host.findChild<QObject*>(QLatin1String(element.name));
            QVERIFY2(made, element.name);
            // Compares the exact run-time class; a subclass or a Qt base class in its place would
            // fail.
            QCOMPARE(QLatin1String(made->metaObject()->className()), QLatin1String(element.className));
        }
    }

    // The page is found by the path of its address, as a resource path was found before.
    void anAddressWithAQueryOrFragmentFindsThePage()
    {
        RecordingHost host;
        MarkupLoader::load(&host, Uri(QStringLiteral("ms-appx:///Ordered.xaml?theme=dark#top")));
        // Five is the number of connected elements in Ordered.xaml, so the whole page was loaded
        // despite the query and fragment.
        QCOMPARE(host.connections.size(), std::size_t(5));
    }

    void badMarkupIsAClearErrorAndLeavesTheHostAsItWas_data()
    {
        QTest::addColumn<QString>("address");
        // kind names the catch branch that must be reached in the test below.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("messagePart");
        QTest::newRow("no markup at the address") << QStringLiteral("ms-appx:///Nowhere.xaml") << QStringLiteral("io")
                                          << QStringLiteral("ms-appx:///Nowhere.xaml");
        QTest::newRow("not a markup address") << QStringLiteral("https://example.org/Login1.xaml") << QStringLiteral("argument")
                                              << QStringLiteral("https://example.org/Login1.xaml");
    }

    void badMarkupIsAClearErrorAndLeavesTheHostAsItWas()
    {
        QFETCH(QString, address);
        QFETCH(QString, kind);
        QFETCH(QString, messagePart);
        RecordingHost host;
        // Handlers are tried in order, so the specific errors come before Error.
        try {
            MarkupLoader::load(&host, Uri(address));
            QFAIL("the markup loaded");
        } catch (const IOError& e) {
            QCOMPARE(kind, QStringLiteral("io"));
            QVERIFY2(e.Message().contains(messagePart), qPrintable(e.Message()));
        } catch (const ArgumentError& e) {
            QCOMPARE(kind, QStringLiteral("argument"));
            QVERIFY2(e.Message().contains(messagePart), qPrintable(e.Message()));
        } catch (const Error& e) {
            // No row has the kind "error", so arriving here fails the comparison and reports the
            // mismatch.
            QCOMPARE(kind, QStringLiteral("error"));
            QVERIFY2(e.Message().contains(messagePart), qPrintable(e.Message()));
        }
        // Checked after the exception is handled: a failed load must have connected nothing and
        // left no widget under the host.
        QVERIFY(host.connections.empty());
        QCOMPARE(host.findChildren<QWidget*>().size(), 0);
    }

    void connectErrorReachesTheCaller()
    {
        RecordingHost host;
        host.onConnect = [](int number, QObject* target) {
            // The result is dropped because only the exception from the cast matters.
            if (number == 2)
                cast<Button>(target);
        };
        try {
            MarkupLoader::load(&host, Uri(QStringLiteral("ms-appx:///WrongKind.xaml")));
            QFAIL("loaded although Connect refused an element");
        } catch (const InvalidCastError& e) {
            // The message must give the object's class, its name and the class that was wanted.
            QVERIFY2(e.Message().contains(QStringLiteral("QLineEdit")), qPrintable(e.Message()));
            QVERIFY2(e.Message().contains(QStringLiteral("notAButton")), qPrintable(e.Message()));
            QVERIFY2(e.Message().contains(QStringLiteral("platform::Button")), qPrintable(e.Message()));
        }
        // The refused element is counted, since it was recorded before its hook threw. A third
        // record would mean loading went on after the error.
        QCOMPARE(host.connections.size(), std::size_t(2));
    }

    void castRefusesNullAndOtherKinds_data()
    {
        QTest::addColumn<QString>("given");
        // A null string matches no branch in the test, so object stays empty and the cast receives
        // a null pointer.
        QTest::newRow("null") << QString();
        QTest::newRow("text block for a button") << QStringLiteral("TextBlock");
        QTest::newRow("plain push button for a button") << QStringLiteral("QPushButton");
        QTest::newRow("image for a button") << QStringLiteral("Image");
    }

    void castRefusesNullAndOtherKinds()
    {
        QFETCH(QString, given);
        // Owns whichever object the row asks for; cast only borrows the raw pointer.
        std::unique_ptr<QObject> object;
        if (given == QLatin1String("TextBlock"))
            object = std::make_unique<TextBlock>();
        else if (given == QLatin1String("QPushButton"))
            object = std::make_unique<QPushButton>();
        else if (given == QLatin1String("Image"))
            object = std::make_unique<Image>();
        QVERIFY_THROWS_EXCEPTION(InvalidCastError, cast<Button>(object.get()));
    }

    // Markup is built from the platform's own elements only: nothing from Qt's designer plugin
    // folders may be loaded into the process (on this desktop that would pull in Qt Quick).
    void loadingMarkupLoadsNoDesignerPlugin()
    {
        RecordingHost host;
        MarkupLoader::load(&host, Uri(QStringLiteral("ms-appx:///Ordered.xaml")));

        // On Linux this lists the files mapped into the process, shared libraries included. It
        // covers the whole process, so a plugin still mapped from an earlier test would show up
        // too.
        QFile maps(QStringLiteral("/proc/self/maps"));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        const QByteArray mapped = maps.readAll();
        for (const QString& folder : QCoreApplication::libraryPaths()) {
            // Encoded as a file name so it can be matched against the raw bytes of the map. A
            // library path of /usr/lib/plugins gives /usr/lib/plugins/designer/, and the closing
            // slash keeps the match to that folder.
            const QByteArray designer = QFile::encodeName(folder + QStringLiteral("/designer/"));
            QVERIFY2(!mapped.contains(designer), designer.constData());
        }
        // With no library paths the loop would check nothing and the test would pass without
        // proving anything.
        QVERIFY(!QCoreApplication::libraryPaths().isEmpty());
    }

    void componentThatIsNotAWidgetIsRefused()
    {
        // The address is one that loads in other tests, so the refusal can only come from the
        // component.
        QObject notAWidget;
        QVERIFY_THROWS_EXCEPTION(InvalidCastError, MarkupLoader::load(&notAWidget, Uri(QStringLiteral("ms-appx:///Ordered.xaml"))));
    }
};

// Because the Q_OBJECT class is defined in a .cpp file, its generated moc code has to be included
// here, after the class.
ORVEL_TEST_MAIN(MarkupTest)
#include "tst_markup.moc"
