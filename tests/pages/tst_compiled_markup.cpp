// SPDX-License-Identifier: GPL-3.0-or-later
// Every page's compiled markup against its markup file, read here on its own: the same elements
// in the same order, the same connections, and once built, each element of its class with the
// properties the markup gives it, Connect called for each connected element in number order, and
// the markup's tab order.
#include "platform/shell/CompiledMarkup.h"
#include "platform/shell/MarkupLoader.h"
#include "platform/shell/Page.h"

#include "support/QtTestMain.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QKeySequence>
#include <QLayout>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QPixmap>
#include <QTest>
#include <QWidget>
#include <QXmlStreamReader>

#include <algorithm>
#include <map>

using namespace platform;

namespace {

// Parses each .ui file into a MarkupFile and holds the CompiledMarkup built from it to that, first
// as lists and then as live objects. The _data slot gives one row per compiled markup, and the
// slot of the same name runs once for each. It compares the element and connection lists, has
// MarkupLoader build the page into a RecordingHost, and then checks classes, properties and focus
// order on the result. The steps build on each other, and the first mismatch ends the row.
struct MarkupProperty {
    QString name;
    // False for stdset="0" in the markup, which marks a dynamic property that the class does not
    // declare.
    bool stdset = true;
    QString kind; // string, number, bool, enum, set, size, pixmap, iconset, cursorShape
    QString text; // for a size, "width height"; for an icon, its normal-off file
};

struct MarkupElement {
    QString name;
    // As written in the markup; expectedClass turns it into the C++ name.
    QString markupClass;
    bool layout = false;
    // Where the reader stands after the element's start tag; the compiled form must carry the same
    // number.
    int line = 0;
    QList<MarkupProperty> properties;
};

struct MarkupFile {
    QString context;
    // In document order, so the first entry is the root.
    QList<MarkupElement> elements;
    QStringList tabStops;
};

// What the markup file says, read with Qt's XML reader: widgets and named layouts in document order.
MarkupFile readMarkup(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    QXmlStreamReader xml(&file);
    MarkupFile markup;
    // One entry per open <widget>, <layout> or <spacer>: its index in markup.elements, or -1.
    QList<qsizetype> open;
    while (!xml.atEnd()) {
        xml.readNext();
        // Takes off what the matching start tag put on. Each of these three tags must therefore
        // add exactly one entry, even when it is not recorded as an element.
        if (xml.isEndElement() && (xml.name() == u"widget" || xml.name() == u"layout" || xml.name() == u"spacer"))
            open.removeLast();
        if (!xml.isStartElement())
            continue;
        // A view into the reader's own data, so it is compared before a branch reads any further.
        const QStringView tag = xml.name();
        // Only the first class element outside the widgets counts; later ones, such as those of
        // custom widgets, name something else.
        if (tag == u"class" && open.isEmpty() && markup.context.isEmpty()) {
            markup.context = xml.readElementText();
        } else if (tag == u"widget" || tag == u"layout") {
            const QString name = xml.attributes().value(QLatin1String("name")).toString();
            if (tag == u"layout" && name.isEmpty()) {
                // The -1 keeps the stack in step and makes the layout's properties be dropped
                // instead of landing on the element around it.
                open.append(-1);
                continue;
            }
            MarkupElement element;
            element.name = name;
            element.markupClass = xml.attributes().value(QLatin1String("class")).toString();
            element.layout = tag == u"layout";
            element.line = int(xml.lineNumber());
            markup.elements.append(element);
            // An index, because appending further elements may move the list's storage and leave a
            // pointer dangling.
            open.append(markup.elements.size() - 1);
        } else if (tag == u"spacer") {
            // Without its own entry a spacer's properties would be recorded for the layout that
            // holds it.
            open.append(-1);
        } else if (tag == u"property" && !open.isEmpty() && open.last() >= 0) {
            MarkupProperty property;
            property.name = xml.attributes().value(QLatin1String("name")).toString();
            // A missing attribute reads as empty, which is not "0", so the property counts as a
            // declared one.
            property.stdset = xml.attributes().value(QLatin1String("stdset")) != u"0";
            // Steps into the value element, whose tag tells the kind: a string element gives
            // "string".
            xml.readNextStartElement();
            property.kind = xml.name().toString();
            if (property.kind == u"size") {
                // Relies on width coming before height; a width of 560 and a height of 500 become
                // "560 500", which propertyMismatch splits again at the space.
                xml.readNextStartElement();
                const QString width = xml.readElementText();
                xml.readNextStartElement();
                property.text = width + u' ' + xml.readElementText();
                xml.skipCurrentElement();
            } else if (property.kind == u"iconset") {
                // Only the first file inside the icon set is kept; the others are skipped.
                xml.readNextStartElement();
                property.text = xml.readElementText();
                xml.skipCurrentElement();
            } else {
                property.text = xml.readElementText();
            }
            // Moves past the property's end tag, so the main loop goes on with the next sibling.
            xml.skipCurrentElement();
            markup.elements[open.last()].properties.append(property);
        } else if (tag == u"tabstop") {
            markup.tabStops << xml.readElementText();
        }
    }
    // The loop also ends on a parse error, so without this check broken markup would pass as a
    // shorter file.
    if (xml.hasError())
        qFatal("%s:%lld: %s", qPrintable(path), xml.lineNumber(), qPrintable(xml.errorString()));
    return markup;
}

// The class the program makes for a markup class: Qt's own by its name, the platform's in its namespace.
QString expectedClass(const QString& markupClass)
{
    // QLabel stays QLabel, while Button becomes platform::Button. The leading Q alone decides.
    return markupClass.startsWith(u'Q') ? markupClass : QStringLiteral("platform::") + markupClass;
}

// Stands in for a page: the markup is built into it, and Connect just notes its calls.
class RecordingHost : public QWidget, public IComponentConnector {
public:
    void Connect(int connectionId, QObject* target) override { connections.push_back({ connectionId, target }); }
    // In the order of the calls. The targets are not owned here.
    std::vector<std::pair<int, QObject*>> connections;
};

// Why the value of a property of the built element is not what the markup says, or empty.
QString propertyMismatch(QObject* made, const MarkupProperty& p)
{
    const QByteArray name = p.name.toUtf8();
    if (auto* layout = qobject_cast<QLayout*>(made)) {
        const QMargins m = layout->contentsMargins();
        // The four margins are no Qt properties of a layout, so they are read through its getters.
        // Names missing from this table go on to the general check below.
        const std::map<QString, int> numbers { { QStringLiteral("spacing"), layout->spacing() },
            { QStringLiteral("leftMargin"), m.left() }, { QStringLiteral("topMargin"), m.top() },
            { QStringLiteral("rightMargin"), m.right() }, { QStringLiteral("bottomMargin"), m.bottom() } };
        if (const auto it = numbers.find(p.name); it != numbers.end())
            return it->second == p.text.toInt() ? QString() : QStringLiteral("is %1").arg(it->second);
    }
    const QMetaObject* meta = made->metaObject();
    const int index = meta->indexOfProperty(name.constData());
    // A standard property must be declared by the class; setting an undeclared name would only
    // create a dynamic property that nothing reads.
    if (p.stdset && index < 0)
        return QStringLiteral("is no property of %1").arg(QLatin1String(meta->className()));
    if (!p.stdset && !made->dynamicPropertyNames().contains(name))
        return QStringLiteral("was not set");
    const QVariant value = made->property(name.constData());
    // Stays false unless the rule for the kind holds. Pictures pass when they are not null and
    // their file exists; their pixels are not compared.
    bool same = false;
    if (p.kind == u"string")
        same = value.metaType() == QMetaType::fromType<QKeySequence>() ? value.value<QKeySequence>() == QKeySequence(p.text)
                                                                       : value.toString() == p.text;
    else if (p.kind == u"number")
        same = value.toInt() == p.text.toInt();
    else if (p.kind == u"bool")
        same = value.toBool() == (p.text == u"true");
    else if (p.kind == u"enum" || p.kind == u"set") {
        const QMetaEnum e = meta->property(index).enumerator();
        // A set may join several keys, which only keysToValue can read: Qt::AlignLeft|Qt::AlignTop
        // is 1 | 32 = 33.
        const int expected = p.kind == u"enum" ? e.keyToValue(p.text.toLatin1().constData()) : e.keysToValue(p.text.toLatin1().constData());
        int actual = -1;
        // convert changes the variant in place, and the original is still needed for the message
        // at the end.
        QVariant copy = value;
        if (copy.convert(QMetaType::fromType<int>()))
            actual = copy.toInt();
        // An unknown key gives -1, and actual is -1 too when the conversion fails, so without the
        // first test two failures would count as a match.
        same = expected != -1 && actual == expected;
    } else if (p.kind == u"size") {
        const QStringList parts = p.text.split(u' ');
        same = value.toSize() == QSize(parts.at(0).toInt(), parts.at(1).toInt());
    } else if (p.kind == u"pixmap")
        same = !value.value<QPixmap>().isNull() && QFile::exists(p.text);
    else if (p.kind == u"iconset")
        same = !value.value<QIcon>().isNull() && QFile::exists(p.text);
    else if (p.kind == u"cursorShape")
        same = value.value<QCursor>().shape() == QMetaEnum::fromType<Qt::CursorShape>().keyToValue(p.text.toLatin1().constData());
    else
        return QStringLiteral("has a kind of value this test does not know: %1").arg(p.kind);
    return same ? QString() : QStringLiteral("is '%1', the markup says '%2'").arg(value.toString(), p.text);
}

} // namespace

class CompiledMarkupTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every markup file of the pages is compiled into the program, under its own address.
    void everyPagesMarkupIsInTheProgram()
    {
        QStringList files;
        for (const QString& folder : { QStringLiteral("pages/markup"), QStringLiteral("editor/markup") }) {
            const QDir dir(QStringLiteral(ORVEL_SOURCE_DIR "/") + folder);
            for (const QString& name : dir.entryList({ QStringLiteral("*.ui") }, QDir::Files))
                files << folder + u'/' + name;
        }
        QStringList compiled;
        for (const CompiledMarkup* markup : CompiledMarkup::all()) {
            compiled << markup->source();
            // Cuts the path down to the file name and then to the part before its first dot:
            // pages/markup/Name.ui gives Name.
            const QString base = markup->source().section(u'/', -1).section(u'.', 0, 0);
            QCOMPARE(markup->address(), QStringLiteral("ms-appx:///%1.xaml").arg(base));
            // Two markup files of the same base name would share an address, and the lookup could
            // return only one of them.
            QCOMPARE(CompiledMarkup::find(markup->address()), markup);
        }
        // Neither list's order matters here, only that both hold the same files.
        files.sort();
        compiled.sort();
        QCOMPARE(compiled, files);
        // Two empty lists would be equal as well, for instance when the source folder is not
        // found.
        QVERIFY(files.size() >= 6);
    }

    void compiledFormMatchesTheMarkupFile_data()
    {
        QTest::addColumn<QString>("address");
        for (const CompiledMarkup* markup : CompiledMarkup::all())
            QTest::newRow(qPrintable(markup->source())) << markup->address();
    }

    void compiledFormMatchesTheMarkupFile()
    {
        QFETCH(QString, address);
        const CompiledMarkup* markup = CompiledMarkup::find(address);
        // Ends the row before the null pointer is used.
        QVERIFY(markup);
        const MarkupFile file = readMarkup(QStringLiteral(ORVEL_SOURCE_DIR "/") + markup->source());
        QCOMPARE(markup->context(), file.context);

        // The element list, in markup order.
        QStringList fromFile;
        // Written as text so that a failure shows the name, class and line of the entry that
        // differs.
        for (const MarkupElement& e : file.elements)
            fromFile << QStringLiteral("%1 %2 line %3").arg(e.name, e.markupClass).arg(e.line);
        QStringList fromCode;
        for (const auto& e : markup->elements())
            fromCode << QStringLiteral("%1 %2 line %3").arg(QLatin1String(e.name), QLatin1String(e.markupClass)).arg(e.line);
        QCOMPARE(fromCode, fromFile);

        // The connections, in number order.
        std::map<int, QString> numbered;
        // The map sorts by number, whatever the order in the file. A number used twice makes
        // emplace report false, which fails the row with the name of the second element.
        for (const MarkupElement& e : file.elements)
            for (const MarkupProperty& p : e.properties)
                if (p.name == u"connectionId")
                    QVERIFY2(numbered.emplace(p.text.toInt(), e.name).second, qPrintable(e.name));
        QStringList connectionsFromFile;
        for (const auto& [number, name] : numbered)
            connectionsFromFile << QStringLiteral("%1 %2").arg(number).arg(name);
        QStringList connectionsFromCode;
        for (const auto& c : markup->connections())
            connectionsFromCode << QStringLiteral("%1 %2").arg(c.number).arg(QLatin1String(c.element));
        QCOMPARE(connectionsFromCode, connectionsFromFile);

        // Built: Connect sees each connected element once, in number order.
        RecordingHost host;
        MarkupLoader::load(&host, Uri(address));
        QStringList connected;
        for (const auto& [number, target] : host.connections) {
            // The target must be the very object that its name finds inside the host, not a stray
            // one of the same name.
            QCOMPARE(target, host.findChild<QObject*>(target->objectName()));
            connected << QStringLiteral("%1 %2").arg(number).arg(target->objectName());
        }
        // One comparison covers calls that are missing, repeated or out of order.
        QCOMPARE(connected, connectionsFromFile);

        // Each element is of its class and has the markup's properties.
        for (const MarkupElement& e : file.elements) {
            const QList<QObject*> found = host.findChildren<QObject*>(e.name);
            // A name used twice would make the checks below look at an arbitrary one of the two.
            QVERIFY2(found.size() == 1, qPrintable(QStringLiteral("%1 found %2 times").arg(e.name).arg(found.size())));
            QObject* made = found.first();
            QCOMPARE(QLatin1String(made->metaObject()->className()), expectedClass(e.markupClass));
            for (const MarkupProperty& p : e.properties) {
                const QString why = propertyMismatch(made, p);
                QVERIFY2(why.isEmpty(), qPrintable(QStringLiteral("%1.%2 %3").arg(e.name, p.name, why)));
            }
        }
        // The root names the page when the page has no title of its own.
        if (!file.elements.isEmpty()) {
            // A root without a windowTitle leaves the host's title unchecked.
            for (const MarkupProperty& p : file.elements.first().properties)
                if (p.name == u"windowTitle")
                    QCOMPARE(host.windowTitle(), p.text);
        }

        // Tab goes through the tab stops in the markup's order.
        QList<QWidget*> stops;
        for (const QString& name : file.tabStops)
            stops << host.findChild<QWidget*>(name);
        // A tab stop that names no built widget gives a null entry, which the loop below would
        // dereference.
        QVERIFY(!stops.contains(nullptr));
        for (qsizetype i = 1; i < stops.size(); ++i) {
            // The focus chain is a ring that also holds widgets which are no tab stops. With stops
            // A and B and a chain A, x, B, the walk from A skips x and ends at B. Coming back to
            // the start ends it when no other stop is found.
            QWidget* next = stops[i - 1]->nextInFocusChain();
            while (next != stops[i - 1] && !stops.contains(next))
                next = next->nextInFocusChain();
            QVERIFY2(next == stops[i], qPrintable(QStringLiteral("after %1 comes %2, not %3")
                                                      .arg(stops[i - 1]->objectName(), next->objectName(), stops[i]->objectName())));
        }
    }
};

ORVEL_TEST_MAIN(CompiledMarkupTest)
#include "tst_compiled_markup.moc"
