// SPDX-License-Identifier: GPL-3.0-or-later
// orvel_bench_encoding [MB]: the cost of a file's encoding, measured side by side in one run on a
// text of MB megabytes (default 100) with accented letters on every few lines:
//   open    the same text as Windows-1252 and as UTF-8, through the main menu's open command,
//           until the editor page is shown and until the editor holds the whole text
//   detect  EncodingDetector::guess (uchardet over its bounded sample) against uchardet over
//           the whole file, and the whole detection with decoding against QString::fromUtf8
//   save    FileIO::WriteTextAsync of the text in UTF-16 LE and in Windows-1252 against UTF-8
// Each figure is the best of a few interleaved runs.
#include "BenchSupport.h"

#include "app/App.h"

#include "platform/encoding/EncodingDetector.h"
#include "platform/encoding/TextEncoding.h"
#include "platform/io/FileIO.h"
#include "platform/io/StorageFile.h"
#include "platform/shell/Frame.h"

#include "pages/types/PageTypes.h"

#include <QApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <uchardet/uchardet.h>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

using bench_support::editorShown;
using bench_support::msSince;
using bench_support::pickerFromMenu;
using bench_support::rootFrame;
using bench_support::waitFor;

struct Open {
    double shownMs = -1; // the page shown: read, detection, decoding, navigation
    double filledMs = -1; // the whole text in the editor
};

Open throughOrvel(const QString& path, qsizetype characters)
{
    platform::Frame* frame = rootFrame();
    QFileDialog* picker = pickerFromMenu(QStringLiteral("OpenFile"));
    auto* name = picker->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    name->setText(path);
    QElapsedTimer clock;
    clock.start();
    qint64 navigatedNs = -1;
    const QMetaObject::Connection onNavigated = QObject::connect(frame, &platform::Frame::navigated, frame,
                                                                 [&] { navigatedNs = clock.nsecsElapsed(); });
    QTest::keyClick(name, Qt::Key_Return);
    const bool loaded = waitFor([&] {
        auto* edit = editorShown();
        return edit && edit->document()->characterCount() == characters + 1;
    }, 300000);
    if (auto* edit = editorShown())
        edit->repaint();
    Open figures { double(navigatedNs) / 1e6, msSince(clock) };
    QObject::disconnect(onNavigated);
    if (!loaded)
        figures.filledMs = -1;
    // Back to the menu, so that the next open starts from the same place.
    rootFrame()->Navigate(&Orvel_2_5::PageTypes::MainOrv1Menu);
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return figures;
}

template <class F>
double bestOf(int runs, F&& work)
{
    double best = 1e12;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer clock;
        clock.start();
        work();
        best = std::min(best, msSince(clock));
    }
    return best;
}

QByteArray wholeFileGuess(const QByteArray& bytes)
{
    uchardet_t detector = uchardet_new();
    uchardet_handle_data(detector, bytes.constData(), size_t(bytes.size()));
    uchardet_data_end(detector);
    QByteArray name(uchardet_get_charset(detector));
    uchardet_delete(detector);
    return name;
}

QCoro::Task<void> write(QString path, QString text, platform::TextEncoding encoding, bool* done)
{
    co_await platform::FileIO::WriteTextAsync(platform::StorageFile::fromPath(path), std::move(text), encoding);
    *done = true;
}

double save(const QString& path, const QString& text, const platform::TextEncoding& encoding)
{
    QElapsedTimer clock;
    clock.start();
    bool done = false;
    auto task = write(path, text, encoding, &done);
    waitFor([&] { return done; }, 120000);
    return done ? msSince(clock) : -1;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    const int mb = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100;

    Orvel_2_5::App app;
    bench_support::launch(app);
    QTemporaryDir dir;

    const QByteArray utf8 = bench_support::sampleText(qint64(mb) * 1024 * 1024);
    const QString text = QString::fromUtf8(utf8);
    QStringEncoder toWindows("windows-1252");
    const QByteArray windows = toWindows.encode(text);
    const QString utf8Path = dir.filePath(QStringLiteral("utf8.txt"));
    const QString windowsPath = dir.filePath(QStringLiteral("windows-1252.txt"));
    for (const auto& [path, bytes] : { std::pair { utf8Path, utf8 }, std::pair { windowsPath, windows } }) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return 2;
    }
    std::printf("%d MB of text (%lld bytes as UTF-8, %lld as Windows-1252)\n", mb, (long long)utf8.size(), (long long)windows.size());

    // Opening: warm both paths once, then alternate; the best of two of each.
    throughOrvel(utf8Path, text.size());
    throughOrvel(windowsPath, text.size());
    Open bestUtf8 { 1e12, 1e12 };
    Open bestWindows { 1e12, 1e12 };
    for (int i = 0; i < 2; ++i) {
        const Open u = throughOrvel(utf8Path, text.size());
        const Open w = throughOrvel(windowsPath, text.size());
        bestUtf8 = { std::min(bestUtf8.shownMs, u.shownMs), std::min(bestUtf8.filledMs, u.filledMs) };
        bestWindows = { std::min(bestWindows.shownMs, w.shownMs), std::min(bestWindows.filledMs, w.filledMs) };
    }
    std::printf("\nopen through the menu       | %12s %12s %8s\n", "Windows-1252", "UTF-8", "ratio");
    std::printf("  until the page is shown   | %9.1f ms %9.1f ms %8.2f\n", bestWindows.shownMs, bestUtf8.shownMs,
                bestWindows.shownMs / bestUtf8.shownMs);
    std::printf("  until the editor is full  | %9.1f ms %9.1f ms %8.2f\n", bestWindows.filledMs, bestUtf8.filledMs,
                bestWindows.filledMs / bestUtf8.filledMs);

    // Detection.
    QByteArray guessed;
    const double sampled = bestOf(5, [&] { guessed = platform::EncodingDetector::guess(windows); });
    QByteArray wholeGuess;
    const double whole = bestOf(1, [&] { wholeGuess = wholeFileGuess(windows); });
    QString decoded;
    QByteArray found;
    const double detectAll = bestOf(3, [&] {
        const auto detection = platform::EncodingDetector::detect(windows);
        decoded = detection.decoded.text;
        found = detection.decoded.encoding.name();
    });
    const double fromUtf8 = bestOf(3, [&] { decoded = QString::fromUtf8(utf8); });
    std::printf("\ndetection on %d MB            | %12s %12s %8s\n", mb, "orvel", "baseline", "ratio");
    std::printf("  uchardet, bounded sample  | %9.1f ms %9.1f ms %8.4f  (baseline: uchardet over the whole file; %s, %s)\n", sampled,
                whole, sampled / whole, guessed.constData(), wholeGuess.constData());
    std::printf("  detect and decode 1252    | %9.1f ms %9.1f ms %8.2f  (baseline: QString::fromUtf8 of the UTF-8 file; found %s)\n",
                detectAll, fromUtf8, detectAll / fromUtf8, found.constData());

    // Saving.
    const QString savePath = dir.filePath(QStringLiteral("saved.txt"));
    const platform::TextEncoding utf16 = *platform::TextEncoding::fromName("UTF-16LE", true);
    const platform::TextEncoding windows1252 = *platform::TextEncoding::fromName("windows-1252");
    double saveUtf8 = 1e12;
    double saveUtf16 = 1e12;
    double saveWindows = 1e12;
    for (int i = 0; i < 3; ++i) {
        saveUtf8 = std::min(saveUtf8, save(savePath, text, platform::TextEncoding::utf8()));
        saveUtf16 = std::min(saveUtf16, save(savePath, text, utf16));
        saveWindows = std::min(saveWindows, save(savePath, text, windows1252));
    }
    std::printf("\nsave %d MB of text             | %12s %12s %8s\n", mb, "encoding", "UTF-8", "ratio");
    std::printf("  UTF-16 LE with BOM        | %9.1f ms %9.1f ms %8.2f\n", saveUtf16, saveUtf8, saveUtf16 / saveUtf8);
    std::printf("  Windows-1252              | %9.1f ms %9.1f ms %8.2f\n", saveWindows, saveUtf8, saveWindows / saveUtf8);
    return 0;
}
