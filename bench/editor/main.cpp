// SPDX-License-Identifier: GPL-3.0-or-later
// orvel_bench_editor [rounds] [section...]: the editor page against bare Qt, side by side in one
// run. Sections: bold, read, save, find, typing, paste, large-bold, long-line (default: all).
//
//   Bold_Click      the bold button over a select-all of 4 MB, against QTextCursor::mergeCharFormat
//                   on a plain QTextEdit: until the click returns, the longest time the window
//                   then went without answering, and until the whole text is laid out again.
//   tri-state read  reading Bold over a select-all of 4 MB of formatted text, against walking the
//                   selection's fragments with QTextCharFormat::fontWeight.
//   save            GetText and FileIO::WriteTextAsync of 8 MB, against writing the same bytes
//                   with QSaveFile, and against toPlainText + QSaveFile.
//   typing          one key typed in the middle of 1 MB, until it is painted, against QTextEdit.
//   find all        every match of a word in 8 MB, found one after another as Enter in the find
//                   bar does and counted as the bar counts (in slices, with the longest stall),
//                   against a QTextDocument::find loop.
//   replace all     the find bar's replace all in 8 MB, until it returns and until all is laid
//                   out, against a QTextDocument::find loop replacing in one edit block.
//   select all      selecting all of 8 MB until the window answers again (the format buttons
//                   read the selection), against QTextEdit.
//   paste           Ctrl+V of 8 and 50 MB of plain text into an empty editor page, against
//                   QTextEdit::paste: the longest stall of the window and the time until the
//                   text is in and its end shown.
//   large-bold      Bold_Click over a select-all of 20 and 100 MB, against one mergeCharFormat:
//                   the longest stall of any round until the text is laid out again to its end
//                   (and 2 s more), and the time until the change is complete. Bare Qt's side
//                   runs once.
//   long-line       a line of 10 MB shown with the cursor blinking for 10 s: the longest stall.
//
// Each figure is the median of the rounds (default 5), the two sides taking turns.
#include "app/App.h"

#include "editor/FindBar.h"
#include "editor/MatchCounter.h"
#include "editor/TextSearch.h"
#include "editor/TypePage.h"

#include "platform/controls/Button.h"
#include "platform/errors/ErrorReporter.h"
#include "platform/io/FileIO.h"
#include "platform/shell/Frame.h"
#include "platform/shell/Page.h"
#include "platform/text/RichEditBox.h"
#include "platform/io/StorageFile.h"
#include "platform/text/TextCharacterFormat.h"
#include "platform/text/TextDocument.h"
#include "platform/text/TextRange.h"
#include "platform/shell/Window.h"

#include "pages/types/PageTypes.h"

#include <QAbstractTextDocumentLayout>
#include "BenchSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QProcess>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using bench_support::StallMeter;
using bench_support::msSince;
using bench_support::waitFor;
using platform::RichEditBox;

// About `characters` of sample text (counted in bytes of its UTF-8, close enough for sizing).
QString makeText(qsizetype characters)
{
    return QString::fromUtf8(bench_support::sampleText(characters));
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

constexpr int bareLimitMs = 180000;

void settle()
{
    QEventLoop loop;
    QTimer::singleShot(50, &loop, &QEventLoop::quit);
    loop.exec();
}

bool laidOutToTheEnd(QTextEdit* edit)
{
    return edit->document()->lastBlock().layout()->lineCount() > 0;
}

// A plain text layout lays out what is shown as it is painted and nothing in the background:
// there is no later layout to wait for.
bool laidOutToTheEnd(QPlainTextEdit*)
{
    return true;
}

// A new editor page in the program's window, holding text.
RichEditBox* orvelEditor(const QString& text)
{
    auto* frame = qobject_cast<platform::Frame*>(platform::Window::Current()->Content());
    frame->Navigate(&Orvel_2_5::PageTypes::TypePage, text);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* editor = frame->Content()->findChild<RichEditBox*>(QStringLiteral("Editor"));
    if (!waitFor([&] { return !editor->isLoadingPlainText(); }))
        std::abort();
    editor->document()->documentLayout()->documentSize();
    settle();
    return editor;
}

platform::Button* pageButton(const char* name)
{
    auto* frame = qobject_cast<platform::Frame*>(platform::Window::Current()->Content());
    return frame->Content()->findChild<platform::Button*>(QLatin1String(name));
}

std::unique_ptr<QTextEdit> bareEditor(const QString& text)
{
    auto edit = std::make_unique<QTextEdit>();
    edit->resize(platform::Window::Current()->size());
    edit->show();
    edit->setPlainText(text);
    edit->document()->documentLayout()->documentSize();
    settle();
    return edit;
}

struct BoldFigures {
    double done = 0; // until the click or the merge has done its work
    double laidOut = 0; // until the text is laid out again to its end
    double stall = 0; // the longest the window went without answering meanwhile
};

// Bold_Click over a select-all of the editor page's text.
BoldFigures orvelBold(RichEditBox* editor, int timeoutMs)
{
    editor->selectAll();
    BoldFigures f;
    QElapsedTimer clock;
    clock.start();
    StallMeter meter;
    QTest::mouseClick(pageButton("BoldButton"), Qt::LeftButton);
    if (!waitFor([&] { return !editor->hasPendingEdit(); }, timeoutMs))
        std::abort();
    f.done = msSince(clock);
    // The rest of the layout runs in the background, the window answering meanwhile.
    if (!waitFor([&] { return laidOutToTheEnd(editor); }, timeoutMs))
        std::abort();
    f.laidOut = msSince(clock);
    // A moment more: the end of the background layout can set off more work (a scroll bar that
    // comes or goes lays the text out again).
    waitFor([&] { return msSince(clock) >= f.laidOut + 2000; });
    if (!waitFor([&] { return laidOutToTheEnd(editor); }, timeoutMs))
        std::abort();
    f.stall = meter.longestMs();
    if (editor->Document()->Selection()->CharacterFormat()->Bold() != platform::FormatEffect::On)
        std::abort();
    return f;
}

// Bare Qt's bold: one mergeCharFormat over a select-all of a shown QTextEdit.
BoldFigures bareBold(QTextEdit* edit, int timeoutMs)
{
    edit->selectAll();
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    BoldFigures f;
    QElapsedTimer clock;
    clock.start();
    StallMeter meter;
    edit->textCursor().mergeCharFormat(bold);
    f.done = msSince(clock);
    if (!waitFor([&] { return laidOutToTheEnd(edit); }, timeoutMs))
        std::abort();
    f.laidOut = msSince(clock);
    f.stall = meter.longestMs();
    return f;
}

void printRow(const char* what, double orvel, double bare)
{
    std::printf("%-44s %12.2f %12.2f %8.3f\n", what, orvel, bare, bare > 0 ? orvel / bare : 0.0);
    std::fflush(stdout);
}

// Gives every other word a colour of its own, so that a read has many fragments to walk.
void colourWords(QTextDocument* document)
{
    QTextCursor cursor(document);
    QTextCharFormat blue;
    blue.setForeground(Qt::blue);
    bool on = false;
    while (!cursor.atEnd()) {
        cursor.movePosition(QTextCursor::NextWord, QTextCursor::KeepAnchor);
        if (on)
            cursor.mergeCharFormat(blue);
        on = !on;
        cursor.clearSelection();
    }
}

QByteArray plainBytesOf(const QString& text)
{
    QString expected = text;
    expected.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    return expected.toUtf8();
}

void writeWithQSaveFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        std::abort();
}

// Runs a task on the event loop, as a handler's co_await does, until it completes.
template <class T>
void run(QCoro::Task<T> task)
{
    bool done = false;
    QEventLoop loop;
    auto driver = [](QCoro::Task<T> t, bool* flag, QEventLoop* l) -> QCoro::Task<void> {
        co_await t;
        *flag = true;
        l->quit();
    }(std::move(task), &done, &loop);
    if (!done)
        loop.exec();
}

} // namespace

// Bare Qt's side of the paste, in a process of its own: prints the total and the longest stall.
int barePaste(int mb)
{
    QTextEdit edit;
    edit.resize(900, 700);
    edit.show();
    QApplication::clipboard()->setText(makeText(qsizetype(mb) * 1024 * 1024));
    edit.setFocus();
    settle();
    QElapsedTimer clock;
    clock.start();
    StallMeter meter;
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    edit.repaint();
    std::printf("%.2f %.2f\n", msSince(clock), meter.longestMs());
    return 0;
}

// Bare Qt's side of the large bold, in a process of its own: prints its three figures.
int bareLargeBold(int mb)
{
    auto edit = std::make_unique<QTextEdit>();
    edit->resize(900, 700);
    edit->show();
    edit->setPlainText(makeText(qsizetype(mb) * 1024 * 1024));
    edit->document()->documentLayout()->documentSize();
    settle();
    const BoldFigures f = bareBold(edit.get(), bareLimitMs);
    std::printf("%.2f %.2f %.2f\n", f.done, f.laidOut, f.stall);
    return 0;
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    if (argc > 2 && QByteArray(argv[1]) == "--bare-paste")
        return barePaste(QByteArray(argv[2]).toInt());
    if (argc > 2 && QByteArray(argv[1]) == "--bare-bold")
        return bareLargeBold(QByteArray(argv[2]).toInt());
    const int rounds = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 5;
    QStringList sections;
    for (int i = 2; i < argc; ++i)
        sections << QString::fromLocal8Bit(argv[i]);
    const auto wanted = [&](const char* section) { return sections.isEmpty() || sections.contains(QLatin1String(section)); };

    Orvel_2_5::App app;
    bench_support::launch(app);
    QTemporaryDir dir;

    std::printf("%-44s %12s %12s %8s\n", "median of rounds", "orvel ms", "bare Qt ms", "ratio");
    std::fflush(stdout);

    // Bold_Click over 4 MB.
    if (wanted("bold")) {
        const QString text = makeText(4 * 1024 * 1024);
        std::vector<double> orvelClick, orvelLaidOut, bareMerge, bareLaidOut, orvelStall, bareStall;
        for (int round = 0; round < rounds; ++round) {
            const BoldFigures orvel = orvelBold(orvelEditor(text), 300000);
            orvelClick.push_back(orvel.done);
            orvelLaidOut.push_back(orvel.laidOut);
            orvelStall.push_back(orvel.stall);
            auto edit = bareEditor(text);
            const BoldFigures bare = bareBold(edit.get(), 300000);
            bareMerge.push_back(bare.done);
            bareLaidOut.push_back(bare.laidOut);
            bareStall.push_back(bare.stall);
        }
        printRow("Bold_Click 4 MB, until complete", median(orvelClick), median(bareMerge));
        printRow("Bold_Click 4 MB, longest stall of the window", median(orvelStall), median(bareStall));
        printRow("Bold_Click 4 MB, until all of it is laid out", median(orvelLaidOut), median(bareLaidOut));
    }

    // The tri-state read over 4 MB of formatted text (uniformly bold, so every fragment is read).
    if (wanted("read")) {
        const QString text = makeText(4 * 1024 * 1024);
        RichEditBox* editor = orvelEditor(text);
        // Setting up, not measured: laid out once at the end rather than word by word.
        colourWords(editor->document());
        editor->selectAll();
        editor->Document()->Selection()->CharacterFormat()->Bold(platform::FormatEffect::On);
        editor->document()->documentLayout()->documentSize();
        std::vector<double> orvel, bare;
        for (int round = 0; round < rounds; ++round) {
            QElapsedTimer clock;
            clock.start();
            const platform::FormatEffect read = editor->Document()->Selection()->CharacterFormat()->Bold();
            orvel.push_back(msSince(clock));
            if (read != platform::FormatEffect::On)
                std::abort();

            clock.start();
            const QTextCursor selection = editor->textCursor();
            const int start = selection.selectionStart(), end = selection.selectionEnd();
            int first = -1;
            bool mixed = false;
            for (QTextBlock block = editor->document()->findBlock(start); block.isValid() && block.position() < end && !mixed;
                 block = block.next()) {
                for (auto it = block.begin(); !it.atEnd(); ++it) {
                    const int bold = it.fragment().charFormat().fontWeight() >= QFont::Bold;
                    if (first < 0)
                        first = bold;
                    else if (bold != first) {
                        mixed = true;
                        break;
                    }
                }
            }
            bare.push_back(msSince(clock));
            if (mixed || first != 1)
                std::abort();
        }
        printRow("tri-state read 4 MB (formatted)", median(orvel), median(bare));
    }

    // GetText and save of 8 MB.
    if (wanted("save")) {
        const QString text = makeText(8 * 1024 * 1024);
        RichEditBox* editor = orvelEditor(text);
        const QByteArray expected = plainBytesOf(text);
        const QString orvelPath = dir.filePath(QStringLiteral("orvel.py"));
        const QString barePath = dir.filePath(QStringLiteral("bare.py"));
        const QString plainPath = dir.filePath(QStringLiteral("plain.py"));
        std::vector<double> orvel, bytesOnly, toPlain, getText, plainText;
        for (int round = 0; round < rounds; ++round) {
            QElapsedTimer clock;
            clock.start();
            const QString alone = editor->Document()->GetText(platform::TextGetOptions::None);
            getText.push_back(msSince(clock));
            clock.start();
            const QString bare = editor->document()->toPlainText();
            plainText.push_back(msSince(clock));
            if (alone.size() != bare.size())
                std::abort();

            clock.start();
            const QString saved = editor->Document()->GetText(platform::TextGetOptions::None);
            run(platform::FileIO::WriteTextAsync(platform::StorageFile::fromPath(orvelPath), saved));
            orvel.push_back(msSince(clock));

            clock.start();
            writeWithQSaveFile(barePath, expected);
            bytesOnly.push_back(msSince(clock));

            clock.start();
            writeWithQSaveFile(plainPath, editor->document()->toPlainText().toUtf8());
            toPlain.push_back(msSince(clock));
        }
        QFile written(orvelPath);
        if (!written.open(QIODevice::ReadOnly) || written.readAll() != expected)
            std::fprintf(stderr, "the saved file does not hold the expected bytes\n");
        printRow("GetText 8 MB vs toPlainText", median(getText), median(plainText));
        printRow("GetText + save 8 MB vs QSaveFile of the bytes", median(orvel), median(bytesOnly));
        printRow("GetText + save 8 MB vs toPlainText + QSaveFile", median(orvel), median(toPlain));
    }

    // Find all, replace all and select all in 8 MB.
    if (wanted("find")) {
        const QString text = makeText(8 * 1024 * 1024);
        const auto findBar = [] {
            auto* frame = qobject_cast<platform::Frame*>(platform::Window::Current()->Content());
            return qobject_cast<Orvel_2_5::TypePage*>(frame->Content())->findBar();
        };
        for (const char* word : { "fox", "the" }) {
            const QString pattern = QLatin1String(word);
            const Orvel_2_5::TextSearch search(pattern, {});
            std::vector<double> orvelFind, orvelCount, orvelStall, bareFind, orvelReplace, orvelReplaced, bareReplace, bareReplaced;
            int matches = 0;
            for (int round = 0; round < rounds; ++round) {
                RichEditBox* editor = orvelEditor(text);
                QTextDocument* document = editor->document();
                // The first walk over a freshly loaded document pays for work Qt put off (about
                // 0.35 s here); neither side is charged with it.
                for (QTextCursor c = document->find(pattern); !c.isNull(); c = document->find(pattern, c)) { }
                QElapsedTimer clock;
                clock.start();
                int found = 0;
                for (QTextCursor c = search.find(*document, 0, false, false); !c.isNull(); c = search.find(*document, c.selectionEnd(), false, false))
                    ++found;
                orvelFind.push_back(msSince(clock));

                Orvel_2_5::MatchCounter counter(document);
                clock.start();
                {
                    StallMeter meter;
                    counter.start(search);
                    if (!waitFor([&] { return counter.isFinished(); }))
                        std::abort();
                    orvelCount.push_back(msSince(clock));
                    orvelStall.push_back(meter.longestMs());
                }

                clock.start();
                int bare = 0;
                for (QTextCursor c = document->find(pattern); !c.isNull(); c = document->find(pattern, c))
                    ++bare;
                bareFind.push_back(msSince(clock));
                if (found != bare || counter.count() != bare)
                    std::abort();
                matches = bare;

                Orvel_2_5::FindBar* bar = findBar();
                bar->findChild<QLineEdit*>(QStringLiteral("FindText"))->setText(pattern);
                bar->findChild<QLineEdit*>(QStringLiteral("ReplaceText"))->setText(QStringLiteral("cat"));
                clock.start();
                if (bar->replaceAll() != bare)
                    std::abort();
                orvelReplace.push_back(msSince(clock));
                if (!waitFor([&] { return laidOutToTheEnd(editor); }))
                    std::abort();
                orvelReplaced.push_back(msSince(clock));

                auto edit = bareEditor(text);
                clock.start();
                QTextCursor cursor(edit->document());
                cursor.beginEditBlock();
                int replaced = 0;
                for (QTextCursor c = edit->document()->find(pattern); !c.isNull(); c = edit->document()->find(pattern, c)) {
                    c.insertText(QStringLiteral("cat"));
                    ++replaced;
                }
                cursor.endEditBlock();
                bareReplace.push_back(msSince(clock));
                if (!waitFor([&] { return laidOutToTheEnd(edit.get()); }))
                    std::abort();
                bareReplaced.push_back(msSince(clock));
                if (replaced != bare)
                    std::abort();
            }
            std::printf("(\"%s\": %d matches)\n", word, matches);
            printRow("find all 8 MB, one after another", median(orvelFind), median(bareFind));
            printRow("count 8 MB in slices, until done", median(orvelCount), median(bareFind));
            printRow("count 8 MB in slices, longest stall", median(orvelStall), median(bareFind));
            printRow("replace all 8 MB, until it returns", median(orvelReplace), median(bareReplace));
            printRow("replace all 8 MB, until all is laid out", median(orvelReplaced), median(bareReplaced));
        }

        std::vector<double> orvel, bare;
        for (int round = 0; round < rounds; ++round) {
            RichEditBox* editor = orvelEditor(text);
            QElapsedTimer clock;
            clock.start();
            editor->selectAll();
            QApplication::processEvents();
            orvel.push_back(msSince(clock));
            auto edit = bareEditor(text);
            clock.start();
            edit->selectAll();
            QApplication::processEvents();
            bare.push_back(msSince(clock));
        }
        printRow("select all 8 MB, until the window answers", median(orvel), median(bare));
    }

    // Typing in the middle of 1 MB, each key until it is painted.
    if (wanted("typing")) {
        const QString text = makeText(1024 * 1024);
        const int keys = 200;
        const auto typeKeys = [&](auto* edit) {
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
                // The turn of the event loop after a key, where the page's deferred updates run.
                QApplication::processEvents();
                edit->viewport()->repaint();
                times.push_back(msSince(clock));
            }
            return times;
        };
        std::vector<double> orvel, bare;
        for (int round = 0; round < std::max(1, rounds / 2); ++round) {
            RichEditBox* editor = orvelEditor(text);
            const auto o = typeKeys(editor);
            orvel.insert(orvel.end(), o.begin(), o.end());
            auto edit = bareEditor(text);
            const auto b = typeKeys(edit.get());
            bare.insert(bare.end(), b.begin(), b.end());
        }
        printRow("typing 1 MB, one key until painted", median(orvel), median(bare));
        std::sort(orvel.begin(), orvel.end());
        std::sort(bare.begin(), bare.end());
        printRow("typing 1 MB, 99th percentile", orvel[orvel.size() * 99 / 100], bare[bare.size() * 99 / 100]);
    }
    // Ctrl+V of a large plain text into an empty editor.
    if (wanted("paste")) {
        for (const int mb : { 8, 50 }) {
            const QString text = makeText(qsizetype(mb) * 1024 * 1024);
            QApplication::clipboard()->setText(text);
            std::vector<double> orvelTotal, orvelStall, bareTotal, bareStall;
            for (int round = 0; round < std::max(1, rounds / 2); ++round) {
                {
                    RichEditBox* editor = orvelEditor(QString());
                    editor->setFocus();
                    QElapsedTimer clock;
                    clock.start();
                    StallMeter meter;
                    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
                    // In, and its end shown: the view follows the cursor once it is laid out.
                    if (!waitFor([&] {
                            const QTextBlock block = editor->textCursor().block();
                            return !editor->hasPendingEdit() && block.layout()->lineCount() > 0
                                && editor->verticalScrollBar()->value() > 0;
                        }))
                        std::abort();
                    orvelTotal.push_back(msSince(clock));
                    orvelStall.push_back(meter.longestMs());
                    if (editor->document()->characterCount() != text.size() + 1)
                        std::abort();
                }
                // Bare Qt's paste of 50 MB takes minutes: it runs in a process of its own that
                // is given up on after a while.
                QProcess bare;
                bare.start(QCoreApplication::applicationFilePath(), { QStringLiteral("--bare-paste"), QString::number(mb) });
                if (bare.waitForFinished(bareLimitMs)) {
                    const QList<QByteArray> figures = bare.readAllStandardOutput().trimmed().split(' ');
                    bareTotal.push_back(figures.value(0).toDouble());
                    bareStall.push_back(figures.value(1).toDouble());
                } else {
                    bare.kill();
                    bare.waitForFinished();
                    bareTotal.push_back(bareLimitMs);
                    bareStall.push_back(bareLimitMs);
                    std::printf("(bare Qt's paste of %d MB was stopped after %d s; its figures are that limit)\n", mb, bareLimitMs / 1000);
                }
            }
            printRow(qPrintable(QStringLiteral("paste %1 MB, until in and shown").arg(mb)), median(orvelTotal), median(bareTotal));
            printRow(qPrintable(QStringLiteral("paste %1 MB, longest stall of the window").arg(mb)), median(orvelStall), median(bareStall));
        }
    }

    // Bold_Click over a select-all of a large text.
    if (wanted("large-bold")) {
        for (const int mb : { 20, 100 }) {
            const QString text = makeText(qsizetype(mb) * 1024 * 1024);
            // Orvel's side every round (a stall that comes only now and then must show), bare
            // Qt's once: it takes minutes.
            std::vector<double> done, laidOut, stall;
            for (int round = 0; round < rounds; ++round) {
                const BoldFigures f = orvelBold(orvelEditor(text), 600000);
                done.push_back(f.done);
                laidOut.push_back(f.laidOut);
                stall.push_back(f.stall);
                // The page and its text go before the next round and the bare editor.
                qobject_cast<platform::Frame*>(platform::Window::Current()->Content())->Navigate(&Orvel_2_5::PageTypes::MainOrv1Menu);
                settle();
            }
            BoldFigures orvel;
            orvel.done = median(done);
            orvel.laidOut = median(laidOut);
            orvel.stall = *std::max_element(stall.begin(), stall.end());
            // Bare Qt's side runs in a process of its own, given up on after a while.
            BoldFigures bare;
            QProcess child;
            child.start(QCoreApplication::applicationFilePath(), { QStringLiteral("--bare-bold"), QString::number(mb) });
            if (child.waitForFinished(bareLimitMs)) {
                const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
                bare.done = figures.value(0).toDouble();
                bare.laidOut = figures.value(1).toDouble();
                bare.stall = figures.value(2).toDouble();
            } else {
                child.kill();
                child.waitForFinished();
                bare.done = bare.laidOut = bare.stall = bareLimitMs;
                std::printf("(bare Qt's bold of %d MB was stopped after %d s; its figures are that limit)\n", mb, bareLimitMs / 1000);
            }
            printRow(qPrintable(QStringLiteral("Bold_Click %1 MB, until complete").arg(mb)), orvel.done, bare.done);
            printRow(qPrintable(QStringLiteral("Bold_Click %1 MB, longest stall of any round").arg(mb)), orvel.stall, bare.stall);
            printRow(qPrintable(QStringLiteral("Bold_Click %1 MB, until laid out to the end").arg(mb)), orvel.laidOut, bare.laidOut);
        }
    }

    // One line of 10 MB, shown with the cursor blinking.
    if (wanted("long-line")) {
        QString text = makeText(10 * 1024 * 1024);
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
        const auto shownFor10s = [](auto* edit) {
            edit->activateWindow();
            edit->setFocus();
            settle();
            StallMeter meter;
            QElapsedTimer clock;
            clock.start();
            waitFor([&] { return clock.elapsed() >= 10000; });
            return meter.longestMs();
        };
        RichEditBox* editor = orvelEditor(text);
        const double orvel = shownFor10s(editor);
        auto* frame = qobject_cast<platform::Frame*>(platform::Window::Current()->Content());
        frame->Navigate(&Orvel_2_5::PageTypes::MainOrv1Menu);
        settle();
        auto edit = bareEditor(text);
        const double bare = shownFor10s(edit.get());
        printRow("10 MB line shown 10 s, longest stall", orvel, bare);
    }
    return 0;
}
