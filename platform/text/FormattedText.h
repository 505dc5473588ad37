// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/text/TextFormatting.h"

#include <QList>
#include <QString>
#include <QTextCharFormat>

#include <optional>

namespace platform {

// The character formats an editor's commands set, as one value: effects are on or off, never
// undefined, and the underline is one of the styles the editor draws.
struct CharacterFormat {
    bool bold = false;
    bool italic = false;
    bool strikethrough = false;
    UnderlineType underline = UnderlineType::None;
    friend bool operator==(const CharacterFormat&, const CharacterFormat&) = default;

    // The same format for Qt's text classes, every property written explicitly.
    QTextCharFormat toCharFormat() const;
};

// A stretch of a FormattedText in one format; length counts UTF-16 units.
struct FormattedRun {
    qsizetype length = 0;
    CharacterFormat format;
    friend bool operator==(const FormattedRun&, const FormattedRun&) = default;
};

// Text with its character formats, as an editor takes it in: '\n' ends a paragraph and U+2028
// breaks a line inside one. The runs cover the text exactly, in order.
class FormattedText {
public:
    // Adds text in format, joining the last run when its format is the same. text must hold no
    // characters an editor keeps for its own structure (see editorSafe).
    void append(QStringView text, const CharacterFormat& format);
    // Ends the current paragraph.
    void endParagraph();

    const QString& text() const { return text_; }
    const QList<FormattedRun>& runs() const { return runs_; }

    // The characters a text document would take for its own structure, made plain text: U+2029
    // and line ends break the line, U+FDD0 and U+FDD1 become U+FFFD. Everything else is kept.
    static void makeEditorSafe(QString& text, qsizetype from = 0);

private:
    QString text_;
    QList<FormattedRun> runs_;
};

// The Qt underline style that draws type; nothing for Undefined or a value outside the enumeration.
std::optional<QTextCharFormat::UnderlineStyle> underlineStyleOf(UnderlineType type);

} // namespace platform
