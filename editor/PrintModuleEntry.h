// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QDialog;
class QString;
class QTextDocument;
class QWidget;

namespace Orvel_2_5 {

// What the print module hands the program: the calls that need Qt's print support, behind one
// table that the program finds by name once it has opened the module. Program and module are
// built together, from the same sources and compiler, so Qt's types cross as they are.
struct PrintModuleEntry {
    // Changes whenever the table does; a module of another layout is refused, not called.
    int layout;
    // A new print dialog (not shown) for a document named docName, holding the printer it
    // chooses, as a child of parent.
    QDialog* (*newPrintDialog)(const QString& docName, QWidget* parent);
    // Prints document, page after page, on the printer of a dialog newPrintDialog made.
    void (*printWith)(QDialog* dialog, const QTextDocument& document);
    // Writes document as a PDF file at path; false, with the reason in error, when the file
    // cannot be written, and no file is left behind then.
    bool (*writePdf)(const QTextDocument& document, const QString& path, QString* error);
};

// The layout this program calls.
inline constexpr int printModuleLayout = 1;
// The name under which the module exports its table.
inline constexpr char printModuleSymbol[] = "orvel_print_module_entry";
// The module's file name, in lib/orvel beside the program's bin folder, or beside the program.
inline constexpr char printModuleFileName[] = "liborvel-print.so";

} // namespace Orvel_2_5
