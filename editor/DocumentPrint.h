// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <memory>

class QTextDocument;

namespace Orvel_2_5 {

// Prints a document, on paper or into a PDF file, as it is written: its font, bold, italic,
// underline and strikethrough, and the colours its highlighting shows (in its layout), made dark
// enough to read on white paper whatever the screen's scheme. The printing itself is the print
// module's (PrintEngine), loaded the first time it is needed.
class DocumentPrint {
public:
    // A copy of document to print: the same text and formats, the highlighting of its layout
    // made formats of the copy, every colour readable on white (4.5:1), no dark backgrounds.
    static std::unique_ptr<QTextDocument> printable(const QTextDocument& document);
    // Writes document as a PDF file at path (A4 or the locale's paper); false, with the reason
    // in error, when the file cannot be written or the print module cannot be loaded, and no
    // file is left behind then.
    static bool writePdf(const QTextDocument& document, const QString& path, QString* error = nullptr);
    // The file the export proposes for a document shown as name (with its file's folder, or
    // none): the name with its extension replaced by ".pdf".
    static QString pdfNameFor(const QString& name);
};

} // namespace Orvel_2_5
