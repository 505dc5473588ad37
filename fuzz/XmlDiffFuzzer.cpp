// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes, decoded as the engine decodes a part, through the engine's tokenizer and through
// libxml2: the same verdict, and on an accepted part the same events, wherever the pieces are cut.
// Where libxml2 departs from XML 1.0 (the conformance table names each case), the tokenizer keeps
// to XML 1.0 and the comparison allows for it.

#include "import/docx/TextDecoder.h"
#include "import/docx/oracle/LibxmlOracle.h"

#include <cstdlib>
#include <string>

namespace {

// libxml2 takes "1." for a version, where XML 1.0 needs a digit after the dot.
bool bareVersion(const std::string& utf8)
{
    const std::size_t close = utf8.find("?>");
    const std::string head = utf8.substr(0, close);
    return head.find("1.'") != std::string::npos || head.find("1.\"") != std::string::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t piece = 1 + data[0] % 61;
    orvel::docx::detail::TextDecoder decoder;
    std::string utf8;
    decoder.decode(data + 1, size - 1, utf8);
    decoder.finish(utf8);
    const auto ours = orvel::docx::oracle::tokenizerVerdict(utf8);
    const auto split = orvel::docx::oracle::tokenizerVerdict(utf8, piece);
    if (split.wellFormed != ours.wellFormed || (ours.wellFormed && split.events != ours.events))
        std::abort();
    if (!ours.wellFormed && (ours.error.empty() || ours.error.find('\n') != std::string::npos))
        std::abort();
    if (!ours.wellFormed && ours.error.find("than the limit") != std::string::npos)
        return 0; // the engine's own limits: libxml2 has none
    const auto theirs = orvel::docx::oracle::libxml2Verdict(utf8);
    if (ours.wellFormed != theirs.wellFormed) {
        if (theirs.wellFormed && bareVersion(utf8))
            return 0;
        std::abort();
    }
    // libxml2 leaves carriage returns in CDATA sections.
    const bool returnsInCdata = utf8.find("<![CDATA[") != std::string::npos && utf8.find('\r') != std::string::npos;
    if (ours.wellFormed && !returnsInCdata && ours.events != theirs.events)
        std::abort();
    return 0;
}
