// SPDX-License-Identifier: GPL-3.0-or-later
// orvel_docx_peak_probe PROGRAM ARG...: runs PROGRAM with its standard output thrown away, then
// prints its peak resident memory in KiB and exits with its status (1 if it did not exit).
//
// A process's peak is kept across exec(), so a program started straight from a large process (a
// test that has read documents itself) reports that process's peak as its own. This probe is a
// small process of its own, and the program a fresh fork of it: the peak is the program's.

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fputs("usage: orvel_docx_peak_probe PROGRAM ARG...\n", stderr);
        return 2;
    }
    const pid_t pid = ::fork();
    if (pid < 0) {
        std::perror("fork");
        return 1;
    }
    if (pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        if (null < 0 || ::dup2(null, STDOUT_FILENO) < 0)
            ::_exit(127);
        ::execv(argv[1], argv + 1);
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    while (::wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    std::printf("%ld\n", usage.ru_maxrss);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
