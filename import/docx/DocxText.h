#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace orvel::docx {

// What became of one extraction; exactly one of the three, never anything in between.
enum class Status {
    Text,            // the document's text (possibly empty)
    MissingMainPart, // a readable package without "word/document.xml"; text is missingPartText
    Failure,         // the input could not be read; error says why, text is empty
};

// The outcome of extractText: text holds UTF-16 code units, error is one line when status is Failure.
struct Result {
    Status status = Status::Failure;
    std::u16string text;
    std::string error;
};

// The text given for a package that has no main document part, exactly as the page shows it.
inline constexpr std::u16string_view missingPartText =
    u"Impossible de lire le document (document.xml introuvable).";

// Largest input accepted, in bytes; anything larger fails with a size overflow error without being read.
inline constexpr std::size_t maxInputSize = 2147483647;

// Extracts the text of every w:t element of the main part of the .docx held in [data, data + size),
// joined with nothing between them and passed through cleanUnicode. Never throws, never reads
// outside the archive, and releases everything it acquired before returning.
Result extractText(const std::uint8_t* data, std::size_t size) noexcept;

// Returns input without the code units XML 1.0 does not allow: keeps tab, LF, CR, U+0020-U+D7FF,
// U+E000-U+FFFD and well-formed surrogate pairs, in order, unchanged; idempotent; one pass.
std::u16string cleanUnicode(std::u16string_view input);

} // namespace orvel::docx
