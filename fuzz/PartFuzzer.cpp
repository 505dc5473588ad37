// Any bytes as the main document part, fed whole and then in pieces of a size the input picks:
// the outcome must not depend on where the pieces were cut.

#include "PartTextReader.h"

#include <cstdlib>
#include <string>

namespace {

struct Outcome {
    bool ok;
    std::u16string text;
};

Outcome read(const std::uint8_t* data, std::size_t size, std::size_t piece)
{
    orvel::docx::detail::PartTextReader reader;
    bool ok = true;
    for (std::size_t at = 0; ok && at < size; at += piece)
        ok = reader.push(data + at, std::min(piece, size - at));
    ok = reader.finish() && ok;
    if (!ok && (reader.error().empty() || reader.error().find('\n') != std::string::npos))
        std::abort();
    return {ok, ok ? reader.text() : std::u16string()};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte chooses the piece size, the rest is the part.
    const std::size_t piece = 1 + data[0] % 61;
    const Outcome whole = read(data + 1, size - 1, size);
    const Outcome split = read(data + 1, size - 1, piece);
    if (whole.ok != split.ok || whole.text != split.text)
        std::abort();
    return 0;
}
