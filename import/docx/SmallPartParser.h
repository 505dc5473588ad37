// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MarkupHandler.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace orvel::docx::detail {

class PackageArchive;

// Reads a small part of the package (numbering, relationships, document properties, styles)
// and hands its elements to a handler, with the main part's rules: decoded as the main part is,
// read by the engine's own XmlTokenizer (well-formed XML with namespaces, no document type
// declaration, nothing loaded from outside), the collector's limits on depth, attributes and
// namespace declarations, nothing printed.
class SmallPartParser {
public:
    // Most bytes of decoded markup a small part may have; Word's own stay far below.
    static constexpr std::size_t maxPartSize = std::size_t(64) << 20;

    // Parses the UTF-8 markup; true when it was well-formed and within the limits. The handler
    // may have seen part of a refused part.
    static bool parse(std::string_view utf8, MarkupHandler& handler);
    // The decoded markup of the package's entry name; throws Failure when it is damaged, refused
    // by the archive's checks or larger than maxPartSize.
    static std::string read(const PackageArchive& package, const char* name);
};

} // namespace orvel::docx::detail
