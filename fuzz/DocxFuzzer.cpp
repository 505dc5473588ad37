// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a .docx: the engine must answer with one of its three outcomes, consistently, in
// both forms and both encodings of the text, with every other part asked for, and in valid JSON;
// streamed, the same text in pieces cut between characters.

#include "docx/DocxText.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace orvel::docx;

template <typename Outcome, typename Text>
void check(const Outcome& result, const Text& missing)
{
    switch (result.status) {
    case Status::Text:
        if (!result.error.empty())
            std::abort();
        break;
    case Status::MissingMainPart:
        if (result.text != missing || !result.error.empty())
            std::abort();
        break;
    case Status::Failure:
        if (!result.text.empty() || result.error.empty() ||
            result.error.find('\n') != std::string::npos)
            std::abort();
        break;
    }
}

bool textLimit(const std::string& error) { return error.find("longer than") != std::string::npos; }

// Takes the pieces of a streamed text, each of which must begin and end between two characters.
class Pieces final : public TextWriter {
public:
    bool write(std::string_view utf8) override
    {
        const auto first = static_cast<unsigned char>(utf8.front());
        std::size_t lead = utf8.size() - 1;
        while (lead > 0 && (static_cast<unsigned char>(utf8[lead]) & 0xC0) == 0x80)
            --lead;
        const auto b = static_cast<unsigned char>(utf8[lead]);
        const std::size_t length = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
        if ((first & 0xC0) == 0x80 || lead + length != utf8.size())
            std::abort();
        text.append(utf8);
        return true;
    }
    std::string text;
};

// The streamed text is the whole text, cut between characters, with the same outcome.
void checkStreamed(const std::uint8_t* data, std::size_t size, const TextOptions& options,
                   const Utf8Result& whole)
{
    Pieces pieces;
    const WriteResult streamed = writeUtf8Text(data, size, options, pieces);
    if (streamed.status != whole.status || streamed.error != whole.error ||
        streamed.warnings != whole.warnings || streamed.stopped ||
        (whole.status != Status::Failure && pieces.text != whole.text))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Result joined = extractText(data, size);
    check(joined, missingPartText);
    // The text has been cleaned already; cleaning again changes nothing.
    if (joined.status == Status::Text && cleanUnicode(joined.text) != joined.text)
        std::abort();
    const Utf8Result joinedUtf8 = extractUtf8Text(data, size, TextForm::Joined);
    check(joinedUtf8, std::string(missingPartTextUtf8));
    if (joinedUtf8.status != joined.status || joinedUtf8.error != joined.error)
        std::abort();
    // The readable form shares the package, decoding, XML and limit rules: the same outcome,
    // except where one text is longer than the limit and the other is not.
    const Utf8Result readable = extractUtf8Text(data, size, TextForm::Readable);
    check(readable, std::string(missingPartTextUtf8));
    if (readable.status != joined.status && !textLimit(readable.error) && !textLimit(joined.error))
        std::abort();
    // The import's paragraphs come from the readable form, whatever the styles part holds.
    const FormattedResult formatted = extractFormattedText(data, size);
    if (formatted.status != readable.status || formatted.error != readable.error ||
        (formatted.status != Status::Text && !formatted.paragraphs.empty()))
        std::abort();
    // Every extra asked for, as text and as JSON: the main part's outcome is the readable one
    // (a skipped other part is only a warning), and the JSON is always valid.
    TextOptions all;
    all.headers = all.notes = all.comments = true;
    all.changes = size % 2 == 0 ? ChangeView::Accepted : ChangeView::Rejected;
    const Utf8Result extras = extractUtf8Text(data, size, all);
    check(extras, std::string(missingPartTextUtf8));
    checkStreamed(data, size, all, extras);
    all.json = true;
    const Utf8Result json = extractUtf8Text(data, size, all);
    if (json.status != Status::Failure)
        check(json, json.text);
    else
        check(json, std::string());
    if (json.status != Status::Failure && !nlohmann::json::accept(json.text))
        std::abort();
    checkStreamed(data, size, all, json);
    if (json.status != extras.status && !textLimit(json.error) && !textLimit(extras.error))
        std::abort();
    if ((extras.status == Status::Failure) != (readable.status == Status::Failure) &&
        !textLimit(extras.error) && !textLimit(readable.error))
        std::abort();
    return 0;
}
