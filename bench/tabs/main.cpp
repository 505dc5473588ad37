// SPDX-License-Identifier: GPL-3.0-or-later
// orvel_bench_tabs [ROUNDS]: opens 20 small text files (about 4 KB each) one after the other, as a
// start naming them does (a launch notification each), into a window that starts with one tab on
// the login page, and times each open from the launch to the moment its editor is shown holding the
// whole text. Prints the first open against the twentieth (the window then holding 19 tabs) as
// the median over ROUNDS rounds (default 15), and the same for bare Qt: a QTabWidget to which a
// QTextEdit holding the same file read with QFile is added. Then prints the resident memory with
// one and with twenty documents open, and the memory each further document takes, for both, each
// measured in a fresh process of its own (`orvel_bench_tabs --memory orvel|bare`).
#include "BenchSupport.h"

#include "app/App.h"

#include "editor/TypePage.h"

#include "platform/errors/EventArgs.h"
#include "platform/shell/Frame.h"
#include "platform/shell/TabView.h"
#include "platform/shell/Window.h"
#include "platform/text/RichEditBox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextEdit>

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <vector>

namespace {

using bench_support::msSince;
using bench_support::waitFor;

constexpr int documents = 20;

double residentMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return -1;
}

void settle(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}

platform::TabView* tabs()
{
    return platform::Window::Current()->Tabs();
}

// Back to a window with one tab on the login page, as a first start shows it.
void oneFreshTab(Orvel_2_5::App& app)
{
    while (tabs()->count() > 0)
        tabs()->removeTab(0);
    settle(20);
    app.launch({});
}

// Opens path as a start naming it does; the milliseconds until its editor shows the whole text.
double openThroughOrvel(Orvel_2_5::App& app, const QString& path, qsizetype characters)
{
    platform::LaunchActivatedEventArgs launch;
    launch.ArgumentList = { path };
    launch.Arguments = path;
    QElapsedTimer clock;
    clock.start();
    app.launch(launch);
    const bool shown = waitFor([&] {
        auto* frame = qobject_cast<platform::Frame*>(tabs()->currentContent());
        auto* page = frame ? qobject_cast<Orvel_2_5::TypePage*>(frame->Content()) : nullptr;
        if (!page || page->documentFile() != path)
            return false;
        auto* editor = page->findChild<platform::RichEditBox*>(QStringLiteral("Editor"));
        return editor && !editor->isLoadingPlainText() && editor->document()->characterCount() == characters + 1;
    }, 60000);
    if (auto* frame = qobject_cast<platform::Frame*>(tabs()->currentContent()))
        frame->repaint();
    return shown ? msSince(clock) : -1;
}

double openThroughBareQt(QTabWidget& window, const QString& path)
{
    QElapsedTimer clock;
    clock.start();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        std::abort();
    auto* edit = new QTextEdit;
    edit->setPlainText(QString::fromUtf8(file.readAll()));
    window.setCurrentIndex(window.addTab(edit, path.section(QLatin1Char('/'), -1)));
    edit->setFocus();
    window.repaint();
    return msSince(clock);
}

// Prints the resident memory with the window alone, with one document and with twenty.
int memoryOf(bool orvel, const QStringList& paths, const std::vector<qsizetype>& characters)
{
    double figures[3] = {};
    if (orvel) {
        Orvel_2_5::App app;
        bench_support::launch(app);
        settle(300);
        figures[0] = residentMb();
        for (int i = 0; i < documents; ++i) {
            if (openThroughOrvel(app, paths[i], characters[size_t(i)]) < 0)
                return 1;
            if (i == 0) {
                settle(300);
                figures[1] = residentMb();
            }
        }
        settle(300);
        figures[2] = residentMb();
    } else {
        QTabWidget bare;
        bare.resize(900, 700);
        bare.show();
        settle(300);
        figures[0] = residentMb();
        for (int i = 0; i < documents; ++i) {
            openThroughBareQt(bare, paths[i]);
            if (i == 0) {
                settle(300);
                figures[1] = residentMb();
            }
        }
        settle(300);
        figures[2] = residentMb();
    }
    std::printf("%.2f %.2f %.2f\n", figures[0], figures[1], figures[2]);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    const bool memoryRun = argc > 2 && QByteArray(argv[1]) == "--memory";
    const int rounds = !memoryRun && argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 15;

    QTemporaryDir dir;
    QStringList paths;
    std::vector<qsizetype> characters;
    for (int i = 0; i < documents; ++i) {
        // Each file its own text, so no two opens are the same one.
        QByteArray bytes = "# file " + QByteArray::number(i) + "\n" + bench_support::sampleText(4096);
        const QString path = dir.filePath(QStringLiteral("small-%1.py").arg(i, 2, 10, QLatin1Char('0')));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return 2;
        paths << path;
        characters.push_back(QString::fromUtf8(bytes).size());
    }

    if (memoryRun)
        return memoryOf(QByteArray(argv[2]) == "orvel", paths, characters);

    Orvel_2_5::App app;
    bench_support::launch(app);
    settle(200);

    std::vector<double> orvelFirst, orvelLast, bareFirst, bareLast;
    for (int round = 0; round < rounds; ++round) {
        // Orvel: one fresh tab on the login page, then twenty opens.
        oneFreshTab(app);
        settle(50);
        for (int i = 0; i < documents; ++i) {
            const double ms = openThroughOrvel(app, paths[i], characters[size_t(i)]);
            if (ms < 0) {
                std::fprintf(stderr, "opening %s did not finish\n", qPrintable(paths[i]));
                return 1;
            }
            if (i == 0)
                orvelFirst.push_back(ms);
            if (i == documents - 1)
                orvelLast.push_back(ms);
        }
        if (tabs()->count() != documents) {
            std::fprintf(stderr, "the window holds %d tabs, not %d\n", tabs()->count(), documents);
            return 1;
        }

        // Bare Qt: a tab widget of text edits, in a window of the same size beside Orvel's.
        {
            QTabWidget bare;
            bare.resize(900, 700);
            bare.show();
            settle(20);
            for (int i = 0; i < documents; ++i) {
                const double ms = openThroughBareQt(bare, paths[i]);
                if (i == 0)
                    bareFirst.push_back(ms);
                if (i == documents - 1)
                    bareLast.push_back(ms);
                QApplication::processEvents();
            }
        }
        settle(20);
    }

    const double of = median(orvelFirst), ol = median(orvelLast), bf = median(bareFirst), bl = median(bareLast);
    // The ratio of each round's own two opens: a busy machine slows both of them alike.
    std::vector<double> orvelRatios, bareRatios;
    for (size_t i = 0; i < orvelFirst.size(); ++i) {
        orvelRatios.push_back(orvelLast[i] / orvelFirst[i]);
        bareRatios.push_back(bareLast[i] / bareFirst[i]);
    }
    std::printf("opening a 4 KB file, median of %d rounds | first tab ms | 20th tab ms | 20th / first | median of each round's 20th / first\n", rounds);
    std::printf("%-41s | %12.2f | %11.2f | %12.2f | %12.2f\n", "orvel (launch to editor shown)", of, ol, ol / of, median(orvelRatios));
    std::printf("%-41s | %12.2f | %11.2f | %12.2f | %12.2f\n", "bare Qt (QTabWidget + QTextEdit)", bf, bl, bl / bf, median(bareRatios));
    // Memory in fresh processes of this program, one for each side, so that neither inherits
    // what the other left in the allocator.
    std::printf("\nresident memory, MB (a fresh process each) | window alone | 1 document | 20 documents | 20 / 1 | each further document\n");
    for (const char* side : { "orvel", "bare" }) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), { QStringLiteral("--memory"), QLatin1String(side) });
        if (!child.waitForFinished(120000) || child.exitCode() != 0) {
            std::fprintf(stderr, "the memory run of %s failed: %s\n", side, child.readAllStandardError().constData());
            return 1;
        }
        const QList<QByteArray> mb = child.readAllStandardOutput().trimmed().split(' ');
        const double base = mb.value(0).toDouble(), one = mb.value(1).toDouble(), twenty = mb.value(2).toDouble();
        std::printf("%-42s | %12.1f | %10.1f | %12.1f | %6.2f | %6.2f\n",
                    side == std::string_view("orvel") ? "orvel" : "bare Qt (QTabWidget + QTextEdit)", base, one, twenty,
                    twenty / one, (twenty - one) / (documents - 1));
    }
    return 0;
}
