// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/DocumentPrint.h"

#include "editor/PrintEngine.h"

#include "platform/look/Contrast.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

namespace Orvel_2_5 {

namespace {

using platform::Contrast;

const QColor paper = Qt::white;

// A format's colours as they print on white.
void makeReadableOnPaper(QTextCharFormat& format)
{
    // A format without a foreground of its own is left alone, so that it goes on using the default
    // text colour.
    if (format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().style() != Qt::NoBrush)
        format.setForeground(Contrast::atLeast(format.foreground().color(), paper, 4.5));
    // A dark scheme's backgrounds would cover the page in ink; light ones stay as marks.
    if (format.hasProperty(QTextFormat::BackgroundBrush) && Contrast::luminance(format.background().color()) < 0.5)
        format.clearBackground();
}

} // namespace

// Works in two passes: highlighting is first merged into the copy as real formats, then every
// fragment of the copy has its colours adjusted. The document passed in is only read.
std::unique_ptr<QTextDocument> DocumentPrint::printable(const QTextDocument& document)
{
    std::unique_ptr<QTextDocument> copy(document.clone());
    copy->setDefaultFont(document.defaultFont());
    copy->setDefaultTextOption(document.defaultTextOption());
    // Highlighting lives in the layout of each paragraph, which the copy does not have.
    QTextCursor cursor(copy.get());
    // The blocks walked are the original's while the cursor edits the copy; this works because
    // both hold the same text at the same positions. In a block at 10, a range starting at 3 with
    // length 4 selects 13 to 17.
    for (QTextBlock block = document.firstBlock(); block.isValid(); block = block.next()) {
        if (!block.layout())
            continue;
        for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
            QTextCharFormat format = range.format;
            makeReadableOnPaper(format);
            cursor.setPosition(block.position() + range.start);
            cursor.setPosition(block.position() + range.start + range.length, QTextCursor::KeepAnchor);
            // Merging keeps what the highlighting does not set, such as bold given by hand.
            cursor.mergeCharFormat(format);
        }
    }
    // The document's own colours, set by hand or pasted, as they print.
    cursor.setPosition(0);
    for (QTextBlock block = copy->firstBlock(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextCharFormat format = fragment.charFormat();
            const QTextCharFormat before = format;
            makeReadableOnPaper(format);
            // Fragments that already print well are skipped, which saves an edit for each.
            if (format == before)
                continue;
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            // Replaced and not merged: a merge only adds or changes properties, so a background
            // cleared above would stay in the copy.
            cursor.setCharFormat(format);
        }
    }
    return copy;
}

bool DocumentPrint::writePdf(const QTextDocument& document, const QString& path, QString* error)
{
    QString why;
    const PrintEngine* engine = PrintEngine::open(&why);
    if (!engine) {
        if (error)
            *error = QCoreApplication::translate("DocumentPrint", "Could not write %1: %2").arg(path, why);
        return false;
    }
    // The temporary copy lives until the call returns, so the engine must be done with it by then.
    return engine->writePdf(*printable(document), path, error);
}

QString DocumentPrint::pdfNameFor(const QString& name)
{
    const QFileInfo info(name);
    // Only the last extension goes: "notes.tar.gz" becomes "notes.tar.pdf". A name such as
    // ".profile" has nothing before its dot and is kept whole, giving ".profile.pdf".
    const QString base = info.completeBaseName().isEmpty() ? info.fileName() : info.completeBaseName();
    const QString file = base + QStringLiteral(".pdf");
    // A bare name has the path "." too, so the two are told apart by the text: "a.txt" gives
    // "a.pdf", while "./a.txt" gives "./a.pdf".
    return info.path() == QLatin1String(".") && !name.startsWith(QLatin1String("./")) ? file : info.path() + QLatin1Char('/') + file;
}

} // namespace Orvel_2_5
