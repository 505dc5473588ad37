// SPDX-License-Identifier: GPL-3.0-or-later
// orvel_bench_open [MB...]: opens text files of the given sizes (default 8 and 100 MB) through the
// main menu's open command, from the moment the name is entered in the picker to the moment the
// editor holds the whole text, and compares that with bare Qt reading the same file
// (QFile::readAll) into a shown QTextEdit (setPlainText) in the same run. The read alone (up to
// the editor page being shown, before its text goes in) is compared with readAll + fromUtf8.
// Also prints the longest time the UI thread went without serving a 1 ms timer during each open,
// and the resident memory with the largest file open and after leaving its page, against a bare
// QTextEdit holding the same text and then deleted.
#include "BenchSupport.h"

#include "app/App.h"

#include "platform/errors/ErrorReporter.h"
#include "platform/io/FileIO.h"
#include "platform/shell/Frame.h"
#include "platform/shell/Page.h"
#include "platform/shell/Window.h"

#include "pages/types/PageTypes.h"

#include <QApplication>
#include <QCoroTask>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

using bench_support::StallMeter;
using bench_support::editorShown;
using bench_support::msSince;
using bench_support::pickerFromMenu;
using bench_support::rootFrame;
using bench_support::waitFor;

struct Figures {
    double ms = 0;
    double stallMs = 0;
    double readMs = 0; // until the editor page was shown (the read and the navigation)
};

// Bare Qt's part of the read alone: the file's bytes and their decoding, on this thread.
double bareRead(const QString& path)
{
    QElapsedTimer clock;
    clock.start();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        std::abort();
    const QString text = QString::fromUtf8(file.readAll());
    const double ms = msSince(clock);
    return text.isEmpty() ? -1 : ms;
}

QCoro::Task<void> readInto(QString path, QString* text, bool* done)
{
    const std::shared_ptr<platform::StorageFile> file = platform::StorageFile::fromPath(path);
    *text = co_await platform::FileIO::ReadTextAsync(file);
    *done = true;
}

// FileIO::ReadTextAsync alone, awaited from the UI thread as the open command awaits it.
double orvelRead(const QString& path)
{
    QElapsedTimer clock;
    clock.start();
    QString text;
    bool done = false;
    auto task = readInto(path, &text, &done);
    waitFor([&] { return done; }, 60000);
    const double ms = msSince(clock);
    return done && !text.isEmpty() ? ms : -1;
}

// This process's resident memory, in MB.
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

Figures bareQt(const QString& path)
{
    QTextEdit edit;
    edit.resize(900, 700);
    edit.show();
    QApplication::processEvents();
    StallMeter meter;
    QElapsedTimer clock;
    clock.start();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        std::abort();
    edit.setPlainText(QString::fromUtf8(file.readAll()));
    edit.repaint();
    Figures f { msSince(clock), 0 };
    f.stallMs = meter.longestMs();
    return f;
}

Figures throughOrvel(const QString& path, qsizetype characters)
{
    platform::Frame* frame = rootFrame();
    QFileDialog* picker = pickerFromMenu(QStringLiteral("OpenFile"));
    auto* name = picker->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    name->setText(path);

    StallMeter meter;
    QElapsedTimer clock;
    clock.start();
    qint64 navigatedNs = -1;
    const QMetaObject::Connection onNavigated = QObject::connect(frame, &platform::Frame::navigated, frame,
                                                                 [&] { navigatedNs = clock.nsecsElapsed(); });
    QTest::keyClick(name, Qt::Key_Return);
    // Done when the whole text (plus the document's closing paragraph mark) is in the editor.
    const bool loaded = waitFor([&] {
        auto* edit = editorShown();
        return edit && edit->document()->characterCount() == characters + 1;
    }, 300000);
    if (auto* edit = editorShown())
        edit->repaint();
    Figures f { msSince(clock), 0 };
    f.stallMs = meter.longestMs();
    f.readMs = double(navigatedNs) / 1e6;
    QObject::disconnect(onNavigated);
    if (!loaded) {
        std::fprintf(stderr, "the editor did not receive the whole text (%lld of %lld characters)\n",
                     editorShown() ? (long long)editorShown()->document()->characterCount() - 1 : -1LL, (long long)characters);
        f.ms = -1;
    }
    return f;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    QList<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.append(QString::fromLocal8Bit(argv[i]).toInt());
    if (sizes.isEmpty())
        sizes = { 8, 100 };

    Orvel_2_5::App app;
    bench_support::launch(app);

    QTemporaryDir dir;
    std::printf("%-7s | %-30s | %-30s | %-30s | %s\n", "", "open to the editor filled", "picker answered to page shown",
                "ReadTextAsync alone", "longest UI stall");
    std::printf("%-7s | %9s %9s %9s | %9s %9s %9s | %9s %9s %9s | %9s %9s\n", "size", "orvel ms", "Qt ms", "ratio",
                "orvel ms", "Qt ms", "ratio", "orvel ms", "Qt ms", "ratio", "orvel ms", "Qt ms");
    for (int mb : sizes) {
        const QString path = dir.filePath(QStringLiteral("open-%1mb.txt").arg(mb));
        const QByteArray bytes = bench_support::sampleText(qint64(mb) * 1024 * 1024);
        {
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
                return 2;
        }
        const qsizetype characters = QString::fromUtf8(bytes).size();
        // Warm the page cache and both code paths once, then alternate so neither side is favoured;
        // the best of two runs of each is kept.
        bareQt(path);
        Figures orvel = throughOrvel(path, characters);
        Figures bare = bareQt(path);
        const Figures orvel2 = throughOrvel(path, characters);
        const Figures bare2 = bareQt(path);
        // The editor of the last open would go on laying its text out meanwhile; leave it first.
        rootFrame()->Navigate(&Orvel_2_5::PageTypes::MainOrv1Menu);
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The reads alone are short: the best of five, interleaved, says more on a busy machine.
        double read = 1e12;
        double fileIO = 1e12;
        for (int i = 0; i < 5; ++i) {
            read = std::min(read, bareRead(path));
            fileIO = std::min(fileIO, orvelRead(path));
        }
        orvel.ms = std::min(orvel.ms, orvel2.ms);
        orvel.stallMs = std::min(orvel.stallMs, orvel2.stallMs);
        orvel.readMs = std::min(orvel.readMs, orvel2.readMs);
        bare.ms = std::min(bare.ms, bare2.ms);
        bare.stallMs = std::min(bare.stallMs, bare2.stallMs);
        std::printf("%-7s | %9.1f %9.1f %9.2f | %9.1f %9.1f %9.2f | %9.1f %9.1f %9.2f | %9.1f %9.1f\n",
                    qPrintable(QStringLiteral("%1 MB").arg(mb)), orvel.ms, bare.ms, orvel.ms / bare.ms, orvel.readMs, read,
                    orvel.readMs / read, fileIO, read, fileIO / read, orvel.stallMs, bare.stallMs);
        std::fflush(stdout);
    }
    // Resident memory with the largest file open, and once it is gone again.
    {
        const int mb = *std::max_element(sizes.begin(), sizes.end());
        const QString path = dir.filePath(QStringLiteral("open-%1mb.txt").arg(mb));
        const qsizetype characters = QString::fromUtf8(bench_support::sampleText(qint64(mb) * 1024 * 1024)).size();
        auto* frame = qobject_cast<platform::Frame*>(platform::Window::Current()->Content());
        settle(500);
        const double orvelBefore = residentMb();
        throughOrvel(path, characters);
        settle(500);
        const double orvelOpen = residentMb();
        frame->Navigate(&Orvel_2_5::PageTypes::MainOrv1Menu);
        settle(500);
        const double orvelLeft = residentMb();

        const double bareBefore = residentMb();
        double bareOpen = 0;
        {
            QTextEdit edit;
            edit.resize(900, 700);
            edit.show();
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                std::abort();
            edit.setPlainText(QString::fromUtf8(file.readAll()));
            settle(500);
            bareOpen = residentMb();
        }
        settle(500);
        const double bareLeft = residentMb();
        // What the page holds is counted from where leaving it goes back to: before, the allocator
        // may still keep what earlier runs freed.
        std::printf("resident memory, %d MB file: before %.0f MB, open %.0f MB (%.1f bytes a file byte), page left %.0f MB\n", mb,
                    orvelBefore, orvelOpen, (orvelOpen - std::min(orvelBefore, orvelLeft)) / mb, orvelLeft);
        std::printf("bare QTextEdit,  %d MB file: before %.0f MB, open %.0f MB (%.1f bytes a file byte), deleted %.0f MB\n", mb,
                    bareBefore, bareOpen, (bareOpen - bareBefore) / mb, bareLeft);
        std::fflush(stdout);
    }
    // What of "picker answered to the editor page shown" is the page itself, not the read.
    double emptyPage = 1e12;
    for (int i = 0; i < 5; ++i) {
        platform::Frame* frame = rootFrame();
        QElapsedTimer clock;
        clock.start();
        frame->Navigate(&Orvel_2_5::PageTypes::TypePage);
        emptyPage = std::min(emptyPage, msSince(clock));
        frame->Navigate(&Orvel_2_5::PageTypes::MainOrv1Menu);
        QApplication::processEvents();
    }
    std::printf("an empty editor page alone takes %.1f ms to create and show\n", emptyPage);
    return 0;
}
