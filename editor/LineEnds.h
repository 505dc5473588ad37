// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

class QTextCharFormat;
class QTextDocument;

namespace Orvel_2_5 {

// The line end a text file uses.
enum class LineEnd { Lf, CrLf, Cr };

// The kind of text's first line end; LF, the line end of the system's tools, when it has none.
LineEnd lineEndOf(const QString& text);

// The characters of a line end ("\n", "\r\n" or "\r").
QString lineEndText(LineEnd lineEnd);
// The line end's name as a snapshot keeps it ("LF", "CRLF", "CR").
QString lineEndName(LineEnd lineEnd);
// The line end of a name lineEndName gives; LF for any other.
LineEnd lineEndNamed(const QString& name);

// Marks every U+2028 now in document as a character of the file, so that fileTextOf writes it
// back as itself; one typed with Shift+Enter or pasted as a line break carries no mark and is a
// line end. Neither the undo history nor the modified state changes.
void markFileLineSeparators(QTextDocument& document);

// Marks the U+2028 characters at positions of document as the file's own, as
// markFileLineSeparators does (a text taken back from a snapshot).
void markFileLineSeparatorsAt(QTextDocument& document, const QList<int>& positions);

// Whether the character format carries the mark of markFileLineSeparators.
bool isFileLineSeparatorFormat(const QTextCharFormat& format);
// The same format without that mark.
void clearFileLineSeparatorMark(QTextCharFormat& format);

// document's text as the file holds it: each paragraph break, and each line break that was not
// in the file, becomes lineEnd; no line end is added at the end or taken away; embedded objects
// are left out, as the editor's plain text leaves them out.
QString fileTextOf(const QTextDocument& document, LineEnd lineEnd);

// A document's raw text as QTextDocument::toRawText gives it, with what of it fileTextOf needs
// the formats for: the U+2028 that are the file's own and the embedded objects' stand-ins.
struct RawDocumentText {
    QString text;
    // Positions of the U+2028 written as they are.
    QList<qsizetype> fileLineSeparators;
    // Positions of the U+FFFC left out.
    QList<qsizetype> embeddedObjects;
};

// Appends document's raw text in [from, to) to taken, at about the cost of a copy
// (platform::RawText); to stops before the document's last break. The caller reserves room for
// a text taken in many pieces.
void appendRawText(const QTextDocument& document, int from, int to, RawDocumentText& taken);

// The same as fileTextOf, from a document's raw text taken with appendRawText; taken's text is
// reused when lineEnd is one character. Reads no document, so it may run on any thread.
QString fileTextOfRaw(RawDocumentText taken, LineEnd lineEnd);
// Whether fileTextOfRaw leaves every character of taken where it is (a line end of one
// character, no embedded object left out), so that putLineEndsInPlace can do its work.
bool lineEndsGoInPlace(const RawDocumentText& taken, LineEnd lineEnd);
// What fileTextOfRaw does, for the characters of taken's text in [from, to), in place; only
// where lineEndsGoInPlace. A text done a range at a time stays in the processor's cache.
void putLineEndsInPlace(RawDocumentText& taken, qsizetype from, qsizetype to, LineEnd lineEnd);

} // namespace Orvel_2_5
