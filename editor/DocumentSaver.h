// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/io/FileSavePicker.h"
#include "platform/io/StorageFile.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>

namespace platform {
class RichEditBox;
}

namespace Orvel_2_5 {

class DocumentState;

// Writes the editor's text to a file: in place to the document's own file, or to a file the
// user picks in the save dialog. The text is written with the document's line end, in one
// atomic replacement, so a failed write leaves the file on disk as it was. The text is written in
// the document's encoding; when that cannot hold a character of it, the user is asked first
// (EncodingQuestion). A read-only document is never written.
class DocumentSaver : public QObject {
    Q_OBJECT
public:
    // Saves the text of editor, whose document state is state; both must outlive this object.
    DocumentSaver(platform::RichEditBox* editor, DocumentState* state, QObject* parent = nullptr);

    // The save dialog for a document whose file is documentFile: the nine file types in order;
    // for a document with a file, that file's folder and name with its type chosen; for a new
    // document (documentFile empty), "Orvel Text" in the documents folder.
    static platform::FileSavePicker savePickerFor(const QString& documentFile);

    // Writes to the document's file when it has one, otherwise as saveAs does. True once written.
    // A file this user may not write goes to saveAs, with a notice() saying why. A file that
    // another program changed since it was loaded or last saved asks first: Overwrite, Save As…
    // or Cancel.
    QCoro::Task<bool> save();
    // Asks for a file in a fresh save dialog and writes to it. False when the user cancels or the
    // write fails (reported to the ErrorReporter); the document then keeps its file and mark.
    QCoro::Task<bool> saveAs();

    // Whether a write is going on.
    bool isSaving() const { return writing_ > 0; }

Q_SIGNALS:
    // The text was written to path.
    void saved(const QString& path);
    // A write ended, written or not.
    void writeFinished();
    // A line to show the user about a save (why a dialog came instead of a write).
    void notice(const QString& text);

private:
    // Reports that a read-only document is not written; false for any other.
    bool refusedAsReadOnly() const;
    QCoro::Task<bool> writeTo(std::shared_ptr<platform::StorageFile> file);

    QPointer<platform::RichEditBox> editor_;
    QPointer<DocumentState> state_;
    int writing_ = 0;
};

} // namespace Orvel_2_5
