// SPDX-License-Identifier: GPL-3.0-or-later
// orvel_bench_large [largest MB] [section...]: the editor on documents of 1 KB, 1 MB, 20 MB and
// 200 MB of prose (lines of about 70 characters), each figure beside its baseline in one run.
// Sections: keys, moves, load, page, save, widths (default: all).
//
//   keys    one letter typed near the start, in the middle and at the end, from the key event to
//           the repainted view, and one undo of a typed word at the same places; the baseline is
//           the same at the same place of the 1 KB document.
//   moves   Ctrl+End, Page Down, Ctrl+Home and a drag of the scroll bar to the middle of the
//           largest document, each until the view is repainted.
//   load    the largest file: its read and decoding, the time until the first screen is painted
//           and until all of it is in the editor; the resident memory once loaded and at most
//           during the load, as multiples of the file; what is left after the editor goes. The
//           baseline is QTextEdit::setPlainText of the same text into a shown rich text editor.
//   page    the largest file opened as the program opens it (the open command's path, the
//           editor page and everything it attaches to the document): the time until the page
//           shows the first screen and until all of the text is in, the longest the window went
//           without answering, the resident memory at most and once loaded as multiples of the
//           file, and what is left once the page is gone.
//   save    the largest document saved by the editor's saver (UTF-8, atomic, synced) and the way
//           it was saved before (all of the text taken, then written), each against cp and sync
//           of the same file: the time, the window's longest stall, how long the editor is held,
//           and the resident memory the save adds at most.
//   widths  the largest document in a wrapped editor given another width (wider, then narrower),
//           zoomed, given another tab width, its wrapping switched off and on, and shown for the
//           first time once loaded behind: each until the view is repainted, with the resident
//           memory as a multiple of the file and how many paragraphs have a layout object
//           afterwards. The baseline is the same editor laying out again as Qt's plain text
//           editor does on its own.
//
// Key figures are medians of 15 presses.
#include "BenchSupport.h"

#include "editor/DocumentKind.h"
#include "editor/DocumentSaver.h"
#include "editor/DocumentState.h"
#include "editor/LineEnds.h"

#include "pages/OpenDocument.h"

#include "platform/encoding/TextEncoding.h"
#include "platform/errors/FireAndForget.h"
#include "platform/errors/Pause.h"
#include "platform/io/FileIO.h"
#include "platform/io/StorageFile.h"
#include "platform/text/PlainLayoutWidth.h"
#include "platform/text/RawText.h"
#include "platform/text/RichEditBox.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>
#include <QCoroTask>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include <malloc.h>

using namespace bench_support;
using platform::RichEditBox;

namespace {

double residentMB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toDouble() * 4096.0 / 1e6 : -1;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Prose of about bytes bytes, lines of about 70 characters.
QString prose(qint64 bytes)
{
    static const char16_t* const words[] = { u"the", u"quick", u"brown", u"fox", u"jumps", u"over", u"a", u"lazy",
                                             u"dog", u"while", u"seven", u"wizards", u"quietly", u"hum", u"tunes" };
    QString text;
    text.reserve(bytes + 128);
    quint32 seed = 12345;
    qsizetype lineStart = 0;
    while (text.size() < bytes) {
        seed = seed * 1103515245u + 12345u;
        text += QStringView(words[(seed >> 16) % 15]);
        if (text.size() - lineStart > 66) {
            text += u'\n';
            lineStart = text.size();
        } else {
            text += u' ';
        }
    }
    return text;
}

void settle(int ms = 30)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}

std::unique_ptr<RichEditBox> shownEditor()
{
    auto editor = std::make_unique<RichEditBox>();
    editor->resize(900, 640);
    Orvel_2_5::DocumentKind::forFileName(QStringLiteral("notes.txt")).applyTo(*editor);
    editor->show();
    editor->activateWindow();
    editor->setFocus();
    settle();
    return editor;
}

void load(RichEditBox* editor, const QString& text)
{
    editor->loadPlainText(text);
    if (!waitFor([&] { return !editor->isLoadingPlainText(); }))
        std::abort();
    settle();
}

// Sends key to editor and waits for the repainted view; milliseconds.
double press(QWidget* editor, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = QString())
{
    QElapsedTimer clock;
    clock.start();
    QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(editor, &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(editor, &up);
    QApplication::processEvents();
    static_cast<QAbstractScrollArea*>(editor)->viewport()->repaint();
    return msSince(clock);
}

void placeCursor(RichEditBox* editor, double where)
{
    QTextCursor cursor(editor->document());
    const int end = editor->document()->characterCount() - 1;
    cursor.setPosition(std::clamp(int(end * where), 0, end));
    cursor.movePosition(QTextCursor::StartOfBlock);
    editor->setTextCursor(cursor);
    editor->ensureCursorVisible();
    settle();
}

struct KeyFigures {
    double key = 0;
    double undo = 0;
};

KeyFigures keysAt(RichEditBox* editor, double where)
{
    placeCursor(editor, where);
    std::vector<double> keys, undos;
    for (int i = 0; i < 15; ++i)
        keys.push_back(press(editor, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")));
    for (int i = 0; i < 5; ++i) {
        // A word and its space: one step of undo.
        for (QChar c : QStringLiteral(" word"))
            press(editor, c == u' ' ? Qt::Key_Space : Qt::Key_W, Qt::NoModifier, QString(c));
        settle();
        undos.push_back(press(editor, Qt::Key_Z, Qt::ControlModifier));
    }
    return { median(keys), median(undos) };
}

void keysSection(qint64 largest)
{
    std::printf("\n== keys: from the key to the repainted view, ms (median of 15; undo of 5) ==\n");
    const qint64 sizes[] = { 1000, 1000000, 20000000, 200000000 };
    const double places[] = { 0.001, 0.5, 1.0 };
    const char* names[] = { "start", "middle", "end" };
    KeyFigures base[3];
    for (qint64 size : sizes) {
        if (size > largest)
            break;
        auto editor = shownEditor();
        load(editor.get(), prose(size));
        for (int p = 0; p < 3; ++p) {
            const KeyFigures f = keysAt(editor.get(), places[p]);
            if (size == sizes[0])
                base[p] = f;
            std::printf("%9lld B %-6s  key %7.2f ms (%.2fx of 1 KB)   undo of a word %7.2f ms (%.2fx of 1 KB)\n", (long long)size,
                        names[p], f.key, f.key / base[p].key, f.undo, f.undo / base[p].undo);
        }
        std::fflush(stdout);
    }
}

void movesSection(qint64 largest)
{
    std::printf("\n== moves in %lld MB, until the view is repainted, ms ==\n", (long long)(largest / 1000000));
    auto editor = shownEditor();
    load(editor.get(), prose(largest));
    placeCursor(editor.get(), 0);
    std::printf("Ctrl+End        %8.2f ms\n", press(editor.get(), Qt::Key_End, Qt::ControlModifier));
    std::printf("Page Up         %8.2f ms\n", press(editor.get(), Qt::Key_PageUp));
    std::printf("Ctrl+Home       %8.2f ms\n", press(editor.get(), Qt::Key_Home, Qt::ControlModifier));
    std::vector<double> pages;
    for (int i = 0; i < 15; ++i)
        pages.push_back(press(editor.get(), Qt::Key_PageDown));
    std::printf("Page Down       %8.2f ms (median of 15)\n", median(pages));
    QElapsedTimer clock;
    clock.start();
    QScrollBar* bar = editor->verticalScrollBar();
    bar->setSliderDown(true);
    for (int step = 1; step <= 10; ++step) {
        bar->setSliderPosition(bar->maximum() / 20 * step);
        editor->viewport()->repaint();
    }
    bar->setSliderDown(false);
    std::printf("scroll-bar drag %8.2f ms for ten positions down to the middle\n", msSince(clock));
    clock.restart();
    const int line = editor->document()->blockCount() * 3 / 4;
    QTextCursor cursor(editor->document()->findBlockByNumber(line));
    editor->setTextCursor(cursor);
    editor->centerCursor();
    editor->viewport()->repaint();
    std::printf("go to line %d  %8.2f ms\n", line + 1, msSince(clock));
}

void loadSection(qint64 largest, const QString& path)
{
    std::printf("\n== load of %lld MB ==\n", (long long)(largest / 1000000));
    malloc_trim(0);
    const double before = residentMB();
    const double fileMB = double(QFileInfo(path).size()) / 1e6;
    QElapsedTimer clock;
    clock.start();
    QString text = platform::FileIO::decodeFile(platform::FileIO::readBytes(path), QStringLiteral("large.txt")).text;
    const double readMs = msSince(clock);
    auto editor = shownEditor();
    double peak = residentMB();
    clock.restart();
    // Handed over as the page hands a file's text over: the editor's loader holds the only copy.
    editor->loadPlainText(std::move(text));
    double firstScreen = -1;
    while (editor->isLoadingPlainText()) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        if (firstScreen < 0 && editor->document()->characterCount() > 1) {
            editor->viewport()->repaint();
            firstScreen = msSince(clock);
        }
        peak = std::max(peak, residentMB());
    }
    const double whole = msSince(clock);
    text = QString();
    malloc_trim(0);
    settle();
    const double loaded = residentMB() - before;
    std::printf("read and decode (worker side)  %8.0f ms\n", readMs);
    std::printf("first screen painted           %8.0f ms after the text was handed over\n", firstScreen);
    std::printf("whole text in the editor       %8.0f ms\n", whole);
    std::printf("resident once loaded           %8.0f MB = %.2fx the file (peak during the load %.2fx, with the decoded text)\n", loaded,
                loaded / fileMB, (peak - before) / fileMB);
    editor.reset();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    settle();
    malloc_trim(0);
    std::printf("left after the editor went     %8.0f MB\n", residentMB() - before);

    // Baseline: the rich text layout the editor had before, taking the same text at once.
    text = platform::FileIO::decodeFile(platform::FileIO::readBytes(path), QStringLiteral("large.txt")).text;
    auto rich = std::make_unique<QTextEdit>();
    rich->resize(900, 640);
    rich->show();
    settle();
    clock.restart();
    rich->setPlainText(text);
    rich->repaint();
    const double richMs = msSince(clock);
    text = QString();
    malloc_trim(0);
    std::printf("baseline QTextEdit::setPlainText %6.0f ms until painted (editor's whole load %.2fx of it), resident %.2fx the file\n", richMs,
                whole / richMs, (residentMB() - before) / fileMB);
    rich.reset();
    malloc_trim(0);
}

platform::FireAndForget openOnce(const QString& path)
{
    co_await Orvel_2_5::openDocument(rootFrame(), path);
}

void pageSection(qint64 largest, const QString& path)
{
    std::printf("\n== %lld MB opened through the editor page ==\n", (long long)(largest / 1000000));
    Orvel_2_5::App app;
    launch(app);
    settle();
    malloc_trim(0);
    const double before = residentMB();
    const double fileMB = double(QFileInfo(path).size()) / 1e6;
    double peak = before;
    StallMeter meter;
    QElapsedTimer clock;
    clock.start();
    openOnce(path);
    double firstScreen = -1;
    RichEditBox* editor = nullptr;
    const bool loaded = waitFor([&] {
        peak = std::max(peak, residentMB());
        editor = editorShown();
        if (!editor)
            return false;
        if (firstScreen < 0 && editor->document()->characterCount() > 1) {
            editor->viewport()->repaint();
            firstScreen = msSince(clock);
        }
        return !editor->isLoadingPlainText();
    });
    if (!loaded)
        std::abort();
    const double whole = msSince(clock);
    const double stall = meter.longestMs();
    settle();
    malloc_trim(0);
    peak = std::max(peak, residentMB());
    const double loadedMB = residentMB() - before;
    std::printf("first screen painted           %8.0f ms after the open began\n", firstScreen);
    std::printf("whole text in the editor       %8.0f ms, longest stall of the window %.0f ms\n", whole, stall);
    std::printf("resident once loaded           %8.0f MB = %.2fx the file (peak %.2fx)\n", loadedMB, loadedMB / fileMB, (peak - before) / fileMB);
    // As a person types (and as peers.sh does it from outside): a letter near the start and at
    // the end, each a second after the move there, until the window's title shows the modified
    // mark, and its undo until the mark goes.
    QWidget* window = editor->window();
    const auto marked = [&] { return window->windowTitle().contains(QChar(0x2022)); };
    for (const int where : { int(Qt::Key_Home), int(Qt::Key_End) }) {
        press(editor, where, Qt::ControlModifier);
        settle(1000);
        QElapsedTimer key;
        key.start();
        QTest::keyClick(editor, Qt::Key_A);
        waitFor(marked, 30000);
        const double keyMs = msSince(key);
        settle();
        key.restart();
        QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
        waitFor([&] { return !marked(); }, 30000);
        std::printf("key at %-5s %6.1f ms until the title's mark, its undo %6.1f ms\n", where == Qt::Key_Home ? "start" : "end", keyMs, msSince(key));
        settle(300);
    }
    // A wrapped text is laid out again for a new width: Qt's plain text layout gives every
    // paragraph a layout object of its own then.
    platform::Window::Current()->resize(960, 700);
    clock.restart();
    settle();
    malloc_trim(0);
    const double resizedMB = residentMB() - before;
    std::printf("after the window's width changed %6.0f MB = %.2fx the file (%.0f ms)\n", resizedMB, resizedMB / fileMB, msSince(clock));
    rootFrame()->Navigate(&Orvel_2_5::PageTypes::MainOrv1Menu);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    settle();
    settle();
    std::printf("left after the page went       %8.0f MB\n", residentMB() - before);
}

// The editor as it was: a new width goes to Qt's plain text editor, which lays every paragraph
// out again.
class QtRelayoutEditor : public RichEditBox {
protected:
    void resizeEvent(QResizeEvent* event) override { QPlainTextEdit::resizeEvent(event); }
};

int paragraphsWithLayout(const QTextDocument* document)
{
    int count = 0;
    for (QTextBlock block = document->firstBlock(); block.isValid(); block = block.next())
        count += platform::PlainLayoutWidth::hasLayout(block) ? 1 : 0;
    return count;
}

struct WidthRun {
    double ms = 0;
    double residentTimesFile = 0;
    int laidOut = 0;
};

// Runs change on editor until the view is repainted, then the memory and the layouts it left.
WidthRun widthRun(RichEditBox* editor, double before, double fileMB, const std::function<void()>& change)
{
    QElapsedTimer clock;
    clock.start();
    change();
    QApplication::processEvents();
    editor->viewport()->repaint();
    WidthRun run;
    run.ms = msSince(clock);
    settle();
    malloc_trim(0);
    run.residentTimesFile = (residentMB() - before) / fileMB;
    run.laidOut = paragraphsWithLayout(editor->document());
    return run;
}

template <class Editor>
std::unique_ptr<Editor> proseEditor()
{
    auto editor = std::make_unique<Editor>();
    editor->resize(900, 640);
    Orvel_2_5::DocumentKind::forFileName(QStringLiteral("notes.txt")).applyTo(*editor);
    return editor;
}

template <class Editor>
std::vector<WidthRun> widthRuns(const QString& text, double fileMB)
{
    std::vector<WidthRun> runs;
    malloc_trim(0);
    const double before = residentMB();
    {
        auto editor = proseEditor<Editor>();
        editor->show();
        settle();
        load(editor.get(), text);
        runs.push_back(widthRun(editor.get(), before, fileMB, [] {}));
        runs.push_back(widthRun(editor.get(), before, fileMB, [&] { editor->resize(1200, 640); }));
        runs.push_back(widthRun(editor.get(), before, fileMB, [&] { editor->resize(700, 640); }));
        const QFont font = editor->font();
        runs.push_back(widthRun(editor.get(), before, fileMB, [&] {
            QFont larger = font;
            larger.setPointSizeF(font.pointSizeF() * 1.25);
            editor->setFont(larger);
            editor->setTabStopDistance(Orvel_2_5::DocumentKind::tabStopDistance(larger));
        }));
        runs.push_back(widthRun(editor.get(), before, fileMB, [&] { editor->setTabStopDistance(editor->tabStopDistance() * 2); }));
        runs.push_back(widthRun(editor.get(), before, fileMB, [&] {
            editor->setLineWrapMode(QPlainTextEdit::NoWrap);
            editor->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        }));
    }
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    malloc_trim(0);
    {
        // Loaded while hidden, then shown.
        auto editor = proseEditor<Editor>();
        load(editor.get(), text);
        const int laidOutByTheLoad = paragraphsWithLayout(editor->document());
        runs.push_back(widthRun(editor.get(), before, fileMB, [&] {
            editor->show();
            editor->activateWindow();
        }));
        runs.back().laidOut -= laidOutByTheLoad;
    }
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    malloc_trim(0);
    return runs;
}

void widthsSection(qint64 largest)
{
    std::printf("\n== a wrapped editor of %lld MB: until repainted; resident as a multiple of the file; paragraphs with a layout object ==\n",
                (long long)(largest / 1000000));
    const QString text = prose(largest);
    const double fileMB = double(text.toUtf8().size()) / 1e6;
    const std::vector<WidthRun> ours = widthRuns<RichEditBox>(text, fileMB);
    const std::vector<WidthRun> before = widthRuns<QtRelayoutEditor>(text, fileMB);
    const char* names[] = { "loaded, 900 px wide", "wider (1200 px)", "narrower (700 px)", "zoomed in (125 %)", "tab width doubled",
                            "wrapping off and on", "first shown once loaded (*)" };
    std::printf("%-28s %-36s %-24s %s\n", "", "ms: ours vs Qt's own", "resident x file", "paragraphs with layout");
    for (std::size_t i = 0; i < ours.size(); ++i) {
        std::printf("%-28s %8.1f vs %8.1f ms (%.3fx)   %5.2fx vs %5.2fx   %9d vs %d\n", names[i], ours[i].ms, before[i].ms,
                    ours[i].ms / std::max(before[i].ms, 0.001), ours[i].residentTimesFile, before[i].residentTimesFile, ours[i].laidOut,
                    before[i].laidOut);
    }
    std::printf("(*) paragraphs given a layout by the show itself, beyond those the load gave one while hidden\n");
    std::fflush(stdout);
}

platform::FireAndForget saveOnce(Orvel_2_5::DocumentSaver* saver, bool* done)
{
    co_await saver->save();
    *done = true;
}

// The save as it was before the text went to the file while it was taken: 32 K-character
// selections taken on the UI thread in turns of 4 ms, the editor held meanwhile, then line ends
// put in on a worker, then the whole text encoded and written.
QCoro::Task<void> savedTheOldWay(RichEditBox* editor, QString target)
{
    QTextDocument* document = editor->document();
    editor->holdText(true);
    const int end = document->characterCount() - 1;
    Orvel_2_5::RawDocumentText taken;
    taken.text.reserve(end);
    QTextCursor cursor(document);
    int from = 0;
    QElapsedTimer clock;
    for (;;) {
        clock.start();
        while (from < end && clock.elapsed() < 4) {
            const int to = std::min(end, from + (1 << 15));
            cursor.setPosition(from);
            cursor.setPosition(to, QTextCursor::KeepAnchor);
            taken.text += cursor.selectedText();
            from = to;
        }
        if (from >= end)
            break;
        co_await platform::Pause(std::chrono::milliseconds(0));
    }
    editor->holdText(false);
    QFuture<QString> converted = QtConcurrent::run([taken = std::move(taken)]() mutable {
        return Orvel_2_5::fileTextOfRaw(std::move(taken), Orvel_2_5::LineEnd::Lf);
    });
    const QString text = co_await converted;
    co_await platform::FileIO::WriteTextAsync(platform::StorageFile::fromPath(target), text, *platform::TextEncoding::fromName("UTF-8"));
}

platform::FireAndForget saveOnceTheOldWay(RichEditBox* editor, QString target, bool* done)
{
    co_await savedTheOldWay(editor, std::move(target));
    *done = true;
}

// One save driven by start until done, with the event loop's longest turn meanwhile (the window's
// longest stall), how long the editor was held and the most resident memory above what it was.
struct SaveRun {
    double ms = 0;
    double longestTurnMs = 0;
    double heldMs = 0;
    double peakExtraMB = 0;
};

SaveRun timedSave(RichEditBox* editor, const std::function<void(bool*)>& start)
{
    const auto sync = [] { QProcess::execute(QStringLiteral("sync"), {}); };
    sync();
    malloc_trim(0);
    const double base = residentMB();
    SaveRun run;
    QElapsedTimer clock;
    clock.start();
    QElapsedTimer turn;
    turn.start();
    QTimer tick;
    tick.setInterval(0);
    bool held = false;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        run.longestTurnMs = std::max(run.longestTurnMs, double(turn.nsecsElapsed()) / 1e6);
        turn.restart();
        run.peakExtraMB = std::max(run.peakExtraMB, residentMB() - base);
        if (editor->isTextHeld())
            held = true;
        else if (held && run.heldMs == 0)
            run.heldMs = msSince(clock);
    });
    tick.start();
    bool done = false;
    start(&done);
    if (!waitFor([&] { return done; }))
        std::abort();
    tick.stop();
    sync();
    run.ms = msSince(clock);
    run.peakExtraMB = std::max(run.peakExtraMB, residentMB() - base);
    return run;
}

void saveSection(qint64 largest, const QString& path, const QString& folder)
{
    std::printf("\n== save of %lld MB ==\n", (long long)(largest / 1000000));
    auto editor = shownEditor();
    load(editor.get(), platform::FileIO::decodeFile(platform::FileIO::readBytes(path), QStringLiteral("large.txt")).text);
    Orvel_2_5::DocumentState state(editor->document());
    Orvel_2_5::DocumentSaver saver(editor.get(), &state);
    std::vector<SaveRun> ours, before;
    std::vector<double> copies;
    const QString target = QDir(folder).filePath(QStringLiteral("saved.txt"));
    const QByteArray original = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    const auto sameAsOriginal = [&] {
        QFile file(target);
        return file.open(QIODevice::ReadOnly) && file.readAll() == original;
    };
    // Rounds rotate the three ways, so that the machine's load falls on each alike.
    for (int round = 0; round < 3; ++round) {
        QFile::remove(target);
        state.setFile(target, Orvel_2_5::LineEnd::Lf);
        editor->document()->setModified(true);
        ours.push_back(timedSave(editor.get(), [&](bool* done) { saveOnce(&saver, done); }));
        if (!sameAsOriginal())
            std::abort();
        QFile::remove(target);

        before.push_back(timedSave(editor.get(), [&](bool* done) { saveOnceTheOldWay(editor.get(), target, done); }));
        if (!sameAsOriginal())
            std::abort();
        QFile::remove(target);

        QProcess::execute(QStringLiteral("sync"), {});
        QElapsedTimer clock;
        clock.start();
        QProcess::execute(QStringLiteral("sh"), { QStringLiteral("-c"), QStringLiteral("cp '%1' '%2' && sync").arg(path, target + QStringLiteral(".cp")) });
        copies.push_back(msSince(clock));
        QFile::remove(target + QStringLiteral(".cp"));
    }
    const auto medianOf = [](const std::vector<SaveRun>& runs, double SaveRun::*field) {
        std::vector<double> values;
        for (const SaveRun& run : runs)
            values.push_back(run.*field);
        return median(values);
    };
    const double fileMB = double(original.size()) / 1e6;
    const double copy = median(copies);
    std::printf("cp + sync                                 %8.0f ms\n", copy);
    for (const auto& [name, runs] : { std::pair { "save, taken and written at once", &ours }, std::pair { "save as before (taken, then written)", &before } }) {
        std::printf("%-41s %8.0f ms (%.2fx of cp + sync), longest stall %.1f ms, held %.0f ms, memory +%.0f MB (%.2fx the file)\n", name,
                    medianOf(*runs, &SaveRun::ms), medianOf(*runs, &SaveRun::ms) / copy, medianOf(*runs, &SaveRun::longestTurnMs),
                    medianOf(*runs, &SaveRun::heldMs), medianOf(*runs, &SaveRun::peakExtraMB), medianOf(*runs, &SaveRun::peakExtraMB) / fileMB);
    }
    // What the document's state pays on the UI thread to know its text when the mark goes (the
    // load's end; a save that gives no hash): before, a copy of the raw text hashed with qHash.
    {
        QElapsedTimer clock;
        clock.start();
        const size_t before = qHash(editor->document()->toRawText());
        const double copiedMs = msSince(clock);
        clock.restart();
        const std::uint64_t inPlace = platform::RawText::hashOf(*editor->document());
        const double inPlaceMs = msSince(clock);
        std::printf("text hash on the UI thread: raw text copied and hashed %.1f ms, read in place %.1f ms (%.2fx) [%zx %llx]\n", copiedMs,
                    inPlaceMs, inPlaceMs / copiedMs, before & 0xF, (unsigned long long)(inPlace & 0xF));
    }
    std::printf("after / before: %.2fx the time, %.2fx the longest stall\n", medianOf(ours, &SaveRun::ms) / medianOf(before, &SaveRun::ms),
                medianOf(ours, &SaveRun::longestTurnMs) / medianOf(before, &SaveRun::longestTurnMs));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    qint64 largest = 200000000;
    QStringList sections;
    for (int i = 1; i < argc; ++i) {
        bool number = false;
        const qint64 mb = QByteArray(argv[i]).toLongLong(&number);
        if (number)
            largest = mb * 1000000;
        else
            sections << QString::fromLocal8Bit(argv[i]);
    }
    const auto wanted = [&](const char* name) { return sections.isEmpty() || sections.contains(QLatin1String(name)); };
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("large.txt"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(prose(largest).toUtf8()) < 0)
            return 1;
    }
    if (wanted("keys"))
        keysSection(largest);
    if (wanted("moves"))
        movesSection(largest);
    if (wanted("load"))
        loadSection(largest, path);
    if (wanted("page"))
        pageSection(largest, path);
    if (wanted("widths"))
        widthsSection(largest);
    if (wanted("save")) {
        // 20 MB as well, in the same run, when the largest is larger.
        constexpr qint64 smaller = 20000000;
        if (largest > smaller) {
            const QString smallerPath = folder.filePath(QStringLiteral("smaller.txt"));
            QFile file(smallerPath);
            if (!file.open(QIODevice::WriteOnly) || file.write(prose(smaller).toUtf8()) < 0)
                return 1;
            file.close();
            saveSection(smaller, smallerPath, folder.path());
            QFile::remove(smallerPath);
        }
        saveSection(largest, path, folder.path());
    }
    return 0;
}
