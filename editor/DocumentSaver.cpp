// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/DocumentSaver.h"

#include "editor/DocumentState.h"
#include "editor/EncodingQuestion.h"
#include "editor/LineEnds.h"
#include "editor/SaveFileTypes.h"
#include "editor/SaveProposal.h"
#include "editor/SaveStream.h"

#include "platform/controls/ContentDialog.h"
#include "platform/encoding/TextCodec.h"
#include "platform/errors/ErrorReporter.h"
#include "platform/errors/Pause.h"
#include "platform/io/FileIO.h"
#include "platform/text/RichEditBox.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QtConcurrent/QtConcurrentRun>
#include <QTextDocument>

#include <chrono>
#include <utility>

namespace Orvel_2_5 {

namespace {

// A document up to this many characters is taken in one go (some milliseconds); a larger one a
// slice at a time.
constexpr int takenAtOnce = 1 << 20;
// A slice of a larger one (a fraction of a millisecond to take), between looks at the clock; a
// turn takes slices for at most a few milliseconds of the window's time.
constexpr int sliceChars = 1 << 17;
constexpr int sliceMs = 4;

// The file's text of a taken document, worked out on a worker.
QFuture<QString> convertedLater(RawDocumentText taken, LineEnd lineEnd)
{
    return QtConcurrent::run([taken = std::move(taken), lineEnd]() mutable { return fileTextOfRaw(std::move(taken), lineEnd); });
}

} // namespace

DocumentSaver::DocumentSaver(platform::RichEditBox* editor, DocumentState* state, QObject* parent)
    : QObject(parent)
    , editor_(editor)
    , state_(state)
{
}

platform::FileSavePicker DocumentSaver::savePickerFor(const QString& documentFile)
{
    platform::FileSavePicker picker;
    picker.SuggestedStartLocation(platform::PickerLocationId::DocumentsLibrary);
    for (const SaveFileType& type : saveFileTypes())
        picker.FileTypeChoices().Insert(QCoreApplication::translate("SaveFileTypes", type.label), QStringList { QLatin1String(type.extension) });
    picker.SuggestedFileName(QCoreApplication::translate("DocumentSaver", "Orvel Text"));
    if (!documentFile.isEmpty())
        picker.SuggestedSaveFile(platform::StorageFile::fromPath(documentFile));
    return picker;
}

QCoro::Task<bool> DocumentSaver::save()
{
    if (!state_)
        co_return false;
    if (state_->file().isEmpty())
        co_return co_await saveAs();
    const QPointer<DocumentSaver> self(this);
    state_->updateFileReadOnly();
    if (state_->isFileReadOnly() && !state_->isReadOnly()) {
        Q_EMIT notice(QCoreApplication::translate("DocumentSaver", "%1 is read-only: save it under another name").arg(state_->displayName()));
        co_return co_await saveAs();
    }
    const QString path = state_->file();
    const platform::FileIdentity& known = state_->fileIdentity();
    const platform::FileIdentity now = platform::FileIdentity::current(path, known);
    // A file that is gone is simply made again; one that another program wrote is not replaced
    // unasked.
    if (now.exists && known.differsFrom(now)) {
        platform::ContentDialog dialog;
        dialog.Title(QCoreApplication::translate("DocumentSaver", "%1 has been changed by another program").arg(state_->displayName()));
        dialog.Content(QCoreApplication::translate("DocumentSaver", "Saving replaces the other program's changes with your text."));
        dialog.PrimaryButtonText(QCoreApplication::translate("DocumentSaver", "Overwrite"));
        dialog.SecondaryButtonText(QCoreApplication::translate("DocumentSaver", "Save As\u2026"));
        dialog.CloseButtonText(QCoreApplication::translate("DocumentSaver", "Cancel"));
        dialog.DefaultButton(platform::ContentDialogButton::Close);
        const platform::ContentDialogResult answer = co_await dialog.ShowAsync();
        if (!self || !state_ || state_->file() != path)
            co_return false;
        if (answer == platform::ContentDialogResult::Secondary)
            co_return co_await saveAs();
        if (answer != platform::ContentDialogResult::Primary)
            co_return false;
    }
    co_return co_await writeTo(platform::StorageFile::fromPath(path));
}

QCoro::Task<bool> DocumentSaver::saveAs()
{
    // The page, and this object with it, can go while the dialog is open.
    const QPointer<DocumentSaver> self(this);
    if (!state_ || refusedAsReadOnly())
        co_return false;
    // A text imported from a Word document has no file: the proposal is a file beside it.
    const QString importedFrom = state_->importedFrom();
    const QString proposed = state_->file().isEmpty() && !importedFrom.isEmpty()
        ? SaveProposal(importedFrom).file(QLatin1String(saveFileTypes().front().extension))
        : state_->file();
    const platform::FileSavePicker savePicker = savePickerFor(proposed);
    const std::shared_ptr<platform::StorageFile> file = co_await savePicker.PickSaveFileAsync();
    if (!file || !self)
        co_return false;
    // Plain text written over the document it was imported from would lose that document; the
    // dialog's question about replacing a file does not say which file that is.
    if (!importedFrom.isEmpty() && SaveProposal(importedFrom).isSource(file->Path())) {
        platform::ErrorReporter::report(
            QStringLiteral("'%1' is the Word document this text was imported from and is not replaced; "
                           "save the text under another name")
                .arg(file->Name()));
        co_return false;
    }
    co_return co_await writeTo(file);
}

bool DocumentSaver::refusedAsReadOnly() const
{
    if (!state_ || !state_->isReadOnly())
        return false;
    platform::ErrorReporter::report(
        QStringLiteral("'%1' is shown read-only, as it is not a text file; nothing was written").arg(state_->displayName()));
    return true;
}

QCoro::Task<bool> DocumentSaver::writeTo(std::shared_ptr<platform::StorageFile> file)
{
    const QPointer<DocumentSaver> self(this);
    if (!editor_ || !state_)
        co_return false;
    if (refusedAsReadOnly())
        co_return false;
    // A save during a load waits for all of the text, and one during another save for that save
    // to end, the window answering meanwhile: a file written from part of the text would lose
    // the rest, and two saves would take the same text at once.
    while ((editor_ && editor_->isLoadingPlainText()) || writing_ > 0) {
        co_await platform::Pause(std::chrono::milliseconds(20));
        if (!self)
            co_return false;
    }
    if (!editor_ || !state_)
        co_return false;
    // A paste or format change still running is completed at once.
    editor_->finishLoadingPlainText();
    QTextDocument* document = editor_->document();
    const LineEnd lineEnd = state_->lineEnd();
    // Taken now: what is typed while the write goes on is not in the file, and keeps the mark.
    // A large text is taken a slice at a time, the editor held unchangeable meanwhile, so that
    // the window keeps answering. In an encoding that holds any text, each slice is written as
    // soon as it is taken (SaveStream); in another, line ends go in on a worker once it is all
    // taken, and the encoding can still be asked for again.
    const int revision = document->revision();
    const bool undoTracked = document->isUndoRedoEnabled();
    const platform::TextEncoding asked = state_->encoding();
    platform::TextEncoding encoding = asked;
    QString text;
    RawDocumentText taken;
    std::optional<QFuture<SaveStream::Outcome>> pending;
    std::optional<SaveStream::Outcome> streamed;
    const bool inSlices = document->characterCount() > takenAtOnce;
    bool toConvert = false;
    if (!inSlices) {
        text = fileTextOf(*document, lineEnd);
    } else {
        ++writing_;
        editor_->holdText(true);
        const QPointer<platform::RichEditBox> held(editor_);
        const int end = document->characterCount() - 1;
        std::unique_ptr<SaveStream> stream;
        if (platform::TextCodec(encoding).encodesAnyTextInPieces())
            stream = std::make_unique<SaveStream>(file->Path(), lineEnd, encoding);
        else
            taken.text.reserve(end);
        int from = 0;
        // Takes the text up to until, a slice at a time; bounded, it stops while the stream has
        // no room. Once the stream has all of it, the stream is told so, unless the program
        // changed the document while it was held: then all of it is taken again at once.
        const auto takeUpTo = [&](int until, bool bounded) {
            while (from < until) {
                if (stream && bounded && !stream->hasRoom())
                    return;
                const int to = std::min(until, from + sliceChars);
                if (stream) {
                    RawDocumentText piece;
                    appendRawText(*document, from, to, piece);
                    stream->append(std::move(piece));
                } else {
                    appendRawText(*document, from, to, taken);
                }
                from = to;
            }
            if (!stream || from < end || stream->isClosed())
                return;
            if (document->revision() == revision) {
                stream->finish();
                return;
            }
            stream->abandon();
            stream = std::make_unique<SaveStream>(file->Path(), lineEnd, encoding);
            RawDocumentText whole;
            appendRawText(*document, 0, document->characterCount() - 1, whole);
            stream->append(std::move(whole));
            stream->finish();
        };
        // A page that goes while its text is taken (the user leaving it), or a program that ends
        // meanwhile, has the rest taken at once, while the document is still whole: the save goes
        // on, as one already writing does, and the end of the program waits for it.
        const QMetaObject::Connection going = connect(editor_, &platform::RichEditBox::heldTextGoing, editor_, [&] { takeUpTo(end, false); });
        const QMetaObject::Connection quitting = connect(qApp, &QCoreApplication::aboutToQuit, editor_, [&] {
            takeUpTo(end, false);
            if (stream || taken.text.size() != end)
                return;
            // Nothing resumes this save once the program ends: the text taken whole is written now.
            try {
                platform::FileIO::writeBytes(file->Path(),
                                             platform::FileIO::encodeText(fileTextOfRaw(std::exchange(taken, RawDocumentText()), lineEnd), file->Name(), encoding));
            } catch (...) {
                platform::ErrorReporter::report(std::current_exception());
            }
        });
        // Released however this ends.
        const auto release = qScopeGuard([held, going, quitting] {
            QObject::disconnect(going);
            QObject::disconnect(quitting);
            if (held)
                held->holdText(false);
        });
        QElapsedTimer clock;
        for (;;) {
            clock.start();
            int before = -1;
            while (from < end && from != before && clock.elapsed() < sliceMs) {
                before = from;
                takeUpTo(std::min(end, from + sliceChars), true);
            }
            // A stream whose write failed already (a full disk) needs no more of the text.
            if (from >= end || (stream && stream->outcome().isFinished()))
                break;
            // A full stream is given a moment to write.
            co_await platform::Pause(std::chrono::milliseconds(from == before ? 1 : 0));
            if (from >= end)
                break;
            if (!self) {
                if (held)
                    takeUpTo(end, false);
                co_return false;
            }
            if (!editor_ || !state_ || editor_->document() != document) {
                --writing_;
                Q_EMIT writeFinished();
                co_return false;
            }
        }
        const bool whole = taken.text.size() == end;
        if (stream) {
            if (!stream->isClosed() && !stream->outcome().isFinished())
                takeUpTo(end, false);
            pending = stream->outcome();
        } else if (held && (document->revision() != revision || !whole)) {
            // Changed by the program meanwhile, not by the user: taken again as it is now.
            text = fileTextOf(*document, lineEnd);
        } else if (!whole) {
            if (self)
                --writing_;
            co_return false;
        } else {
            toConvert = true;
        }
    }
    if (pending) {
        // Written as it was taken; the hold is gone, and typing goes in while the rest is written.
        streamed = co_await *pending;
        if (!self)
            co_return !streamed->failure;
        --writing_;
        if (streamed->failure) {
            platform::ErrorReporter::report(streamed->failure);
            Q_EMIT writeFinished();
            co_return false;
        }
    } else if (toConvert) {
        QFuture<QString> converted = convertedLater(std::move(taken), lineEnd);
        text = co_await converted;
        if (self)
            --writing_;
    } else if (inSlices && self) {
        --writing_;
    }
    std::exception_ptr failure;
    platform::FileIdentity written = streamed ? streamed->identity : platform::FileIdentity();
    // The encoding is asked again while the one chosen cannot hold the text.
    while (!streamed) {
        std::optional<platform::UnencodableTextError> unencodable;
        if (!self) {
            // The page went while its text was taken: written all the same, nobody left to tell.
            try {
                co_await platform::FileIO::WriteTextAsync(file, text, encoding);
            } catch (...) {
                platform::ErrorReporter::report(std::current_exception());
                co_return false;
            }
            co_return true;
        }
        ++writing_;
        try {
            written = co_await platform::FileIO::WriteTextAsync(file, text, encoding);
        } catch (const platform::UnencodableTextError& e) {
            unencodable = e;
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self)
            co_return !failure && !unencodable;
        --writing_;
        if (!unencodable)
            break;
        Q_EMIT writeFinished();
        const std::optional<platform::TextEncoding> instead = co_await EncodingQuestion::askInsteadAsync(*unencodable);
        if (!instead || !self)
            co_return false;
        encoding = *instead;
    }
    if (failure) {
        platform::ErrorReporter::report(failure);
        Q_EMIT writeFinished();
        co_return false;
    }
    if (!state_ || !editor_)
        co_return true;
    // A line end or encoding chosen while the write went on is not what the file holds: like
    // typing meanwhile, it keeps the document modified, and the newer choice stands.
    const bool formatChanged = state_->lineEnd() != lineEnd || state_->encoding() != asked;
    if (!formatChanged)
        state_->setEncoding(encoding);
    if ((undoTracked && editor_->document()->revision() != revision) || formatChanged)
        state_->setFile(file->Path(), state_->lineEnd());
    else
        state_->markSaved(file->Path(), streamed && undoTracked ? std::optional(streamed->rawContentHash) : std::nullopt);
    state_->setFileIdentity(written);
    Q_EMIT saved(file->Path());
    Q_EMIT writeFinished();
    co_return true;
}

} // namespace Orvel_2_5
