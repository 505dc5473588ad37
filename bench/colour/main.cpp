// SPDX-License-Identifier: GPL-3.0-or-later
// orvel_bench_colour [MB...]: source code in colour against the same editor without colours, side
// by side in one run (default 8 and 100 MB of C).
//
//   open            a C file opened as the program opens it, until its whole text is in the
//                   shown editor, with colours and without; with colours also until the last
//                   line has its colours; the longest time the window went without answering
//                   meanwhile (until coloured, or 2 s after the text is in without colours).
//   typing          one key typed at the end of 1 MB and at the start of 20 MB of C, until it is
//                   painted, with colours (once the whole text has them) and without (the median
//                   of 200 keys, and the 99th percentile).
#include "BenchSupport.h"

#include "editor/SourceColouring.h"
#include "editor/SourceLanguages.h"
#include "editor/TypePage.h"

#include "pages/OpenDocument.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using bench_support::StallMeter;
using bench_support::msSince;
using bench_support::rootFrame;
using bench_support::waitFor;

// About bytes of C: includes, comments, strings, numbers, a block comment over lines.
QByteArray cSource(qint64 bytes)
{
    static const char* const lines[] = {
        "#include <stdio.h>\n",
        "/* A block comment that runs\n",
        "   over two lines. */\n",
        "static int count_words(const char *text, size_t length)\n",
        "{\n",
        "    int words = 0; // how many so far\n",
        "    for (size_t i = 0; i < length; ++i) {\n",
        "        if (text[i] == ' ' && i > 0x10) words += 2;\n",
        "    }\n",
        "    printf(\"%d words in \\\"%s\\\"\\n\", words, text);\n",
        "    return words * 3.5e2;\n",
        "}\n",
        "\n",
    };
    QByteArray text;
    text.reserve(bytes + 128);
    for (int i = 0; text.size() < bytes; i = (i + 1) % 13)
        text.append(lines[i]);
    return text;
}

struct Opened {
    double shownMs = 0;
    double colouredMs = 0;
    double stallMs = 0;
};

QCoro::Task<void> openInto(bool* done, QString path)
{
    co_await Orvel_2_5::openDocument(rootFrame(), path);
    *done = true;
}

Orvel_2_5::TypePage* pageShown()
{
    return qobject_cast<Orvel_2_5::TypePage*>(rootFrame()->Content());
}

void leavePage()
{
    if (Orvel_2_5::TypePage* page = pageShown())
        page->findChild<platform::RichEditBox*>(QStringLiteral("Editor"))->document()->setModified(false);
    rootFrame()->Navigate(&Orvel_2_5::PageTypes::MainOrv1Menu);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    waitFor([] { return false; }, 300);
}

Opened open(const QString& path, bool colours)
{
    Orvel_2_5::SourceLanguages::setColoursShown(colours);
    leavePage();
    Opened figures;
    StallMeter stalls;
    QElapsedTimer clock;
    clock.start();
    bool done = false;
    openInto(&done, path);
    waitFor([&] { return done; });
    Orvel_2_5::TypePage* page = pageShown();
    auto* editor = page->findChild<platform::RichEditBox*>(QStringLiteral("Editor"));
    waitFor([&] { return !editor->isLoadingPlainText(); });
    editor->viewport()->repaint();
    figures.shownMs = msSince(clock);
    if (colours) {
        waitFor([&] { return page->sourceColouring()->language() && page->sourceColouring()->isColoured(); }, 900000);
        figures.colouredMs = msSince(clock);
    } else {
        waitFor([] { return false; }, 2000);
    }
    figures.stallMs = stalls.longestMs();
    return figures;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

double percentile99(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() * 99 / 100];
}

std::vector<double> typeKeys(const QString& path, bool colours, bool atEnd)
{
    open(path, colours);
    Orvel_2_5::TypePage* page = pageShown();
    auto* editor = page->findChild<platform::RichEditBox*>(QStringLiteral("Editor"));
    QTextCursor cursor(editor->document());
    cursor.movePosition(atEnd ? QTextCursor::End : QTextCursor::Start);
    editor->setTextCursor(cursor);
    editor->ensureCursorVisible();
    editor->setFocus();
    waitFor([] { return false; }, 200);
    std::vector<double> times;
    for (int i = 0; i < 200; ++i) {
        QElapsedTimer clock;
        clock.start();
        QTest::keyClick(editor, char('a' + i % 26));
        QApplication::processEvents();
        editor->viewport()->repaint();
        times.push_back(msSince(clock));
    }
    return times;
}

void printRow(const char* what, double with, double without)
{
    std::printf("%-48s %10.1f ms %10.1f ms %7.2fx\n", what, with, without, without > 0 ? with / without : 0.0);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    Orvel_2_5::App app;
    bench_support::launch(app);
    QTemporaryDir folder;
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty())
        sizes = { 8, 100 };

    std::printf("%-48s %13s %13s %8s\n", "", "coloured", "plain", "ratio");
    for (const int mb : sizes) {
        const QString path = folder.filePath(QStringLiteral("source%1.c").arg(mb));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(cSource(qint64(mb) * 1024 * 1024)) < 0)
            return 1;
        file.close();
        const Opened without = open(path, false);
        const Opened with = open(path, true);
        char label[96];
        std::snprintf(label, sizeof label, "open %d MB C, until shown", mb);
        printRow(label, with.shownMs, without.shownMs);
        std::snprintf(label, sizeof label, "open %d MB C, until fully coloured", mb);
        printRow(label, with.colouredMs, without.shownMs);
        std::snprintf(label, sizeof label, "open %d MB C, longest stall", mb);
        printRow(label, with.stallMs, without.stallMs);
    }

    struct Typing {
        int mb;
        bool atEnd;
        const char* label;
    };
    for (const Typing& typing : { Typing { 1, true, "typing at the end of 1 MB" }, Typing { 20, false, "typing at the start of 20 MB" } }) {
        const QString path = folder.filePath(QStringLiteral("typing%1.c").arg(typing.mb));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(cSource(qint64(typing.mb) * 1024 * 1024)) < 0)
            return 1;
        file.close();
        const std::vector<double> without = typeKeys(path, false, typing.atEnd);
        const std::vector<double> with = typeKeys(path, true, typing.atEnd);
        char label[96];
        std::snprintf(label, sizeof label, "%s, median", typing.label);
        printRow(label, median(with), median(without));
        std::snprintf(label, sizeof label, "%s, 99th percentile", typing.label);
        printRow(label, percentile99(with), percentile99(without));
    }
    leavePage();
    return 0;
}
