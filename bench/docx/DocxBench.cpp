// CleanUnicode against plain copies of the same buffer, and the engine on a real package.
//
// ORVEL_BENCH_DOCX=FILE adds the engine alone (no process, no file reading) on FILE.

#include "DocxText.h"

#include <benchmark/benchmark.h>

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
    std::mt19937 rng(7);
    std::u16string text;
    text.reserve(units + 16);
    while (text.size() < units)
        text += words[rng() % std::size(words)];
    text.resize(units);
    return text;
}

// The same prose with one unit in a hundred that must go (controls, lone surrogates, U+FFFF).
std::u16string proseWithRemovals(std::size_t units)
{
    std::u16string text = prose(units);
    const char16_t bad[] = {0x0001, 0x000B, 0xD800, 0xDC00, 0xFFFF};
    std::mt19937 rng(11);
    for (std::size_t i = 50; i < text.size(); i += 100)
        text[i] = bad[rng() % std::size(bad)];
    return text;
}

void setBytes(benchmark::State& state, std::size_t units)
{
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * units * sizeof(char16_t)));
}

void Memcpy(benchmark::State& state)
{
    const std::u16string in = prose(static_cast<std::size_t>(state.range(0)));
    std::u16string out(in.size(), u'\0');
    for (auto _ : state) {
        std::memcpy(out.data(), in.data(), in.size() * sizeof(char16_t));
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    setBytes(state, in.size());
}

void StringCopy(benchmark::State& state)
{
    const std::u16string in = prose(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        std::u16string out(in);
        benchmark::DoNotOptimize(out.data());
    }
    setBytes(state, in.size());
}

void CleanUnicodeClean(benchmark::State& state)
{
    const std::u16string in = prose(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        std::u16string out = orvel::docx::cleanUnicode(in);
        benchmark::DoNotOptimize(out.data());
    }
    setBytes(state, in.size());
}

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
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

} // namespace

int main(int argc, char** argv)
{
    if (const char* path = std::getenv("ORVEL_BENCH_DOCX")) {
        std::ifstream in(path, std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        benchmark::RegisterBenchmark("ExtractText", ExtractText, std::move(bytes))
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
