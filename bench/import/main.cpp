// SPDX-License-Identifier: GPL-3.0-or-later
// orvel_bench_import DOCX...: imports Word documents through the main menu's import command, from
// the moment the name is entered in the picker to the moment the editor holds the whole text and
// has painted it, and then until the whole text is laid out; and compares both with bare Qt
// putting the same text into a shown QTextEdit (setPlainText) in the same run. Also prints the
// longest time the UI thread went without serving a 1 ms timer during each.
#include "BenchSupport.h"

#include "app/App.h"

#include "docx/DocxText.h"

#include "platform/errors/ErrorReporter.h"
#include "platform/shell/Frame.h"
#include "platform/shell/Page.h"
#include "platform/text/RichEditBox.h"
#include "platform/shell/Window.h"

#include "pages/types/PageTypes.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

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
    double shownMs = 0;    // the whole text in the editor, painted
    double laidOutMs = 0;  // and all of it laid out
    double stallMs = 0;
    double pageMs = 0; // until the editor page was shown, before its text goes in (read, engine, page)
};

Figures bareQt(const QString& text)
{
    QTextEdit edit;
    edit.resize(900, 700);
    edit.show();
    QApplication::processEvents();
    StallMeter meter;
    QElapsedTimer clock;
    clock.start();
    edit.setPlainText(text);
    edit.repaint();
    Figures f;
    f.shownMs = msSince(clock);
    f.stallMs = meter.longestMs();
    // Laying the rest out at once blocks on both sides alike; it is not a stall of the import.
    edit.document()->documentLayout()->documentSize();
    f.laidOutMs = msSince(clock);
    return f;
}

Figures throughOrvel(const QString& path, qsizetype characters)
{
    platform::Frame* frame = rootFrame();
    QFileDialog* picker = pickerFromMenu(QStringLiteral("ImportWord"));
    picker->setDirectory(QFileInfo(path).absolutePath());
    auto* name = picker->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    name->setText(QFileInfo(path).fileName());

    StallMeter meter;
    QElapsedTimer clock;
    clock.start();
    qint64 navigatedNs = -1;
    const QMetaObject::Connection onNavigated = QObject::connect(frame, &platform::Frame::navigated, frame,
                                                                 [&] { navigatedNs = clock.nsecsElapsed(); });
    QTest::keyClick(name, Qt::Key_Return);
    // Done when the whole text (plus the document's closing paragraph mark) is in the editor.
    const bool loaded = waitFor([&] {
        platform::RichEditBox* edit = editorShown();
        return edit && !edit->isLoadingPlainText() && edit->document()->characterCount() == characters + 1;
    }, 600000);
    Figures f;
    if (!loaded) {
        std::fprintf(stderr, "the editor did not receive the whole text (%lld of %lld characters)\n",
                     editorShown() ? (long long)editorShown()->document()->characterCount() - 1 : -1LL, (long long)characters);
        f.shownMs = f.laidOutMs = -1;
        return f;
    }
    platform::RichEditBox* edit = editorShown();
    edit->repaint();
    f.shownMs = msSince(clock);
    f.stallMs = meter.longestMs();
    edit->document()->documentLayout()->documentSize();
    f.laidOutMs = msSince(clock);
    f.pageMs = navigatedNs / 1e6;
    QObject::disconnect(onNavigated);
    return f;
}

void keepBest(Figures& best, const Figures& other)
{
    best.shownMs = std::min(best.shownMs, other.shownMs);
    best.laidOutMs = std::min(best.laidOutMs, other.laidOutMs);
    best.stallMs = std::min(best.stallMs, other.stallMs);
    best.pageMs = std::min(best.pageMs, other.pageMs);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: orvel_bench_import DOCX...\n");
        return 2;
    }

    Orvel_2_5::App app;
    bench_support::launch(app);

    std::printf("%-16s %9s | %-30s | %-30s | %-19s | %s\n", "", "", "imported and shown", "and laid out whole", "longest UI stall",
                "editor page shown");
    std::printf("%-16s %9s | %9s %9s %9s | %9s %9s %9s | %9s %9s | %9s\n", "document", "chars", "orvel ms", "Qt ms", "ratio",
                "orvel ms", "Qt ms", "ratio", "orvel ms", "Qt ms", "orvel ms");
    for (int i = 1; i < argc; ++i) {
        const QString path = QFileInfo(QString::fromLocal8Bit(argv[i])).absoluteFilePath();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return 2;
        const QByteArray bytes = file.readAll();
        const orvel::docx::Result readable = orvel::docx::extractText(
            reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size()), orvel::docx::TextForm::Readable);
        if (readable.status != orvel::docx::Status::Text)
            return 3;
        // The same text as bare Qt is given it: the lines without the last line end.
        QString text(reinterpret_cast<const QChar*>(readable.text.data()), qsizetype(readable.text.size()));
        if (text.endsWith(u'\n'))
            text.chop(1);
        const qsizetype characters = text.size();

        // Warm both paths once, then alternate; the best of two runs of each is kept.
        bareQt(text);
        Figures orvel = throughOrvel(path, characters);
        Figures bare = bareQt(text);
        keepBest(orvel, throughOrvel(path, characters));
        keepBest(bare, bareQt(text));
        rootFrame()->Navigate(&Orvel_2_5::PageTypes::MainOrv1Menu);
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        std::printf("%-16s %9lld | %9.1f %9.1f %9.2f | %9.1f %9.1f %9.2f | %9.1f %9.1f | %9.1f\n", qPrintable(QFileInfo(path).fileName()),
                    (long long)characters, orvel.shownMs, bare.shownMs, orvel.shownMs / bare.shownMs, orvel.laidOutMs,
                    bare.laidOutMs, orvel.laidOutMs / bare.laidOutMs, orvel.stallMs, bare.stallMs, orvel.pageMs);
        std::fflush(stdout);
    }
    return 0;
}
