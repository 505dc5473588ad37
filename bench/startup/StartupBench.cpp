// SPDX-License-Identifier: GPL-3.0-or-later
// Starts two programs alternately, N times each, and prints the time from starting the process to
// the first paint it reports (median and worst), and the ratio of the first to the second.
//   orvel_startup_bench RUNS PROGRAM BASELINE
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Milliseconds from spawning program to the steady-clock time it prints; negative on failure.
double startOnce(const char* program)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    // The programs' warnings (the offscreen platform has many) would only clutter the figures.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char* argv[] = { const_cast<char*>(program), nullptr };

    const auto started = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        return -1;
    }
    std::string out;
    char buffer[64];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        out.append(buffer, size_t(n));
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || out.empty())
        return -1;
    const long long paintedNs = std::atoll(out.c_str());
    const long long startedNs = std::chrono::duration_cast<std::chrono::nanoseconds>(started.time_since_epoch()).count();
    return double(paintedNs - startedNs) / 1e6;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s RUNS PROGRAM BASELINE\n", argv[0]);
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[1]));
    // One unmeasured start of each, so that both find the libraries in the page cache.
    startOnce(argv[2]);
    startOnce(argv[3]);

    std::vector<double> program;
    std::vector<double> baseline;
    for (int i = 0; i < runs; ++i) {
        const double a = startOnce(argv[2]);
        const double b = startOnce(argv[3]);
        if (a < 0 || b < 0) {
            std::fprintf(stderr, "a start failed (run %d)\n", i + 1);
            return 1;
        }
        program.push_back(a);
        baseline.push_back(b);
    }
    const double pm = median(program);
    const double bm = median(baseline);
    std::printf("start-up to first paint, %d runs each, alternating\n", runs);
    std::printf("  orvel (login page):    median %7.2f ms  worst %7.2f ms\n", pm, *std::max_element(program.begin(), program.end()));
    std::printf("  bare Qt (one label):   median %7.2f ms  worst %7.2f ms\n", bm, *std::max_element(baseline.begin(), baseline.end()));
    std::printf("  ratio (median):        %.2f\n", pm / bm);
    return 0;
}
