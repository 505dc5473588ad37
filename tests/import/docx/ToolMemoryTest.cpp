// SPDX-License-Identifier: GPL-3.0-or-later
// orvel-docx2txt's peak memory does not grow with the document: on four times the benchmarks'
// prose it stays within a fifth of what the prose itself takes, written to standard output, to
// OUT and in a batch, in each form.

#include "ProcessRunner.h"
#include "ToolFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace orvel::docx::fixtures;

// The peak resident memory in KiB of the tool run with args, standard output thrown away, as the
// probe measures it from a fork of its own (wait4's ru_maxrss); -1 when the tool failed.
long peakKiB(const std::vector<std::string>& args)
{
    std::vector<std::string> probeArgs{toolPath};
    probeArgs.insert(probeArgs.end(), args.begin(), args.end());
    const ProcessResult r = runProcess(ORVEL_PEAK_PROBE, probeArgs, 120);
    if (r.exitCode != 0 || r.out.empty()) {
        ADD_FAILURE() << "exit " << r.exitCode << ": " << r.err;
        return -1;
    }
    return std::stol(r.out);
}

class ToolMemory : public ToolFolder {};

TEST_F(ToolMemory, peakOnFourTimesTheProseIsWithinAFifthOfThePeakOnTheProse)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "resident memory is the sanitizer's: shadow memory and freed blocks it keeps";
#endif
    const fs::path documents = ORVEL_PROSE_DOCUMENTS;
    if (documents.empty() || !fs::exists(documents / "prose-x4.docx"))
        GTEST_SKIP() << "no prose documents (python3-docx makes them at build time)";
    struct Case {
        const char* name;
        std::vector<std::string> options;
        const char* out; // OUT, or a batch's folder with -d, or nothing for standard output
    };
    fs::create_directory(dir / "batch");
    // Each form once and each kind of output once: a run on the large document takes a second.
    const std::vector<Case> cases = {
        {"readableToStandardOutput", {}, ""},
        {"joinedToOut", {"--joined"}, "out.txt"},
        {"jsonInABatch", {"--json", "-d", path("batch")}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        long peaks[2] = {};
        const char* names[2] = {"prose.docx", "prose-x4.docx"};
        for (int i = 0; i < 2; ++i) {
            std::vector<std::string> args = c.options;
            args.push_back((documents / names[i]).string());
            if (*c.out != '\0')
                args.push_back(path(c.out));
            peaks[i] = peakKiB(args);
            ASSERT_GT(peaks[i], 0) << "the tool failed on " << names[i];
        }
        EXPECT_LE(peaks[1], peaks[0] * 6 / 5) << "peak " << peaks[0] << " KiB on the prose, " << peaks[1]
                                              << " KiB on four times the prose";
    }
}

} // namespace
