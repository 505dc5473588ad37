// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own start, as main() runs it, watched up to the end of the first page's first
// paint; then it prints what that start needed and ends:
//   font <weight> <style> <pixel size>   each font asked of the font engine (any family)
//   library <path>                       each shared library mapped at that moment
//   painted                              the page was painted (the report is complete)
// A fresh process, so that nothing an earlier test loaded is counted.
#include "app/App.h"
#include "app/ProductIdentity.h"
#include "pages/Login.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSet>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>

namespace {

QSet<QString> g_fonts;
QtMessageHandler g_previousHandler = nullptr;

// Qt's font matching describes each request it looks up, family by family (a fallback family
// is asked with the same size and weight): the fonts are the distinct weights, styles and sizes.
void noteFontRequests(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (context.category && qstrcmp(context.category, "qt.text.font.match") == 0) {
        static const QRegularExpression request(
            QStringLiteral(R"(weight: (\d+), style: (\d+)[\s\S]*pixelSize: ([0-9.]+))"));
        if (message.startsWith(QLatin1String("QFontDatabasePrivate::match"))) {
            const QRegularExpressionMatch m = request.match(message);
            if (m.hasMatch())
                g_fonts.insert(m.captured(1) + QLatin1Char(' ') + m.captured(2) + QLatin1Char(' ') + m.captured(3));
        }
        return;
    }
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

bool insideLogin(const QObject* object)
{
    if (!object->isWidgetType())
        return false;
    for (const QWidget* w = static_cast<const QWidget*>(object); w; w = w->parentWidget()) {
        if (qobject_cast<const Orvel_2_5::Login*>(w))
            return true;
    }
    return false;
}

void report()
{
    for (const QString& font : g_fonts)
        std::printf("font %s\n", qPrintable(font));
    QFile maps(QStringLiteral("/proc/self/maps"));
    std::set<std::string> libraries;
    if (maps.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : maps.readAll().split('\n')) {
            const qsizetype slash = line.indexOf('/');
            if (slash >= 0 && line.indexOf(".so", slash) >= 0)
                libraries.insert(line.mid(slash).toStdString());
        }
    }
    for (const std::string& library : libraries)
        std::printf("library %s\n", library.c_str());
    std::printf("painted\n");
    std::fflush(stdout);
}

// The paint pass of the window happens in one go, with nothing posted in between: the first
// posted event after the page's first paint (a timer, a queued call such as the window's icon
// being set after that paint) marks its end.
class FirstPaintEnd : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!painted_) {
            painted_ = event->type() == QEvent::Paint && insideLogin(watched);
        } else if (event->type() == QEvent::MetaCall || event->type() == QEvent::Timer || event->type() == QEvent::UpdateRequest) {
            QCoreApplication::instance()->removeEventFilter(this);
            report();
            std::_Exit(0);
        }
        return false;
    }

private:
    bool painted_ = false;
};

} // namespace

int main(int argc, char** argv)
{
    QLoggingCategory::setFilterRules(QStringLiteral("qt.text.font.match.debug=true"));
    g_previousHandler = qInstallMessageHandler(noteFontRequests);
    std::unique_ptr<FirstPaintEnd> watcher;
    return platform::Application::Start(argc, argv, Orvel_2_5::productIdentity(), [&watcher](platform::ApplicationInitializationCallbackParams*) {
        new Orvel_2_5::App();
        watcher = std::make_unique<FirstPaintEnd>();
        QCoreApplication::instance()->installEventFilter(watcher.get());
    });
}
