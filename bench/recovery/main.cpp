// SPDX-License-Identifier: GPL-3.0-or-later
// Recovery snapshots against no snapshots, measured side by side in one run: typing in 1 MB with
// snapshots taken (far more often than the program takes them) and without; the longest stall of
// the window while a 100 MB document's snapshot is taken and written; the time to a snapshot on
// disk for 1 MB and 100 MB, and the atomic snapshot write alone against a QSaveFile write of the
// same bytes. A program that prints figures, never a test.
//
//   orvel_bench_recovery [rounds]
#include "BenchSupport.h"

#include "app/App.h"
#include "editor/DocumentRecovery.h"
#include "editor/TypePage.h"

#include "platform/recovery/RecoveryStore.h"
#include "platform/recovery/SnapshotWriter.h"
#include "platform/shell/Frame.h"
#include "platform/shell/Window.h"
#include "platform/text/RichEditBox.h"

#include <QApplication>
#include <QSaveFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace bench_support;
using platform::RichEditBox;

namespace {

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

double percentile99(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() * 99 / 100];
}

void printRow(const char* what, double measured, double baseline)
{
    std::printf("%-52s %12.2f %12.2f %8.3f\n", what, measured, baseline, baseline > 0 ? measured / baseline : 0.0);
    std::fflush(stdout);
}

void settle()
{
    QEventLoop loop;
    QTimer::singleShot(50, &loop, &QEventLoop::quit);
    loop.exec();
}

// A new editor page holding text, in the shown tab, once the text is all in.
Orvel_2_5::TypePage* pageWith(const QString& text)
{
    rootFrame()->Navigate(&Orvel_2_5::PageTypes::TypePage, text);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* page = qobject_cast<Orvel_2_5::TypePage*>(rootFrame()->Content());
    auto* editor = page->findChild<RichEditBox*>(QStringLiteral("Editor"));
    if (!waitFor([&] { return !editor->isLoadingPlainText(); }))
        std::abort();
    settle();
    return page;
}

// Types keys in the middle of the page's text, each until painted; with snapshotEvery > 0 a
// snapshot is asked for after every that many keys; with pauseEvery > 0 typing stops for 1.1 s
// (not measured) after every that many keys, long enough for the program's own snapshot.
std::vector<double> typeKeys(Orvel_2_5::TypePage* page, int keys, int snapshotEvery, int pauseEvery = 0)
{
    auto* edit = page->findChild<RichEditBox*>(QStringLiteral("Editor"));
    QTextCursor middle(edit->document());
    middle.setPosition(edit->document()->characterCount() / 2);
    edit->setTextCursor(middle);
    edit->ensureCursorVisible();
    edit->setFocus();
    settle();
    std::vector<double> times;
    for (int i = 0; i < keys; ++i) {
        QElapsedTimer clock;
        clock.start();
        QTest::keyClick(edit, char('a' + i % 26));
        if (snapshotEvery > 0 && i % snapshotEvery == snapshotEvery - 1)
            page->recovery()->snapshotNow();
        QApplication::processEvents();
        edit->viewport()->repaint();
        times.push_back(msSince(clock));
        if (pauseEvery > 0 && i % pauseEvery == pauseEvery - 1) {
            QEventLoop pause;
            QTimer::singleShot(1100, &pause, &QEventLoop::quit);
            pause.exec();
        }
    }
    return times;
}

// From asking for a snapshot to its file on disk, with the longest stall of the window meanwhile.
struct SnapshotTime {
    double total = 0;
    double stall = 0;
};

SnapshotTime timeSnapshot(Orvel_2_5::TypePage* page)
{
    page->findChild<RichEditBox*>(QStringLiteral("Editor"))->document()->setModified(true);
    QSignalSpy written(page->recovery(), &Orvel_2_5::DocumentRecovery::snapshotWritten);
    QElapsedTimer clock;
    clock.start();
    StallMeter meter;
    page->recovery()->snapshotNow();
    if (!waitFor([&] { return written.count() > 0; }, 600000))
        std::abort();
    return { msSince(clock), meter.longestMs() };
}

double writeWithQSaveFile(const QString& path, const QByteArray& bytes)
{
    QElapsedTimer clock;
    clock.start();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        std::abort();
    return msSince(clock);
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    qputenv("XDG_STATE_HOME", QFile::encodeName(home.filePath(QStringLiteral("state"))));
    QApplication qapp(argc, argv);
    Orvel_2_5::App app;
    launch(app);
    platform::RecoveryStore* store = platform::RecoveryStore::current();

    std::printf("%-52s %12s %12s %8s\n", "ms", "snapshots", "none", "ratio");
    {
        const QString text = QString::fromUtf8(sampleText(1024 * 1024));
        std::vector<double> on, off;
        for (int round = 0; round < rounds; ++round) {
            platform::RecoveryStore::setCurrent(store);
            Orvel_2_5::TypePage* with = pageWith(text);
            const auto o = typeKeys(with, 200, 20);
            on.insert(on.end(), o.begin(), o.end());
            store->flush();
            with->findChild<RichEditBox*>(QStringLiteral("Editor"))->document()->setModified(false);
            with->discardRecovery();

            platform::RecoveryStore::setCurrent(nullptr);
            Orvel_2_5::TypePage* without = pageWith(text);
            const auto f = typeKeys(without, 200, 20);
            off.insert(off.end(), f.begin(), f.end());
            without->findChild<RichEditBox*>(QStringLiteral("Editor"))->document()->setModified(false);
        }
        platform::RecoveryStore::setCurrent(store);
        printRow("typing 1 MB, a snapshot every 20 keys, median", median(on), median(off));
        printRow("typing 1 MB, a snapshot every 20 keys, 99th pct", percentile99(on), percentile99(off));

        // As a person types: bursts of 20 keys, each pause long enough for the snapshot that the
        // program's own schedule takes then.
        std::vector<double> paced, unpaced;
        for (int round = 0; round < rounds; ++round) {
            platform::RecoveryStore::setCurrent(store);
            Orvel_2_5::TypePage* with = pageWith(text);
            QSignalSpy written(with->recovery(), &Orvel_2_5::DocumentRecovery::snapshotWritten);
            const auto o = typeKeys(with, 200, 0, 20);
            paced.insert(paced.end(), o.begin(), o.end());
            if (written.count() == 0)
                std::fprintf(stderr, "no snapshot was taken in the pauses\n");
            store->flush();
            with->findChild<RichEditBox*>(QStringLiteral("Editor"))->document()->setModified(false);
            with->discardRecovery();

            platform::RecoveryStore::setCurrent(nullptr);
            Orvel_2_5::TypePage* without = pageWith(text);
            const auto f = typeKeys(without, 200, 0, 20);
            unpaced.insert(unpaced.end(), f.begin(), f.end());
            without->findChild<RichEditBox*>(QStringLiteral("Editor"))->document()->setModified(false);
        }
        platform::RecoveryStore::setCurrent(store);
        printRow("typing 1 MB in bursts, snapshots in pauses, median", median(paced), median(unpaced));
        printRow("typing 1 MB in bursts, 99th pct", percentile99(paced), percentile99(unpaced));
    }

    std::printf("\n%-52s %12s %12s %8s\n", "ms", "snapshot", "QSaveFile", "ratio");
    for (const int mb : { 1, 100 }) {
        const QByteArray bytes = sampleText(qint64(mb) * 1024 * 1024);
        std::vector<double> atomic, plain;
        for (int round = 0; round < rounds; ++round) {
            QElapsedTimer clock;
            clock.start();
            platform::SnapshotWriter::writeAtomically(home.filePath(QStringLiteral("alone.snapshot")), bytes);
            atomic.push_back(msSince(clock));
            plain.push_back(writeWithQSaveFile(home.filePath(QStringLiteral("plain.txt")), bytes));
        }
        const QByteArray label = QStringLiteral("writing %1 MB, synced file and folder").arg(mb).toUtf8();
        printRow(label.constData(), median(atomic), median(plain));
    }

    std::printf("\n%-52s %12s %12s\n", "ms", "1 MB", "100 MB");
    {
        Orvel_2_5::TypePage* small = pageWith(QString::fromUtf8(sampleText(1024 * 1024)));
        std::vector<double> smallTotal, smallStall;
        for (int round = 0; round < rounds; ++round) {
            const SnapshotTime t = timeSnapshot(small);
            smallTotal.push_back(t.total);
            smallStall.push_back(t.stall);
        }
        small->findChild<RichEditBox*>(QStringLiteral("Editor"))->document()->setModified(false);
        small->discardRecovery();
        Orvel_2_5::TypePage* large = pageWith(QString::fromUtf8(sampleText(100 * 1024 * 1024)));
        std::vector<double> largeTotal, largeStall;
        for (int round = 0; round < rounds; ++round) {
            const SnapshotTime t = timeSnapshot(large);
            largeTotal.push_back(t.total);
            largeStall.push_back(t.stall);
        }
        large->findChild<RichEditBox*>(QStringLiteral("Editor"))->document()->setModified(false);
        large->discardRecovery();
        std::printf("%-52s %12.2f %12.2f\n", "a snapshot on disk, from the request", median(smallTotal), median(largeTotal));
        std::printf("%-52s %12.2f %12.2f\n", "longest stall of the window meanwhile", *std::max_element(smallStall.begin(), smallStall.end()),
                    *std::max_element(largeStall.begin(), largeStall.end()));
    }
    store->flush();
    return 0;
}
