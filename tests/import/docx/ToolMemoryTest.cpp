// SPDX-License-Identifier: GPL-3.0-or-later
// orvel-docx2txt's peak memory does not grow with the document: on four times the benchmarks'
// prose it stays within a fifth of what the prose itself takes, written to standard output, to
// OUT and in a batch, in each form.

#include "ToolFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace orvel::docx::fixtures;

// The peak resident memory in KiB of the tool run with args, standard output thrown away; -1 when
// it did not exit with status 0.
long peakKiB(const std::vector<std::string>& args)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv{const_cast<char*>(toolPath.c_str())};
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = ::posix_spawn(&pid, toolPath.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        ADD_FAILURE() << "cannot start the tool: " << std::strerror(rc);
        return -1;
    }
    int status = 0;
    rusage usage{};
    while (::wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? usage.ru_maxrss : -1;
}

class ToolMemory : public ToolFolder {};

TEST_F(ToolMemory, peakOnFourTimesTheProseIsWithinAFifthOfThePeakOnTheProse)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "resident memory is the sanitizer allocator's, which keeps freed blocks";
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
