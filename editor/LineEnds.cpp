// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/LineEnds.h"

#include "platform/text/TextDocument.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace Orvel_2_5 {

namespace {

// A character format property of our own: set on a U+2028 that came from the file.
constexpr int fileLineSeparatorProperty = QTextFormat::UserProperty + 0x2028;

} // namespace

LineEnd lineEndOf(const QString& text)
{
    const qsizetype size = text.size();
    for (qsizetype at = 0; at < size; ++at) {
        const QChar c = text.at(at);
        if (c == u'\n')
            return LineEnd::Lf;
        if (c == u'\r')
            return at + 1 < size && text.at(at + 1) == u'\n' ? LineEnd::CrLf : LineEnd::Cr;
    }
    return LineEnd::Lf;
}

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

LineEnd lineEndNamed(const QString& name)
{
    if (name == QLatin1String("CRLF"))
        return LineEnd::CrLf;
    if (name == QLatin1String("CR"))
        return LineEnd::Cr;
    return LineEnd::Lf;
}

void markFileLineSeparatorsAt(QTextDocument& document, const QList<int>& positions)
{
    if (positions.isEmpty())
        return;
    const bool modified = document.isModified();
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    QTextCharFormat mark;
    mark.setProperty(fileLineSeparatorProperty, true);
    QTextCursor cursor(&document);
    for (const int at : positions) {
        cursor.setPosition(at);
        cursor.setPosition(at + 1, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(mark);
    }
    document.setUndoRedoEnabled(undo);
    document.setModified(modified);
}

void markFileLineSeparators(QTextDocument& document)
{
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
    for (; at >= 0; at = raw.indexOf(QChar::LineSeparator, at + 1)) {
        cursor.setPosition(int(at));
        cursor.setPosition(int(at) + 1, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(mark);
    }
    document.setUndoRedoEnabled(undo);
    document.setModified(modified);
}

bool isFileLineSeparatorFormat(const QTextCharFormat& format)
{
    return format.boolProperty(fileLineSeparatorProperty);
}

void clearFileLineSeparatorMark(QTextCharFormat& format)
{
    format.clearProperty(fileLineSeparatorProperty);
}

QString fileTextOf(const QTextDocument& document, LineEnd lineEnd)
{
    const QString end = lineEndText(lineEnd);
    QString text;
    text.reserve(document.characterCount() + document.blockCount() * (end.size() - 1));
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block != document.begin())
            text += end;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (platform::isEmbeddedObject(format))
                continue;
            const QString piece = fragment.text();
            if (!piece.contains(QChar::LineSeparator) || isFileLineSeparatorFormat(format)) {
                text += piece;
                continue;
            }
            for (QChar c : piece) {
                if (c == QChar::LineSeparator)
                    text += end;
                else
                    text += c;
            }
        }
    }
    return text;
}

} // namespace Orvel_2_5
