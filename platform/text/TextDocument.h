// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/text/TextFormatting.h"

#include <QPointer>
#include <QString>

#include <memory>

class QTextCharFormat;
class QTextDocument;

namespace platform {

class RichEditBox;

// Whether characters of this format stand for an embedded object or image, not for text.
bool isEmbeddedObject(const QTextCharFormat& format);
class TextRange;

// The text document of a RichEditBox: its text and its selection.
class TextDocument {
public:
    // The document of editor, which owns it.
    explicit TextDocument(RichEditBox* editor);

    // A live range over the editor's selection: it always stands for what is selected now.
    std::shared_ptr<TextRange> Selection() const;

    // The document's characters, without formatting. Each paragraph break and each line break
    // within a paragraph is one carriage return (U+000D), with no line feed and none added at the
    // end; every other character, no-break spaces included, comes out unchanged, and embedded
    // objects are left out. Text still being loaded is put in first. Raises ArgumentError for an
    // option this document does not know.
    QString GetText(TextGetOptions options) const;

    // The characters of document as GetText gives them.
    static QString plainTextOf(const QTextDocument& document);

private:
    QPointer<RichEditBox> editor_;
};

} // namespace platform
