// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editor/LineEnds.h"

#include "platform/encoding/TextEncoding.h"
#include "platform/io/FileIdentity.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <optional>

class QTextDocument;

namespace Orvel_2_5 {

// What the editor page knows about its document besides the text: the file it belongs to (none
// for a new document; the opened file; the file last saved to), the line end that file uses,
// and whether the text changed since it was loaded or saved. The modified state is the text
// document's own, so undoing back to the saved text clears it. Every file type the editor
// writes holds the characters alone, so a change of formatting alone (bold, a colour) leaves the
// document unmodified: the file would be the same byte for byte.
class DocumentState : public QObject {
    Q_OBJECT
public:
    // A new document (no file, LF line ends) over document, which must outlive this object.
    explicit DocumentState(QTextDocument* document, QObject* parent = nullptr);

    // The absolute path of the document's file; empty for a new document.
    QString file() const { return file_; }
    // The line end the document is written with.
    LineEnd lineEnd() const { return lineEnd_; }
    // The encoding, with its byte-order mark, the document is written in: the file's as read,
    // UTF-8 without a mark for a new document.
    platform::TextEncoding encoding() const { return encoding_; }
    // The document is written in encoding from its next save on.
    void setEncoding(const platform::TextEncoding& encoding);
    // The document is written with lineEnd from its next save on.
    void setLineEnd(LineEnd lineEnd);
    // Whether the document is only shown: a binary file shown as Latin-1 is never written back.
    bool isReadOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    // Whether the text changed since it was loaded or last saved; never while it loads.
    bool isModified() const;
    // The text is being loaded (true) or is all in (false): a load is no change of the user's,
    // and the document's marks meanwhile are not looked at.
    void setLoading(bool loading);

    // The file the text was imported from (a Word document), which is not its file: saving
    // proposes a file beside it and never writes over it. Empty when the text was not imported.
    QString importedFrom() const { return importedFrom_; }
    // The text was imported from path; the title names that document, marked as imported.
    void setImportedFrom(const QString& path);

    // The document now belongs to path, whose text used lineEnd.
    void setFile(const QString& path, LineEnd lineEnd);
    // The text now on disk at path is the editor's: path becomes the file, the mark goes.
    // textHash, when given, is platform::ContentHash of the document's raw text as written (taken
    // while it was written), so that it need not be read again.
    void markSaved(const QString& path, std::optional<std::uint64_t> textHash = std::nullopt);
    // The text now in the editor is the one its file holds (a load ended): changes of
    // formatting alone are measured from it.
    void rememberCleanText();
    // Whether the document holds formatting a text file cannot keep: bold, italic, underline
    // or strikethrough anywhere in it.
    bool holdsFormatting() const;

    // What the document's file was when it was loaded or last saved (size, time, hash), to tell a
    // change by another program; an identity that does not exist for a new document.
    const platform::FileIdentity& fileIdentity() const { return identity_; }
    // The file is now what identity says (after a load or a save).
    void setFileIdentity(const platform::FileIdentity& identity) { identity_ = identity; }

    // Whether the document's file exists and this user may not write it; looked at again by
    // updateFileReadOnly(), which setFile() and markSaved() call.
    bool isFileReadOnly() const { return fileReadOnly_; }
    // Looks again whether the file may be written; titleChanged() when that changed.
    void updateFileReadOnly();

    // The name a document without a file shows instead of "Untitled" (a recovered document whose
    // file has changed since); empty for none.
    void setNameWithoutFile(const QString& name);

    // The name shown for the document: its file's name, the name of the Word document it was
    // imported from marked "(imported)" while it has no file of its own, the name given to
    // setNameWithoutFile, or "Untitled".
    QString displayName() const;
    // The window title part for the document: the name, after a "• " mark while modified, and
    // " [Read-only]" after it for a file this user may not write.
    QString title() const;
    // path as a person reads it, with the home folder as "~".
    static QString shownPath(const QString& path);

Q_SIGNALS:
    // The document's file changed (path empty: none).
    void documentFileChanged(const QString& path);
    // The title changed (a new file, or the modified mark came or went).
    void titleChanged(const QString& title);
    // The encoding or the line end the document is written with changed.
    void formatChanged();

private:
    void modificationChanged(bool modified);

    QPointer<QTextDocument> document_;
    // The text as its file holds it (and the way it is written), for telling a change of formatting alone from one of the
    // text: its length and a hash; the length is -1 when unknown (a text too long to hash at
    // every save), and then any change is one.
    int cleanLength_ = -1;
    std::uint64_t cleanHash_ = 0;
    // The hash markSaved was given, for rememberCleanText to take instead of reading the text.
    std::optional<std::uint64_t> savedHash_;
    int cleanRevision_ = 0;
    LineEnd cleanLineEnd_ = LineEnd::Lf;
    platform::TextEncoding cleanEncoding_;
    bool restoring_ = false;
    bool loading_ = false;
    QString file_;
    LineEnd lineEnd_ = LineEnd::Lf;
    platform::TextEncoding encoding_;
    bool readOnly_ = false;
    QString importedFrom_;
    QString nameWithoutFile_;
    platform::FileIdentity identity_;
    bool fileReadOnly_ = false;
};

} // namespace Orvel_2_5
