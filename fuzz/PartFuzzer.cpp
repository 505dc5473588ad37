// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as the main document part, fed whole and then in pieces of a size the input picks:
// the outcome must not depend on where the pieces were cut. And the part read as the engine read
// it before it had a tokenizer of its own (libxml2, kept in the oracle), pulled and pushed: the
// same verdict and the same events in both forms, but where libxml2 departs from XML 1.0 (the
// collector's departure table names each case).

#include "import/docx/PartTextReader.h"
#include "import/docx/TextBuilder.h"
#include "import/docx/TextDecoder.h"
#include "import/docx/oracle/LibxmlOracle.h"
#include "import/docx/oracle/SinkTrace.h"

#include <cstdlib>
#include <string>

namespace {

using namespace orvel::docx;

struct Outcome {
    bool ok;
    std::string text;
};

Outcome read(const std::uint8_t* data, std::size_t size, std::size_t piece, TextForm form)
{
    detail::TextBuilder<std::string> builder(size);
    detail::PartTextReader reader(builder, form);
    bool ok = true;
    for (std::size_t at = 0; ok && at < size; at += piece)
        ok = reader.push(data + at, std::min(piece, size - at));
    ok = reader.finish() && ok;
    if (!ok && (reader.error().empty() || reader.error().find('\n') != std::string::npos))
        std::abort();
    return {ok, ok ? builder.take() : std::string()};
}

// libxml2 takes "1." for a version, where XML 1.0 needs a digit after the dot.
bool bareVersion(const std::string& utf8)
{
    const std::string head = utf8.substr(0, utf8.find("?>"));
    return head.find("1.'") != std::string::npos || head.find("1.\"") != std::string::npos;
}

// libxml2 pulling its input takes a NUL after the root element for the end of the document, where
// XML 1.0 allows no NUL anywhere: the engine refuses what comes before a NUL only if it would
// refuse that alone.
bool endsAtANul(const std::string& utf8)
{
    const std::size_t nul = utf8.find('\0');
    return nul != std::string::npos && oracle::tokenizerVerdict(std::string_view(utf8).substr(0, nul)).wellFormed;
}

constexpr unsigned everything =
    detail::TextSink::RunProperties | detail::TextSink::ParagraphProperties | detail::TextSink::Sections;

void compareWithLibxml2(const std::string& utf8, std::size_t piece, TextForm form, ChangeView view)
{
    oracle::SinkTrace ours(everything);
    detail::TextRunCollector collector(ours, form, detail::TextRunCollector::defaultTextLimit, view);
    bool ok = true;
    for (std::size_t at = 0; ok && at < utf8.size(); at += piece)
        ok = collector.push(utf8.data() + at, std::min(piece, utf8.size() - at));
    ok = collector.finish() && ok;
    for (const std::size_t theirPiece : {std::size_t(0), piece}) {
        oracle::SinkTrace theirs(everything, true);
        const auto before = oracle::libxml2Text(utf8, theirs, form, view, theirPiece);
        if (before.accepted != ok) {
            if (before.accepted && (bareVersion(utf8) || (theirPiece == 0 && endsAtANul(utf8))))
                continue;
            std::abort();
        }
        if (ok && theirs.trace() != ours.trace())
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte chooses the piece size, the rest is the part.
    const std::size_t piece = 1 + data[0] % 61;
    for (const auto form : {TextForm::Joined, TextForm::Readable}) {
        const Outcome whole = read(data + 1, size - 1, size, form);
        const Outcome split = read(data + 1, size - 1, piece, form);
        if (whole.ok != split.ok || whole.text != split.text)
            std::abort();
    }
    detail::TextDecoder decoder;
    std::string utf8;
    decoder.decode(data + 1, size - 1, utf8);
    decoder.finish(utf8);
    compareWithLibxml2(utf8, piece, TextForm::Joined, ChangeView::Accepted);
    compareWithLibxml2(utf8, piece, TextForm::Readable, data[0] & 0x80 ? ChangeView::Rejected : ChangeView::Accepted);
    return 0;
}
