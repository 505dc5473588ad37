// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::docx {

// What became of one extraction; exactly one of the three, never anything in between.
enum class Status {
    Text,            // the document's text (possibly empty)
    MissingMainPart, // a readable package without "word/document.xml"; text is missingPartText
    Failure,         // the input could not be read; error says why, text is empty
};

// Which text of the main part an extraction gives. Both come from the same package, decoding,
// XML, limits and failure rules, in one pass, and both pass through the character cleaning.
enum class TextForm {
    // The routine's text: the value of every w:t of the transitional WordprocessingML namespace,
    // in start-tag order (a w:t inside a w:t counts in both), joined with nothing.
    Joined,
    // Text for people: every w:t of the transitional or strict namespace once, in document order;
    // in a run, w:tab and w:ptab give TAB, w:br and w:cr give LF, w:noBreakHyphen gives '-';
    // every w:p ends with LF, after its list label (from the numbering part, indented two spaces
    // a level) when it has one; a table row is one line of TAB-separated cells, the paragraphs,
    // breaks and tabs of a cell and any nested table joined by a space; tracked changes are read
    // accepted; of an mc:AlternateContent only the first mc:Choice (or, with none, the
    // mc:Fallback) is read.
    Readable,
};

// How tracked changes are read in the readable form (the joined form reads every w:t).
enum class ChangeView {
    Accepted, // as if every change were accepted: insertions kept, deletions dropped, moves at
              // their destination; deleted text (w:delText) never appears
    Rejected, // as before the changes: deletions kept, insertions dropped, moves at their source
};

// The outcome of extractText: text holds UTF-16 code units, error is one line when status is Failure.
struct Result {
    Status status = Status::Failure;
    std::u16string text;
    std::string error;
};

// The outcome of extractUtf8Text: the same, with the text as UTF-8, and one line for each other
// part that was asked for and skipped because it is missing or damaged.
struct Utf8Result {
    Status status = Status::Failure;
    std::string text;
    std::string error;
    std::vector<std::string> warnings;
};

// What an extraction gives beyond the main part's readable text; every extra costs nothing when
// it is not asked for. Other parts are found through the main part's relationships only.
struct TextOptions {
    TextForm form = TextForm::Readable; // Joined ignores everything below
    ChangeView changes = ChangeView::Accepted;
    bool headers = false;  // headers before the text, footers after it, once each, in section order
    bool notes = false;    // footnotes then endnotes after the text, each after its number, and
                           // the marks in the text as [1] (endnotes [i])
    bool comments = false; // comments after the text as "[comment N, AUTHOR] text", marked [N]
    // One JSON object instead of text: "metadata" (title, creator, created, modified from the
    // package's core properties, when present) and "paragraphs", each {"type": "paragraph",
    // "style", "heading", "list": {"label", "level"}, "text", "runs": [{"text", "bold", "italic",
    // "underline", "strikethrough"}]} or {"type": "table", "rows": [{"cells": [{"paragraphs"}]}]};
    // "headers", "footers" ({"paragraphs"}), "footnotes", "endnotes" ({"number", "paragraphs"})
    // and "comments" ({"number", "author", "paragraphs"}) when asked for. A package without a
    // main part gives {"metadata": {}, "paragraphs": [], "missingMainPart": missingPartText}.
    bool json = false;
};

// The text given for a package that has no main document part, exactly as the page shows it.
inline constexpr std::u16string_view missingPartText =
    u"Impossible de lire le document (document.xml introuvable).";

// The same text as UTF-8.
inline constexpr std::string_view missingPartTextUtf8 =
    "Impossible de lire le document (document.xml introuvable).";

// Largest input accepted, in bytes; anything larger fails with a size overflow error without being read.
inline constexpr std::size_t maxInputSize = 2147483647;

// Extracts the text of the main part of the .docx held in [data, data + size) in the given form
// (by default the routine's joined text), passed through cleanUnicode. Never throws, never reads
// outside the archive, and releases everything it acquired before returning.
Result extractText(const std::uint8_t* data, std::size_t size,
                   TextForm form = TextForm::Joined) noexcept;

// The same extraction with the text kept as UTF-8 from the parser to the result, never widened:
// for callers that write the text out as UTF-8.
Utf8Result extractUtf8Text(const std::uint8_t* data, std::size_t size, TextForm form) noexcept;

// The same, with the other parts, the view of tracked changes and the output chosen by options.
// A missing or damaged other part is skipped with a warning; the main part's rules are unchanged.
Utf8Result extractUtf8Text(const std::uint8_t* data, std::size_t size,
                           const TextOptions& options) noexcept;

// Where a streamed extraction hands its text: UTF-8, in order, in pieces that each end between two
// characters, exactly the text extractUtf8Text would give once they are put together.
class TextWriter {
public:
    virtual ~TextWriter() = default;
    // Takes the next piece of text; false stops the extraction there.
    virtual bool write(std::string_view utf8) = 0;
};

// The outcome of writeUtf8Text: status, error and warnings as in Utf8Result, the text having gone
// to the writer. A failure may come after part of the text was handed on.
struct WriteResult {
    Status status = Status::Failure;
    std::string error;
    std::vector<std::string> warnings;
    bool stopped = false; // the writer refused a piece: nothing more was read, status is Failure
                          // and error empty
};

// Extracts what extractUtf8Text(data, size, options) gives and hands it to writer as paragraphs
// complete (in JSON, as each paragraph or table closes): the engine holds a bounded piece of the
// output at a time, whatever the document's size. The same package, decoding, XML, limits and
// failure rules; the readable form with headers reads the main part twice (its sections name the
// headers, which come first). Never throws.
WriteResult writeUtf8Text(const std::uint8_t* data, std::size_t size, const TextOptions& options,
                          TextWriter& writer) noexcept;

// The same for the document in the regular file open for reading at fd, read in place with pread()
// as it is inflated, so that the document is never held whole in memory either; the descriptor's
// offset is left alone, and a file larger than maxInputSize fails unread.
WriteResult writeUtf8Text(int fd, const TextOptions& options, TextWriter& writer) noexcept;

// How a run is underlined, in the styles the editor can draw: Word's other kinds map to the nearest
// (double, thick and words to Single; the heavy and long dashes to their plain form; the waves to
// Wave).
enum class Underline : std::uint8_t { None, Single, Dash, Dotted, DashDot, DashDotDot, Wave };

// The character formatting an import carries over; nothing else of a run's look is kept.
struct RunFormat {
    bool bold = false;
    bool italic = false;
    bool strikethrough = false; // single or double
    Underline underline = Underline::None;
    friend bool operator==(const RunFormat&, const RunFormat&) = default;
};

// A stretch of a paragraph's text in one format; length counts UTF-16 units.
struct FormattedRun {
    std::size_t length = 0;
    RunFormat format;
    friend bool operator==(const FormattedRun&, const FormattedRun&) = default;
};

// One paragraph: its text (LF for a break in a run, TAB for a tab, no paragraph end) and runs that
// cover the text exactly, in order, never empty and never two neighbours in the same format.
struct FormattedParagraph {
    std::u16string text;
    std::vector<FormattedRun> runs;
};

// The outcome of extractFormattedText: status and error as for extractText; paragraphs is empty
// unless status is Text.
struct FormattedResult {
    Status status = Status::Failure;
    std::vector<FormattedParagraph> paragraphs;
    std::string error;
};

// The readable text of the main part as paragraphs of formatted runs: the same package, decoding,
// XML, limits, failures and cleaning as extractText's readable form, whose lines the paragraphs
// are. Each run's format is settled property by property by the most specific setting among the
// run's own w:rPr, its character style (w:rStyle), its paragraph's style (w:pStyle, or the default
// paragraph style) and the document defaults, each style followed through its w:basedOn chain, as
// "word/styles.xml" defines them. A missing or unreadable styles part only means no styles.
FormattedResult extractFormattedText(const std::uint8_t* data, std::size_t size) noexcept;

// Returns input without the code units XML 1.0 does not allow: keeps tab, LF, CR, U+0020-U+D7FF,
// U+E000-U+FFFD and well-formed surrogate pairs, in order, unchanged; idempotent; one pass.
std::u16string cleanUnicode(std::u16string_view input);

} // namespace orvel::docx
