// SPDX-License-Identifier: GPL-3.0-or-later
// Every real document of the shared corpus through the built orvel-docx2txt, in the readable and
// the joined form and with every option: exit 0, 3 or 1 and nothing else, no hang, no sanitizer
// report; the broken ones with 1, the ones without a main part with 3; with --json, output a JSON
// parser accepts.

#include "ProcessRunner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace orvel::docx::fixtures;

struct Expectation {
    const char* nameContains;
    int exitCode;
};

// First match wins; every other file is a readable document and exits 0.
const std::vector<Expectation> expectations = {
    // A fuzzer case whose damage lies in word/theme/theme1.xml only: the main part is intact.
    {"POIXWPFFuzzer-6733884933668864", 0},
    // Not readable packages: truncated, encrypted (OLE containers), fuzzer cases, an external
    // entity behind a DOCTYPE, an empty file.
    {"truncated62886", 1},
    {"testWORD_truncated", 1},
    {"bug53475-password-is-", 1},
    {"protected_agile", 1},
    {"casing__protected_normal_case", 1},
    {"casing__protected_upper_case", 1},
    {"testWORD_protected_passtika", 1},
    {"clusterfuzz-testcase-minimized", 1},
    {"crash-517626e815e0afa9decd0ebb6d1dee63fb9907dd", 1},
    {"ExternalEntityInText", 1},
    {"imagedata_without_rid", 1},
    // Packages whose main part lives under another name.
    {"renamed_document_xml", 3},
    {"stress025", 3},
    {"alternate_document_path", 3},
    {"HelloWordOnline", 3},
};

int expectedExit(const std::string& name)
{
    for (const Expectation& e : expectations)
        if (name.find(e.nameContains) != std::string::npos)
            return e.exitCode;
    return 0;
}

TEST(Corpus, everyRealDocumentGivesACleanOutcome)
{
    const fs::path corpus = ORVEL_DOCX_CORPUS;
    if (!fs::is_directory(corpus))
        GTEST_SKIP() << "no corpus at " << corpus;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(corpus))
        if (entry.path().extension() == ".docx")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty());

    // A sanitizer report must not pass for an ordinary exit status 1.
    ::setenv("ASAN_OPTIONS", "exitcode=86:detect_leaks=1", 1);
    ::setenv("UBSAN_OPTIONS", "exitcode=87:halt_on_error=1:print_stacktrace=1", 1);

    std::atomic<std::size_t> next{0};
    std::mutex mutex;
    std::vector<std::string> problems;
    // What is wrong with one run of the tool on a file, or nothing.
    auto problemOf = [](const std::string& name, const ProcessResult& r, bool json) -> std::string {
        const int expected = expectedExit(name);
        if (r.timedOut)
            return "timed out";
        if (r.exitCode != expected)
            return "exit " + std::to_string(r.exitCode) + " (signal " + std::to_string(r.signal) +
                   "), expected " + std::to_string(expected) + ": " + r.err.substr(0, 2000);
        if (expected == 1 && (!r.out.empty() || std::count(r.err.begin(), r.err.end(), '\n') != 1))
            return "failure not reported as one line with empty output: " + r.err.substr(0, 2000);
        // Other parts asked for may be skipped, each with one warning line.
        std::size_t at = 0;
        while (expected != 1 && at < r.err.size()) {
            const std::size_t end = r.err.find('\n', at);
            const std::string line = r.err.substr(at, end == std::string::npos ? std::string::npos : end - at);
            if (line.find(": warning: ") == std::string::npos)
                return "unexpected standard error: " + r.err.substr(0, 2000);
            at = end == std::string::npos ? r.err.size() : end + 1;
        }
        if (json && expected != 1 && !nlohmann::json::accept(r.out))
            return "not valid JSON: " + r.out.substr(0, 2000);
        return {};
    };
    auto worker = [&] {
        for (std::size_t i = next++; i < files.size(); i = next++) {
            const std::string name = files[i].filename().string();
            const std::vector<std::vector<std::string>> variants = {
                {"--joined"}, {}, {"--json"}, {"--headers", "--notes", "--comments"}, {"--changes=reject"},
                {"--json", "--headers", "--notes", "--comments", "--changes=reject"}};
            for (const std::vector<std::string>& options : variants) {
                std::vector<std::string> args = options;
                args.push_back(files[i].string());
                const bool json = !options.empty() && options[0] == "--json";
                const std::string problem = problemOf(name, runProcess(ORVEL_DOCX2TXT, args, 120), json);
                if (!problem.empty()) {
                    std::string shown;
                    for (const std::string& o : options)
                        shown += o + " ";
                    const std::lock_guard lock(mutex);
                    problems.push_back(name + " " + shown + ": " + problem);
                }
            }
        }
    };
    const unsigned count = std::clamp(std::thread::hardware_concurrency(), 2u, 8u);
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < count; ++t)
        threads.emplace_back(worker);
    for (std::thread& t : threads)
        t.join();
    for (const std::string& p : problems)
        ADD_FAILURE() << p;
}

} // namespace
