// SPDX-License-Identifier: GPL-3.0-or-later
// CleanUnicode against plain copies of the same buffer, and the engine on a real package.
//
// ORVEL_BENCH_DOCX=FILE adds the engine alone (no process, no file reading) on FILE.
// ORVEL_BENCH_PART=FILE (UTF-8 markup, e.g. `unzip -p x.docx word/document.xml`) adds the
// tokenizer against libxml2's SAX2 with empty callbacks and against MarkupScanner on FILE, and the
// collector's readable text on the tokenizer against the same on libxml2 (the reading before).

#include "docx/DocxText.h"
#include "import/docx/PartTextReader.h"
#include "import/docx/TextBuilder.h"
#include "import/docx/TextRunCollector.h"
#include "import/docx/XmlTokenizer.h"
#include "import/docx/oracle/LibxmlOracle.h"
#include "import/docx/oracle/MarkupScanner.h"
#include "import/docx/oracle/QuietXml.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

// Prose as a document yields it: Latin with accents, some CJK, spaces; nothing to remove.
std::u16string prose(std::size_t units)
{
    static const std::u16string words[] = {u"lorem ", u"ipsum ", u"dolor ", u"\u00E9t\u00E9 ",
                                           u"na\u00EFve ", u"Stra\u00DFe ", u"\u4E2D\u6587 ",
                                           u"\u65E5\u672C\u8A9E ", u"consectetur. "};
    // The fixed seed gives the same text on each run, so timings from different runs compare like
    // with like.
    std::mt19937 rng(7);
    std::u16string text;
    // The longest word has 13 units and is added while at least one is lacking, so the loop
    // overshoots by at most 12; the 16 spare units avoid a reallocation.
    text.reserve(units + 16);
    while (text.size() < units)
        text += words[rng() % std::size(words)];
    // Cuts the overshoot to the exact length, perhaps inside a word. No word holds a surrogate
    // pair, so the cut cannot leave half of one.
    text.resize(units);
    return text;
}

// The same prose with one unit in a hundred that must go (controls, lone surrogates, U+FFFF).
std::u16string proseWithRemovals(std::size_t units)
{
    std::u16string text = prose(units);
    const char16_t bad[] = {0x0001, 0x000B, 0xD800, 0xDC00, 0xFFFF};
    std::mt19937 rng(11);
    // Overwrites in place, so the length stays that of the plain prose: 32768 units get 328
    // replacements, at 50, 150 and so on to 32750. The distance of 100 also keeps a high surrogate
    // from landing next to a low one, which would make a valid pair.
    for (std::size_t i = 50; i < text.size(); i += 100)
        text[i] = bad[rng() % std::size(bad)];
    return text;
}

// Counts the UTF-16 input, not what remains after removals, so the four copy benchmarks share one
// scale: 32 Ki units are 64 KiB per iteration.
void setBytes(benchmark::State& state, std::size_t units)
{
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * units * sizeof(char16_t)));
}

// The lower bound of the group: the output is allocated once, outside the loop, so the copy is
// timed without any allocation.
void Memcpy(benchmark::State& state)
{
    const std::u16string in = prose(static_cast<std::size_t>(state.range(0)));
    std::u16string out(in.size(), u'\0');
    for (auto _ : state) {
        std::memcpy(out.data(), in.data(), in.size() * sizeof(char16_t));
        benchmark::DoNotOptimize(out.data());
        // Makes the compiler assume that memory is read and changed here, so it cannot drop a
        // memcpy that repeats the one before.
        benchmark::ClobberMemory();
    }
    setBytes(state, in.size());
}

// Allocates and frees the output in each iteration, which makes it a closer match than Memcpy for
// cleanUnicode, whose result is a new string as well.
void StringCopy(benchmark::State& state)
{
    const std::u16string in = prose(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        std::u16string out(in);
        benchmark::DoNotOptimize(out.data());
    }
    setBytes(state, in.size());
}

// The input has nothing to remove, so the distance to StringCopy is the price of checking text
// that is already clean.
void CleanUnicodeClean(benchmark::State& state)
{
    const std::u16string in = prose(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        std::u16string out = orvel::docx::cleanUnicode(in);
        benchmark::DoNotOptimize(out.data());
    }
    setBytes(state, in.size());
}

// Read against CleanUnicodeClean at the same size: the inputs differ in one unit of each hundred,
// so the difference is what removals cost.
void CleanUnicodeRemovals(benchmark::State& state)
{
    const std::u16string in = proseWithRemovals(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        std::u16string out = orvel::docx::cleanUnicode(in);
        benchmark::DoNotOptimize(out.data());
    }
    setBytes(state, in.size());
}

// 32 Ki units stay in cache; 8 Mi units (16 MiB) do not.
constexpr std::int64_t small = 32 * 1024;
constexpr std::int64_t large = 8 * 1024 * 1024;

// Each Arg reaches the function as state.range(0), a number of UTF-16 units rather than bytes.
BENCHMARK(Memcpy)->Arg(small)->Arg(large);
BENCHMARK(StringCopy)->Arg(small)->Arg(large);
BENCHMARK(CleanUnicodeClean)->Arg(small)->Arg(large);
BENCHMARK(CleanUnicodeRemovals)->Arg(small)->Arg(large);

void ExtractText(benchmark::State& state, std::vector<std::uint8_t> bytes)
{
    for (auto _ : state) {
        const orvel::docx::Result r = orvel::docx::extractText(bytes.data(), bytes.size());
        if (r.status != orvel::docx::Status::Text)
            state.SkipWithError(r.error.c_str());
        benchmark::DoNotOptimize(r.text.data());
    }
    // The rate is per byte of the package file, not of the markup inflated from it, so it does not
    // compare directly with the rates of the Tokenise and Shape runs.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

// Parts of about 8 MB, each of one shape, read at the engine's limits: the time per MB should
// not depend on the shape.
std::string repeatTo(const std::string& block, std::size_t bytes)
{
    // Adds whole blocks, so the markup stays balanced and the result may pass the requested size.
    // The 11015 bytes of the flat twin go in 727 times for 8000000, giving 8007905. The block must
    // not be empty, or the loop would never end.
    std::string out;
    out.reserve(bytes + block.size());
    while (out.size() < bytes)
        out += block;
    return out;
}

// Counts copies where repeatTo counts bytes; zero copies give an empty string.
std::string repeated(const std::string& s, std::size_t n)
{
    std::string out;
    for (std::size_t i = 0; i < n; ++i)
        out += s;
    return out;
}

// The name must be one of the shapes below: any other leaves block empty, which repeatTo cannot
// handle.
std::string shapePart(const std::string& shape)
{
    using Collector = orvel::docx::detail::TextRunCollector;
    constexpr std::size_t size = 8 * 1000 * 1000;
    const std::string root = "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">";
    std::string block;
    if (shape == "prose") {
        block = "<w:p><w:pPr><w:spacing w:after=\"0\"/></w:pPr><w:r><w:rPr><w:b/></w:rPr><w:t xml:space=\"preserve\">"
                "Lorem ipsum dolor sit amet, consectetur adipiscing elit. </w:t></w:r></w:p>";
    } else if (shape == "deepNesting") {
        // The two levels held back are w:document around the block and w:t inside it, so the
        // innermost element sits exactly at maxDepth.
        const std::size_t depth = Collector::maxDepth - 2;
        block = repeated("<w:p>", depth) + "<w:t>deep</w:t>" + repeated("</w:p>", depth);
    } else if (shape == "flatTwinOfDeepNesting") {
        // The same markup without the nesting: what the depth itself costs is the difference.
        block = repeated("<w:p></w:p>", 1000) + "<w:t>flat</w:t>";
    } else if (shape == "manyAttributes") {
        block = "<w:r";
        // Stops one short of the limit: if it were 4, i would take 0, 1 and 2 and the element
        // would carry three attributes.
        for (std::size_t i = 0; i + 1 < Collector::maxAttributes; ++i)
            block += " w:a" + std::to_string(i) + "=\"v\"";
        block += "><w:t>many</w:t></w:r>";
    } else if (shape == "manyDeclarations") {
        // The worst lookup: w: declared below every other prefix in scope, then many w: names.
        const std::size_t prefixes = Collector::maxNamespaces - 2;
        // Each start tag nests in the one before, so all these prefixes are in scope together when
        // the w:t elements are read.
        for (std::size_t i = 0; i < prefixes; ++i)
            block += "<w:r xmlns:p" + std::to_string(i) + "=\"urn:p\">";
        block += repeated("<w:t>declared</w:t>", 2000);
        // Closes the nested runs again, so the next copy of the block starts with just the root's
        // declaration in scope instead of piling up further ones.
        for (std::size_t i = 0; i < prefixes; ++i)
            block += "</w:r>";
    }
    return root + repeatTo(block, size) + "</w:document>";
}

// Times the whole path from bytes to readable text through PartTextReader. The part is built
// before the loop, so making it is not timed.
void Shape(benchmark::State& state, const std::string& shape)
{
    const std::string part = shapePart(shape);
    for (auto _ : state) {
        // A new builder and reader in each iteration keep text and parser state from carrying
        // over; setting them up is part of the measured time.
        orvel::docx::detail::TextBuilder<std::string> builder(part.size());
        orvel::docx::detail::PartTextReader reader(builder, orvel::docx::TextForm::Readable);
        const auto* data = reinterpret_cast<const std::uint8_t*>(part.data());
        bool ok = true;
        // Feeds pieces of 64 KiB, the last one shorter: 150000 bytes go in as 65536, 65536 and
        // 18928. Tags may be split between two pieces. The first refused piece ends the feeding.
        for (std::size_t at = 0; ok && at < part.size(); at += 65536)
            ok = reader.push(data + at, std::min<std::size_t>(65536, part.size() - at));
        // finish() is called once all pieces were taken, and it must succeed too; otherwise the
        // run is reported as an error with the reader's message.
        if (!ok || !reader.finish())
            state.SkipWithError(reader.error().c_str());
        benchmark::DoNotOptimize(builder.take());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * part.size()));
}

// What tokenising alone costs: events to a handler that does nothing.
struct Nothing : orvel::docx::detail::MarkupHandler {
    // Gives the handler a result that Tokenizer passes to DoNotOptimize, so the calls cannot be
    // optimised away. End tags are not counted, as just start and characters are overridden.
    std::size_t events = 0;
    void start(std::string_view, std::string_view, const orvel::docx::detail::MarkupAttribute*, std::size_t) override
    {
        ++events;
    }
    void characters(std::string_view) override { ++events; }
};

// The difference between this and Collector on the same part is the cost of turning events into
// text.
void Tokenizer(benchmark::State& state, const std::string& part)
{
    for (auto _ : state) {
        Nothing nothing;
        orvel::docx::detail::XmlTokenizer tokenizer(nothing);
        bool ok = true;
        for (std::size_t at = 0; ok && at < part.size(); at += 65536)
            ok = tokenizer.push(part.data() + at, std::min<std::size_t>(65536, part.size() - at));
        if (!ok || !tokenizer.finish())
            state.SkipWithError(tokenizer.error().c_str());
        benchmark::DoNotOptimize(nothing.events);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * part.size()));
}

// The counterpart of Tokenizer: the same part in the same pieces, with callbacks that do nothing,
// so the parsers are compared and not their handlers.
void Libxml2Sax(benchmark::State& state, const std::string& part)
{
    const orvel::docx::oracle::QuietXml quiet;
    xmlSAXHandler sax;
    // Callbacks left null are skipped by libxml2, so all fields must be cleared before the few
    // needed ones are set.
    std::memset(&sax, 0, sizeof sax);
    // Without this mark libxml2 takes the structure for a SAX1 handler and does not call the
    // namespace-aware startElementNs and endElementNs.
    sax.initialized = XML_SAX2_MAGIC;
    sax.startElementNs = [](void*, const xmlChar*, const xmlChar*, const xmlChar*, int, const xmlChar**, int, int,
                            const xmlChar**) {};
    sax.endElementNs = [](void*, const xmlChar*, const xmlChar*, const xmlChar*) {};
    sax.characters = [](void*, const xmlChar*, int) {};
    sax.ignorableWhitespace = sax.characters;
    for (auto _ : state) {
        // Created without any data, so that the encoding and options below are in force before the
        // first byte is parsed.
        xmlParserCtxtPtr context = xmlCreatePushParserCtxt(&sax, nullptr, nullptr, 0, nullptr);
        xmlSwitchEncoding(context, XML_CHAR_ENCODING_UTF8);
        // IGNORE_ENC keeps an encoding declaration in the part from overriding the UTF-8 set
        // above, NONET forbids network access, and HUGE lifts the parser's built-in size and depth
        // limits, which large or deeply nested parts could hit.
        xmlCtxtUseOptions(context, XML_PARSE_NONET | XML_PARSE_IGNORE_ENC | XML_PARSE_HUGE);
        for (std::size_t at = 0; at < part.size(); at += 65536)
            xmlParseChunk(context, part.data() + at, static_cast<int>(std::min<std::size_t>(65536, part.size() - at)), 0);
        // An empty last chunk with the terminate flag ends the document; wellFormed is final after
        // this call, since elements left open show up here.
        xmlParseChunk(context, nullptr, 0, 1);
        if (!context->wellFormed)
            state.SkipWithError("libxml2 refused the part");
        xmlFreeParserCtxt(context);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * part.size()));
}

// Passes over the markup without a handler or a builder, so it measures the scan alone. The
// attribute limit comes from TextRunCollector, so a change there applies here too.
void Scanner(benchmark::State& state, const std::string& part)
{
    for (auto _ : state) {
        orvel::docx::oracle::MarkupScanner scanner(orvel::docx::detail::TextRunCollector::maxAttributes);
        bool ok = true;
        for (std::size_t at = 0; ok && at < part.size(); at += 65536)
            ok = scanner.scan(part.data() + at, std::min<std::size_t>(65536, part.size() - at));
        benchmark::DoNotOptimize(ok);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * part.size()));
}

// The collector on the tokenizer into the readable text, and the same on libxml2 as the engine
// read it before (the oracle's copy), on the same bytes in the same pieces.
void Collector(benchmark::State& state, const std::string& part)
{
    for (auto _ : state) {
        orvel::docx::detail::TextBuilder<std::string> builder(part.size());
        // Drives the collector directly, where Shape goes through PartTextReader, so the prose
        // part run both ways shows what that layer adds.
        orvel::docx::detail::TextRunCollector collector(builder, orvel::docx::TextForm::Readable);
        bool ok = true;
        for (std::size_t at = 0; ok && at < part.size(); at += 65536)
            ok = collector.push(part.data() + at, std::min<std::size_t>(65536, part.size() - at));
        if (!ok || !collector.finish())
            state.SkipWithError(collector.error().c_str());
        benchmark::DoNotOptimize(builder.take());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * part.size()));
}

void Libxml2Collector(benchmark::State& state, const std::string& part)
{
    for (auto _ : state) {
        orvel::docx::detail::TextBuilder<std::string> builder(part.size());
        const auto outcome = orvel::docx::oracle::libxml2Text(part, builder, orvel::docx::TextForm::Readable,
                                                              orvel::docx::ChangeView::Accepted, 65536);
        if (!outcome.accepted)
            state.SkipWithError(outcome.error.c_str());
        benchmark::DoNotOptimize(builder.take());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * part.size()));
}

// RegisterBenchmark keeps its own copy of the arguments, so callers may pass a temporary; a part
// is therefore held five times until the program ends. The names form a path, so a filter such as
// Tokenise/prose selects one group.
void registerTokenising(const std::string& name, const std::string& part)
{
    benchmark::RegisterBenchmark(("Tokenise/" + name + "/collector").c_str(), Collector, part)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Tokenise/" + name + "/libxml2Collector").c_str(), Libxml2Collector, part)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Tokenise/" + name + "/tokenizer").c_str(), Tokenizer, part)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Tokenise/" + name + "/libxml2Sax").c_str(), Libxml2Sax, part)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Tokenise/" + name + "/markupScanner").c_str(), Scanner, part)
        ->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv)
{
    // The BENCHMARK lines above register themselves before main starts. Those that need data are
    // registered here, and this must happen before RunSpecifiedBenchmarks, which runs what is
    // known by then.
    registerTokenising("prose", shapePart("prose"));
    if (const char* path = std::getenv("ORVEL_BENCH_PART")) {
        std::ifstream in(path, std::ios::binary);
        registerTokenising("part", std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    }
    // These names must match the branches of shapePart letter for letter. Each part is built when
    // its benchmark function runs, not here.
    for (const char* shape : {"prose", "deepNesting", "flatTwinOfDeepNesting", "manyAttributes", "manyDeclarations"})
        benchmark::RegisterBenchmark((std::string("Shape/") + shape).c_str(), Shape, std::string(shape))
            ->Unit(benchmark::kMillisecond);
    if (const char* path = std::getenv("ORVEL_BENCH_DOCX")) {
        std::ifstream in(path, std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        benchmark::RegisterBenchmark("ExtractText", ExtractText, std::move(bytes))
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    // Initialize removes the flags it knows from argv, so anything left is a mistyped or foreign
    // argument, and the program stops before spending time on measurements.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
