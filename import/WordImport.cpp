// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/WordImport.h"

#include "platform/look/BusyPointer.h"
#include "import/DocxEngine.h"
#include "import/WordText.h"

#include "docx/DocxText.h"

#include "platform/io/FileOpenPicker.h"

#include <QCoreApplication>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>

namespace Orvel_2_5::textimport {

namespace {

// The engine's outcome in the editor's terms, built on the worker thread.
struct Conversion {
    // Starts as Failure, so that the early return of convert() when the engine does not open is
    // reported as a failure.
    orvel::docx::Status status = orvel::docx::Status::Failure;
    platform::FormattedText text;
    QString error;
};

platform::UnderlineType underlineOf(orvel::docx::Underline underline)
{
    using orvel::docx::Underline;
    switch (underline) {
    case Underline::None:
        return platform::UnderlineType::None;
    case Underline::Single:
        return platform::UnderlineType::Single;
    case Underline::Dash:
        return platform::UnderlineType::Dash;
    case Underline::Dotted:
        return platform::UnderlineType::Dotted;
    case Underline::DashDot:
        return platform::UnderlineType::DashDot;
    case Underline::DashDotDot:
        return platform::UnderlineType::DashDotDot;
    case Underline::Wave:
        return platform::UnderlineType::Wave;
    }
    // Reached only by a value that matches none of the cases: such text stays underlined, as
    // Single, instead of losing its underline.
    return platform::UnderlineType::Single;
}

platform::CharacterFormat formatOf(const orvel::docx::RunFormat& format)
{
    // The values go by position, so their order here has to stay bold, italic, strikethrough,
    // underline.
    return { format.bold, format.italic, format.strikethrough, underlineOf(format.underline) };
}

// Runs on a worker thread and throws nothing of its own for a failed engine: status and error
// carry the outcome back to importWordDocument(), which raises the error there.
Conversion convert(const QByteArray& bytes)
{
    Conversion out;
    QString why;
    const DocxEngine* engine = DocxEngine::open(&why);
    if (!engine) {
        out.error = why;
        return out;
    }
    orvel::docx::FormattedResult result =
        engine->extractFormattedText(reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size()));
    out.status = result.status;
    out.error = QString::fromStdString(result.error);
    QString piece;
    for (std::size_t i = 0; i < result.paragraphs.size(); ++i) {
        orvel::docx::FormattedParagraph& paragraph = result.paragraphs[i];
        // A separator, not a terminator: three paragraphs give two endParagraph() calls, and a
        // document without paragraphs gives none.
        if (i > 0)
            out.text.endParagraph();
        // Runs carry only a length, so each one's start is the sum of the lengths before it, in
        // UTF-16 units: runs of 5 and 3 units are taken from 0 and 5. The offset moves by
        // run.length, not by the size of piece, which makeEditorSafe() is free to change.
        std::size_t at = 0;
        for (const orvel::docx::FormattedRun& run : paragraph.runs) {
            piece = QString::fromUtf16(paragraph.text.data() + at, qsizetype(run.length));
            // Breaks in a run stay inside the paragraph; nothing of the text may pass for the
            // editor's own structure.
            platform::FormattedText::makeEditorSafe(piece);
            out.text.append(piece, formatOf(run.format));
            at += run.length;
        }
        // Each paragraph's memory goes as soon as it is converted.
        paragraph = {};
    }
    return out;
}

} // namespace

const QStringList& importableFileTypes()
{
    static const QStringList types { QStringLiteral(".docx") };
    return types;
}

QString missingMainPartMessage()
{
    return QCoreApplication::translate("WordImport", "This Word document has no main text part");
}

QCoro::Task<std::shared_ptr<platform::StorageFile>> pickWordDocument(const QObject* owner)
{
    // The owner may be destroyed while the dialog is open, so after the co_await only this guard
    // is asked, not the raw pointer. A null owner also ends in a null result, after the dialog was
    // shown.
    const QPointer<const QObject> guard(owner);
    platform::FileOpenPicker picker;
    picker.SuggestedStartLocation(platform::PickerLocationId::DocumentsLibrary);
    picker.FileTypeFilter().append(importableFileTypes());
    std::shared_ptr<platform::StorageFile> file = co_await picker.PickSingleFileAsync();
    if (!guard)
        co_return std::shared_ptr<platform::StorageFile>();
    co_return file;
}

QCoro::Task<std::optional<ImportedWordDocument>> importWordDocument(std::shared_ptr<platform::StorageFile> file)
{
    // Lives in the coroutine's frame, so it covers both the reading and the conversion and ends
    // with the return or an exception.
    const platform::BusyPointer busy;
    // Throws for a null file, which is why file is dereferenced below without a check.
    const QByteArray bytes = co_await readWordFile(file);
    // Built outside the co_await: g++ 12 destroys a function object argument inside one twice.
    QFuture<Conversion> work = QtConcurrent::run([bytes] { return convert(bytes); });
    const Conversion result = co_await work;
    switch (result.status) {
    // Not an error here: the empty result lets the caller tell this case from a document that
    // could not be read.
    case orvel::docx::Status::MissingMainPart:
        co_return std::nullopt;
    case orvel::docx::Status::Failure:
        // Does not return, so control cannot fall through into the Text case.
        failWordDocument(*file, result.error);
    case orvel::docx::Status::Text:
        break;
    }
    co_return ImportedWordDocument { result.text, file->Path() };
}

} // namespace Orvel_2_5::textimport
