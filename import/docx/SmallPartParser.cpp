// SPDX-License-Identifier: GPL-3.0-or-later
#include "SmallPartParser.h"

#include "Failure.h"
#include "PackageArchive.h"
#include "TextDecoder.h"
#include "TextRunCollector.h"
#include "XmlTokenizer.h"

namespace orvel::docx::detail {

bool SmallPartParser::parse(std::string_view utf8, MarkupHandler& handler)
{
    // A handler that throws refuses the part like any other fault of it.
    try {
        // The tokenizer takes the limits of the main part's collector, so both kinds of part are
        // held to the same bounds.
        XmlTokenizer tokenizer(handler, {TextRunCollector::maxDepth, TextRunCollector::maxAttributes,
                                         TextRunCollector::maxNamespaces});
        return tokenizer.push(utf8.data(), utf8.size()) && tokenizer.finish();
    } catch (...) {
        return false;
    }
}

// Throws for a missing entry instead of returning nothing, so a caller for which the part is
// optional looks it up with find first, as Relationships::ofPart does.
std::string SmallPartParser::read(const PackageArchive& package, const char* name)
{
    const auto index = package.find(name);
    if (!index)
        throw Failure(std::string(name) + " is missing");
    TextDecoder decoder;
    std::string utf8;
    package.read(*index, name, [&](const std::uint8_t* data, std::size_t size) {
        decoder.decode(data, size, utf8);
        // Checked after every piece, so an oversized entry is given up early rather than decoded
        // whole.
        if (utf8.size() > maxPartSize)
            throw Failure(std::string(name) + " is larger than " + std::to_string(maxPartSize) +
                          " bytes");
        return true;
    });
    // Adds what the decoder still holds after the last piece.
    decoder.finish(utf8);
    return utf8;
}

} // namespace orvel::docx::detail
