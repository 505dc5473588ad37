// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "docx/DocxText.h"
#include "ListNumbering.h"
#include "PartReferences.h"
#include "Relationships.h"
#include "StyleSheet.h"

#include <optional>
#include <string>
#include <vector>

#include <zip.h>

namespace orvel::docx::detail {

class PackageArchive;

// The parts around a document's main part that its readable text and JSON draw on: the main
// part's relationships, its lists and styles, and (when asked for) its headers, footers, notes,
// comments and core properties. Each other part is found through the relationships only; one that
// is missing or damaged is skipped with one warning, and nothing here fails the document.
class DocumentParts {
public:
    // Reads what options need of package, which must outlive this; styles are read for lists, or
    // always when forJson.
    DocumentParts(const PackageArchive& package, const TextOptions& options, bool forJson);

    // What the main part's builder numbers lists with and gathers references into; null when
    // there is nothing of the kind.
    const StyleSheet* styles() const { return stylesRead_ ? &styles_ : nullptr; }
    ListNumbering* numbering() { return numbering_.empty() ? nullptr : &numbering_; }
    PartReferences* references() { return wanted_ ? &references_ : nullptr; }

    // Before the main part's readable text is read: finds its sections' headers and footers in a
    // reading of its own (at index), when the options ask for headers, which come before the text.
    void findSections(zip_uint64_t index);
    // The readable text that goes before the main part's (the headers), and after it (footers,
    // notes and comments), as the options ask; leading() first.
    std::string leading();
    std::string trailing();
    // Writes the whole JSON object of the document, the main part (at index) included, to writer
    // as it is made, holding a bounded piece of it at a time.
    void json(zip_uint64_t index, TextWriter& writer);

    // One line for each part skipped.
    std::vector<std::string> takeWarnings() { return std::move(warnings_); }

private:
    void warn(const std::string& message);
    std::string partText(const std::string& relationshipId);
    std::string storiesText(const char* type, const char* story);

    const PackageArchive& package_;
    TextOptions options_;
    bool wanted_ = false; // any other part is asked for
    Relationships relationships_;
    bool stylesRead_ = false;
    StyleSheet styles_;
    ListNumbering numbering_;
    PartReferences references_;
    std::vector<std::string> warnings_;
};

} // namespace orvel::docx::detail
