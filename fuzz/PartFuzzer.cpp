// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as the main document part, fed whole and then in pieces of a size the input picks:
// the outcome must not depend on where the pieces were cut.

#include "import/docx/PartTextReader.h"
#include "import/docx/TextBuilder.h"

#include <cstdlib>
#include <string>

namespace {

struct Outcome {
    bool ok;
    std::string text;
};

Outcome read(const std::uint8_t* data, std::size_t size, std::size_t piece,
             orvel::docx::TextForm form)
{
    orvel::docx::detail::TextBuilder<std::string> builder(size);
    orvel::docx::detail::PartTextReader reader(builder, form);
    bool ok = true;
    for (std::size_t at = 0; ok && at < size; at += piece)
        ok = reader.push(data + at, std::min(piece, size - at));
    ok = reader.finish() && ok;
    if (!ok && (reader.error().empty() || reader.error().find('\n') != std::string::npos))
        std::abort();
    return {ok, ok ? builder.take() : std::string()};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte chooses the piece size, the rest is the part.
    const std::size_t piece = 1 + data[0] % 61;
    for (const auto form : {orvel::docx::TextForm::Joined, orvel::docx::TextForm::Readable}) {
        const Outcome whole = read(data + 1, size - 1, size, form);
        const Outcome split = read(data + 1, size - 1, piece, form);
        if (whole.ok != split.ok || whole.text != split.text)
            std::abort();
    }
    return 0;
}
