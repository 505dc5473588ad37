// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text/TextDocument.h"

#include "platform/errors/Error.h"
#include "platform/text/RichEditBox.h"
#include "platform/text/TextRange.h"

#include <QTextCursor>
#include <QTextDocument>

namespace platform {

namespace {

// Characters the document stores for its own structure (QTextBeginningOfFrame, QTextEndOfFrame).
constexpr char16_t frameStart = 0xFDD0;
constexpr char16_t frameEnd = 0xFDD1;

bool isObjectAt(const QTextDocument& document, qsizetype position)
{
    QTextCursor cursor(const_cast<QTextDocument*>(&document));
    cursor.setPosition(int(position) + 1);
    return isEmbeddedObject(cursor.charFormat());
}

} // namespace

bool isEmbeddedObject(const QTextCharFormat& format)
{
    return format.isImageFormat() || format.objectType() != QTextFormat::NoObject;
}

TextDocument::TextDocument(RichEditBox* editor)
    : editor_(editor)
{
}

std::shared_ptr<TextRange> TextDocument::Selection() const
{
    return std::make_shared<TextRange>(editor_.data());
}

QString TextDocument::GetText(TextGetOptions options) const
{
    if (options != TextGetOptions::None)
        throw ArgumentError(QStringLiteral("GetText does not know the option %1").arg(int(options)));
    if (!editor_)
        throw Error(QStringLiteral("The text document's editor no longer exists"));
    editor_->finishLoadingPlainText();
    return plainTextOf(*editor_->document());
}

QString TextDocument::plainTextOf(const QTextDocument& document)
{
    // The raw text is the document's characters in order with U+2029 between paragraphs and no
    // final one; unlike toPlainText it leaves no-break spaces alone.
    QString text = document.toRawText();
    QChar* const data = text.data();
    const qsizetype size = text.size();
    qsizetype out = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = data[i].unicode();
        // Every character the document uses for its own structure lies at or above U+2028.
        if (c < QChar::LineSeparator) [[likely]] {
            data[out++] = data[i];
            continue;
        }
        switch (c) {
        case QChar::ParagraphSeparator:
        case QChar::LineSeparator:
        case frameStart:
        case frameEnd:
            data[out++] = QChar(u'\r');
            break;
        case QChar::ObjectReplacementCharacter:
            // The stand-in of an image or other object; a character the user typed stays.
            if (!isObjectAt(document, i))
                data[out++] = data[i];
            break;
        default:
            data[out++] = data[i];
        }
    }
    text.truncate(out);
    return text;
}

} // namespace platform
