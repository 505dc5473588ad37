// SPDX-License-Identifier: GPL-3.0-or-later
// What the first Word import adds for opening the engine's module: each round, a fresh process
// opens the module (and with it libzip and libcrypto) and finds its table, as the
// program does the first time it reads a Word document. Prints the median and worst.
//   orvel_engine_load_bench ROUNDS MODULE
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s ROUNDS MODULE\n", argv[0]);
        return 2;
    }
    const int rounds = std::max(1, std::atoi(argv[1]));
    std::vector<double> times;
    for (int i = 0; i <= rounds; ++i) {
        int fds[2];
        if (pipe(fds) != 0)
            return 1;
        const pid_t pid = fork();
        if (pid == 0) {
            const auto start = std::chrono::steady_clock::now();
            void* module = dlopen(argv[2], RTLD_NOW | RTLD_LOCAL);
            const bool found = module && dlsym(module, "orvel_docx_module_entry");
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            const double sent = found ? ms : -1;
            (void)!write(fds[1], &sent, sizeof sent);
            _exit(0);
        }
        close(fds[1]);
        double ms = -1;
        (void)!read(fds[0], &ms, sizeof ms);
        close(fds[0]);
        waitpid(pid, nullptr, 0);
        if (ms < 0) {
            std::fprintf(stderr, "cannot open %s: %s\n", argv[2], dlerror() ? dlerror() : "no table");
            return 1;
        }
        if (i > 0) // the first only brings the files into the page cache
            times.push_back(ms);
    }
    std::sort(times.begin(), times.end());
    std::printf("opening the Word engine's module, %d rounds: median %.2f ms, worst %.2f ms\n", rounds, times[times.size() / 2], times.back());
    return 0;
}
