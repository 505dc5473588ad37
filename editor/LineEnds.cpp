// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/LineEnds.h"

#include "platform/text/RawText.h"
#include "platform/text/TextDocument.h"

#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace Orvel_2_5 {

namespace {

// A character format property of our own: set on a U+2028 that came from the file.
constexpr int fileLineSeparatorProperty = QTextFormat::UserProperty + 0x2028;

} // namespace

// The first break found decides, so "a\r\nb\n" gives CrLf although a lone LF follows later.
LineEnd lineEndOf(const QString& text)
{
    const qsizetype size = text.size();
    for (qsizetype at = 0; at < size; ++at) {
        const QChar c = text.at(at);
        if (c == u'\n')
            return LineEnd::Lf;
        // A CR needs its follower looked at before it can be told from CRLF. The bounds test comes
        // first, so a CR that is the last character counts as Cr and nothing past the end is read.
        if (c == u'\r')
            return at + 1 < size && text.at(at + 1) == u'\n' ? LineEnd::CrLf : LineEnd::Cr;
    }
    return LineEnd::Lf;
}

// The length of this text also steers fileTextOf and fileTextOfRaw: one character lets them write
// over the text they hold, two make them build a second string.
QString lineEndText(LineEnd lineEnd)
{
    switch (lineEnd) {
    case LineEnd::CrLf:
        return QStringLiteral("\r\n");
    case LineEnd::Cr:
        return QStringLiteral("\r");
    case LineEnd::Lf:
        break;
    }
    return QStringLiteral("\n");
}

QString lineEndName(LineEnd lineEnd)
{
    switch (lineEnd) {
    case LineEnd::CrLf:
        return QStringLiteral("CRLF");
    case LineEnd::Cr:
        return QStringLiteral("CR");
    case LineEnd::Lf:
        break;
    }
    return QStringLiteral("LF");
}

// The comparison is exact, so "crlf" in small letters falls through to Lf.
LineEnd lineEndNamed(const QString& name)
{
    if (name == QLatin1String("CRLF"))
        return LineEnd::CrLf;
    if (name == QLatin1String("CR"))
        return LineEnd::Cr;
    return LineEnd::Lf;
}

// The caller vouches for positions: each must be that of a U+2028 in document, as the mark goes
// onto whatever character stands there.
void markFileLineSeparatorsAt(QTextDocument& document, const QList<int>& positions)
{
    if (positions.isEmpty())
        return;
    // Both states are read before anything is touched; with undo off, the marks do not become a
    // step that the user could undo.
    const bool modified = document.isModified();
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    QTextCharFormat mark;
    mark.setProperty(fileLineSeparatorProperty, true);
    QTextCursor cursor(&document);
    // One edit, so that whoever watches the document's modified state sees it change once, not
    // once a mark (DocumentState reads the whole text each time).
    cursor.beginEditBlock();
    for (const int at : positions) {
        cursor.setPosition(at);
        // The selection spans exactly the one character, so its neighbours stay unmarked; merging,
        // unlike setting a format, keeps its other properties.
        cursor.setPosition(at + 1, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(mark);
    }
    cursor.endEditBlock();
    document.setUndoRedoEnabled(undo);
    // Put back last, because the merge itself counts as a change and would leave the document
    // modified.
    document.setModified(modified);
}

void markFileLineSeparators(QTextDocument& document)
{
    // Raw text has one character for each cursor position, so an index found here serves as a
    // position below. toPlainText would not do: it turns U+2028 into a newline.
    const QString raw = document.toRawText();
    qsizetype at = raw.indexOf(QChar::LineSeparator);
    if (at < 0)
        return;
    const bool modified = document.isModified();
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    QTextCharFormat mark;
    mark.setProperty(fileLineSeparatorProperty, true);
    QTextCursor cursor(&document);
    // One edit, as in markFileLineSeparatorsAt.
    cursor.beginEditBlock();
    // raw is a copy from before the marking, and its indexes stay right because a change of format
    // moves no character.
    for (; at >= 0; at = raw.indexOf(QChar::LineSeparator, at + 1)) {
        cursor.setPosition(int(at));
        cursor.setPosition(int(at) + 1, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(mark);
    }
    cursor.endEditBlock();
    document.setUndoRedoEnabled(undo);
    document.setModified(modified);
}

// A format without the property reads as false, which is what makes an unmarked U+2028 a line end.
bool isFileLineSeparatorFormat(const QTextCharFormat& format)
{
    return format.boolProperty(fileLineSeparatorProperty);
}

void clearFileLineSeparatorMark(QTextCharFormat& format)
{
    format.clearProperty(fileLineSeparatorProperty);
}

// One pass with two ways of writing. A line end of one character is written over raw itself, where
// out never gets ahead of i because nothing grows. For CRLF, the runs between special characters
// are copied whole into text.
QString fileTextOf(const QTextDocument& document, LineEnd lineEnd)
{
    // The raw text comes out of the document in one pass over its pieces; walking it paragraph
    // by paragraph and fragment by fragment took several times longer on a large text. Every
    // character the document uses for its own structure, and every line separator and object
    // stand-in, lies at or above U+2028: the rest is copied as it is.
    QString raw = document.toRawText();
    const QString end = lineEndText(lineEnd);
    // A cursor's charFormat is that of the character before it, hence the position one further on.
    // The const_cast only satisfies QTextCursor's constructor; the document is read, not changed.
    const auto formatAt = [&](qsizetype position) {
        QTextCursor cursor(const_cast<QTextDocument*>(&document));
        cursor.setPosition(int(position) + 1);
        return cursor.charFormat();
    };
    QString text;
    const bool inPlace = end.size() == 1;
    if (!inPlace)
        text.reserve(raw.size() + document.blockCount() * (end.size() - 1));
    QChar* const data = raw.data();
    const qsizetype size = raw.size();
    qsizetype out = 0;
    qsizetype copied = 0;
    // For CRLF, copied is the start of the run not yet written. With "ab", a paragraph break and
    // "c", the break at 2 writes "ab" and "\r\n" and sets copied to 3; the "c" follows after the
    // loop.
    const auto put = [&](qsizetype at, QStringView what) {
        if (inPlace) {
            for (QChar c : what)
                data[out++] = c;
            return;
        }
        text += QStringView(raw).sliced(copied, at - copied);
        text += what;
        copied = at + 1;
    };
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = data[i].unicode();
        if (c < QChar::LineSeparator) [[likely]] {
            if (inPlace)
                data[out++] = data[i];
            continue;
        }
        switch (c) {
        case QChar::ParagraphSeparator:
        case 0xFDD0:
        case 0xFDD1:
            put(i, end);
            break;
        case QChar::LineSeparator:
            put(i, isFileLineSeparatorFormat(formatAt(i)) ? QStringView(data + i, 1) : QStringView(end));
            break;
        case QChar::ObjectReplacementCharacter:
            // The stand-in of an image or other object; a character the user typed stays.
            put(i, platform::isEmbeddedObject(formatAt(i)) ? QStringView() : QStringView(data + i, 1));
            break;
        // An ordinary character above U+2028, such as a Chinese one. In place it has to be moved
        // down like any other; for CRLF it simply stays part of the current run.
        default:
            if (inPlace)
                data[out++] = data[i];
        }
    }
    // Left-out objects make out smaller than size, and the cut removes the leftover tail.
    if (inPlace) {
        raw.truncate(out);
        return raw;
    }
    text += QStringView(raw).sliced(copied);
    return text;
}

void appendRawText(const QTextDocument& document, int from, int to, RawDocumentText& taken)
{
    // characterCount includes the document's last break. An empty document counts 1, so to becomes
    // 0 and nothing is appended.
    to = std::min(to, document.characterCount() - 1);
    if (from >= to)
        return;
    // Positions are recorded in the joined text, not in the piece: with 100 characters already
    // taken, a separator at 5 of this piece is stored as 105. Since base grows with each piece,
    // both lists stay sorted, which the later passes rely on.
    const qsizetype base = taken.text.size();
    platform::RawText::append(document, from, to, taken.text);
    const QStringView added = QStringView(taken.text).sliced(base);
    // Only these two characters need their formats read; the search for them is fast.
    const auto formatAt = [&](qsizetype at) {
        QTextCursor cursor(const_cast<QTextDocument*>(&document));
        cursor.setPosition(from + int(at) + 1);
        return cursor.charFormat();
    };
    for (qsizetype at = added.indexOf(QChar::LineSeparator); at >= 0; at = added.indexOf(QChar::LineSeparator, at + 1)) {
        if (isFileLineSeparatorFormat(formatAt(at)))
            taken.fileLineSeparators.append(base + at);
    }
    for (qsizetype at = added.indexOf(QChar::ObjectReplacementCharacter); at >= 0;
         at = added.indexOf(QChar::ObjectReplacementCharacter, at + 1)) {
        // A U+FFFC that is no object is not recorded, and so is kept as text.
        if (platform::isEmbeddedObject(formatAt(at)))
            taken.embeddedObjects.append(base + at);
    }
}

// CRLF would lengthen the text and a dropped object would shorten it; either moves the characters
// behind it and makes the recorded positions wrong.
bool lineEndsGoInPlace(const RawDocumentText& taken, LineEnd lineEnd)
{
    return lineEnd != LineEnd::CrLf && taken.embeddedObjects.isEmpty();
}

void putLineEndsInPlace(RawDocumentText& taken, qsizetype from, qsizetype to, LineEnd lineEnd)
{
    // Nothing is left out, so every character stays where it is: a line end of one character
    // replaces each break, in a pass that costs little more than reading the text.
    char16_t* const data = reinterpret_cast<char16_t*>(taken.text.data());
    const char16_t lineEndCharacter = lineEnd == LineEnd::Cr ? u'\r' : u'\n';
    // Lets a range start anywhere: with separators at 5 and 40 and from 10, the comparison begins
    // at 40.
    auto kept = std::lower_bound(taken.fileLineSeparators.cbegin(), taken.fileLineSeparators.cend(), from);
    for (qsizetype i = from; i < to; ++i) {
        const char16_t c = data[i];
        if (c < QChar::LineSeparator) [[likely]]
            continue;
        switch (c) {
        case QChar::ParagraphSeparator:
        case 0xFDD0:
        case 0xFDD1:
            data[i] = lineEndCharacter;
            break;
        case QChar::LineSeparator:
            // kept moves on only when its position is met, so it always names the next separator
            // of the file's own; any other U+2028 is a break.
            if (kept != taken.fileLineSeparators.cend() && *kept == i)
                ++kept;
            else
                data[i] = lineEndCharacter;
            break;
        default:
            break;
        }
    }
}

// taken comes by value, so a caller that moves it in has its buffer reused rather than copied.
QString fileTextOfRaw(RawDocumentText taken, LineEnd lineEnd)
{
    const QString end = lineEndText(lineEnd);
    const bool inPlace = end.size() == 1;
    QString& text = taken.text;
    // Past this point the text either has objects to drop or gets CRLF, so characters have to
    // move.
    if (lineEndsGoInPlace(taken, lineEnd)) {
        putLineEndsInPlace(taken, 0, text.size(), lineEnd);
        return std::move(text);
    }
    QString out;
    // A guess of one line end per 32 characters: 3200 characters get room for 100 more. Shorter
    // lines only make the string grow again.
    if (!inPlace)
        out.reserve(text.size() + text.size() / 32);
    QChar* const data = text.data();
    const qsizetype size = text.size();
    qsizetype written = 0;
    qsizetype copied = 0;
    // Both lists are in order of position, as is the pass.
    auto kept = taken.fileLineSeparators.cbegin();
    auto dropped = taken.embeddedObjects.cbegin();
    const auto put = [&](qsizetype at, QStringView what) {
        if (inPlace) {
            for (QChar c : what)
                data[written++] = c;
            return;
        }
        out += QStringView(text).sliced(copied, at - copied);
        out += what;
        copied = at + 1;
    };
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = data[i].unicode();
        if (c < QChar::LineSeparator) [[likely]] {
            if (inPlace)
                data[written++] = data[i];
            continue;
        }
        switch (c) {
        case QChar::ParagraphSeparator:
        case 0xFDD0:
        case 0xFDD1:
            put(i, end);
            break;
        case QChar::LineSeparator: {
            const bool own = kept != taken.fileLineSeparators.cend() && *kept == i;
            if (own)
                ++kept;
            put(i, own ? QStringView(data + i, 1) : QStringView(end));
            break;
        }
        case QChar::ObjectReplacementCharacter: {
            // The recorded position decides, in place of the format fileTextOf would read from the
            // document.
            const bool object = dropped != taken.embeddedObjects.cend() && *dropped == i;
            if (object)
                ++dropped;
            put(i, object ? QStringView() : QStringView(data + i, 1));
            break;
        }
        default:
            if (inPlace)
                data[written++] = data[i];
        }
    }
    if (inPlace) {
        text.truncate(written);
        return std::move(text);
    }
    out += QStringView(text).sliced(copied);
    return out;
}

} // namespace Orvel_2_5
