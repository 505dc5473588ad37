// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmarks of the editor's editing tools, each side by side with its baseline in one run.
// Sections: marks, indent, typing (default: all).
//   marks   the find bar on 100 MB, "the" typed into it: every match in view marked, the count in
//           slices; then the view scrolled a page at a time. The longest stall of the window
//           (goal: 100 ms), against marking every match of 4 MB at once as extra selections.
//   indent  Tab over 100,000 selected lines (Indentation::indentLines) against a bare
//           QTextCursor loop inserting a tab at each line's start in one edit block.
//   typing  one key typed in the middle of 1 MB of Python, until painted, with the line numbers
//           and the current line shown, against the same page with both off (goal: 1.1x).
// Usage: orvel_bench_editing [ROUNDS [SECTION...]]
#include "app/App.h"
#include "editor/CursorMarks.h"
#include "editor/EditorHighlights.h"
#include "editor/FindBar.h"
#include "editor/Indentation.h"
#include "editor/LineNumberGutter.h"
#include "editor/TextSearch.h"
#include "editor/TypePage.h"
#include "import/OpenTextFile.h"
#include "pages/types/PageTypes.h"

#include "platform/shell/Frame.h"
#include "platform/shell/Window.h"
#include "platform/text/RichEditBox.h"

#include "BenchSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using bench_support::msSince;
using bench_support::StallMeter;
using bench_support::waitFor;
using Orvel_2_5::TypePage;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void settle(int ms = 50)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void printRow(const char* what, double orvel, double baseline)
{
    std::printf("%-52s %12.2f %12.2f %8.3f\n", what, orvel, baseline, baseline > 0 ? orvel / baseline : 0.0);
    std::fflush(stdout);
}

// A new editor page in the program's window, its text loaded.
TypePage* editorPage(const QVariant& parameter)
{
    platform::Frame* frame = bench_support::rootFrame();
    frame->Navigate(&Orvel_2_5::PageTypes::TypePage, parameter);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* page = qobject_cast<TypePage*>(frame->Content());
    auto* editor = page->findChild<platform::RichEditBox*>(QStringLiteral("Editor"));
    if (!waitFor([&] { return !editor->isLoadingPlainText(); }))
        std::abort();
    settle();
    return page;
}

platform::RichEditBox* editorOf(TypePage* page)
{
    return page->findChild<platform::RichEditBox*>(QStringLiteral("Editor"));
}

QString lines(int count, const QString& line)
{
    QString text;
    text.reserve(count * (line.size() + 1));
    for (int i = 0; i < count; ++i)
        text += line + QLatin1Char('\n');
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    const int rounds = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 5;
    QStringList sections;
    for (int i = 2; i < argc; ++i)
        sections << QString::fromLocal8Bit(argv[i]);
    const auto wanted = [&](const char* section) { return sections.isEmpty() || sections.contains(QLatin1String(section)); };

    Orvel_2_5::App app;
    bench_support::launch(app);
    std::printf("%-52s %12s %12s %8s\n", "median of rounds", "orvel ms", "baseline ms", "ratio");
    std::fflush(stdout);

    if (wanted("marks")) {
        const QString large = QString::fromUtf8(bench_support::sampleText(100LL * 1024 * 1024));
        TypePage* page = editorPage(large);
        platform::RichEditBox* editor = editorOf(page);
        std::vector<double> stalls;
        int marked = 0;
        for (int round = 0; round < std::max(1, rounds / 2); ++round) {
            editor->moveCursor(QTextCursor::Start);
            settle();
            StallMeter meter;
            page->findBar()->open(false);
            auto* field = page->findBar()->findChild<QLineEdit*>(QStringLiteral("FindText"));
            field->clear();
            QTest::keyClicks(field, QStringLiteral("the"));
            settle(500);
            marked = int(Orvel_2_5::EditorHighlights::of(*editor).layer(Orvel_2_5::EditorHighlights::Matches).size());
            // A page further each time, the marks following.
            for (int i = 0; i < 20; ++i) {
                editor->verticalScrollBar()->setValue(editor->verticalScrollBar()->value() + editor->viewport()->height() / 2);
                settle(20);
            }
            editor->verticalScrollBar()->setValue(editor->verticalScrollBar()->maximum() / 2);
            settle(100);
            stalls.push_back(meter.longestMs());
            page->findBar()->close();
            settle();
        }
        // Every match of 4 MB marked at once, as a find bar that marks the whole text would.
        std::vector<double> whole;
        int wholeMarks = 0;
        {
            TypePage* small = editorPage(QString::fromUtf8(bench_support::sampleText(4LL * 1024 * 1024)));
            platform::RichEditBox* smallEditor = editorOf(small);
            const Orvel_2_5::TextSearch search(QStringLiteral("the"), {});
            for (int round = 0; round < std::max(1, rounds / 2); ++round) {
                QElapsedTimer clock;
                clock.start();
                QList<QTextEdit::ExtraSelection> all;
                QTextCharFormat format;
                format.setBackground(Qt::yellow);
                for (QTextBlock block = smallEditor->document()->firstBlock(); block.isValid(); block = block.next()) {
                    search.forEachMatchIn(block, [&](int position, int length) {
                        QTextEdit::ExtraSelection s;
                        s.format = format;
                        s.cursor = QTextCursor(smallEditor->document());
                        s.cursor.setPosition(position);
                        s.cursor.setPosition(position + length, QTextCursor::KeepAnchor);
                        all.append(s);
                    });
                }
                smallEditor->setExtraSelections(all);
                smallEditor->viewport()->repaint();
                whole.push_back(msSince(clock));
                wholeMarks = int(all.size());
                smallEditor->setExtraSelections({});
                settle();
            }
        }
        std::printf("marks in view on 100 MB: %d; every match of 4 MB: %d\n", marked, wholeMarks);
        printRow("marks, 100 MB in view vs 4 MB whole: longest stall", median(stalls), median(whole));
    }

    if (wanted("indent")) {
        const QString text = lines(100000, QStringLiteral("    value = compute(value, 42)"));
        std::vector<double> orvel, bare;
        for (int round = 0; round < rounds; ++round) {
            {
                platform::RichEditBox* editor = editorOf(editorPage(text));
                QTextCursor all(editor->document());
                all.select(QTextCursor::Document);
                QElapsedTimer clock;
                clock.start();
                Orvel_2_5::Indentation(QStringLiteral("\t")).indentLines(all);
                editor->setTextCursor(all);
                editor->viewport()->repaint();
                orvel.push_back(msSince(clock));
            }
            {
                platform::RichEditBox* editor = editorOf(editorPage(text));
                QElapsedTimer clock;
                clock.start();
                QTextCursor cursor(editor->document());
                cursor.beginEditBlock();
                for (QTextBlock block = editor->document()->firstBlock(); block.isValid(); block = block.next()) {
                    if (block.length() <= 1)
                        continue;
                    cursor.setPosition(block.position());
                    cursor.insertText(QStringLiteral("\t"));
                }
                cursor.endEditBlock();
                editor->viewport()->repaint();
                bare.push_back(msSince(clock));
            }
        }
        printRow("indent 100,000 selected lines, until painted", median(orvel), median(bare));
    }

    if (wanted("typing")) {
        QString text = lines(1024 * 1024 / 32, QStringLiteral("    if value: total += value  #"));
        const QString path = QDir::temp().absoluteFilePath(QStringLiteral("orvel-bench-typing.py"));
        const int keys = 200;
        const auto typeKeys = [&](bool marks) {
            TypePage* page = editorPage(QVariant::fromValue(Orvel_2_5::textimport::TextFile { path, text }));
            platform::RichEditBox* editor = editorOf(page);
            page->lineNumbers()->setShown(marks);
            page->findChild<Orvel_2_5::CursorMarks*>()->setCurrentLineShown(marks);
            QTextCursor middle(editor->document());
            middle.setPosition(editor->document()->characterCount() / 2);
            editor->setTextCursor(middle);
            editor->ensureCursorVisible();
            editor->setFocus();
            settle();
            std::vector<double> times;
            for (int i = 0; i < keys; ++i) {
                QElapsedTimer clock;
                clock.start();
                QTest::keyClick(editor, char('a' + i % 26));
                QApplication::processEvents();
                // The gutter's own updates are painted in the turn above.
                editor->viewport()->repaint();
                times.push_back(msSince(clock));
            }
            return times;
        };
        std::vector<double> with, without;
        // The two sides take turns at going first, so that neither always follows the other's
        // page going away.
        for (int round = 0; round < std::max(1, rounds / 2); ++round) {
            for (const bool marks : { round % 2 == 0, round % 2 != 0 }) {
                const auto times = typeKeys(marks);
                (marks ? with : without).insert((marks ? with : without).end(), times.begin(), times.end());
            }
        }
        printRow("typing 1 MB, lines and current line vs none", median(with), median(without));
        std::sort(with.begin(), with.end());
        std::sort(without.begin(), without.end());
        printRow("typing 1 MB, 99th percentile", with[with.size() * 99 / 100], without[without.size() * 99 / 100]);
    }
    bench_support::rootFrame()->Navigate(&Orvel_2_5::PageTypes::MainOrv1Menu);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
