// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up as the screen shows it: starts each program in turn on the X server of DISPLAY (a
// bare one, Xvfb with a black root and no window manager), waits for its top-level window to be
// mapped and polls the window's pixels every millisecond from then on; the first frame is the
// first poll that finds the window not of one colour. Rounds rotate the order of the programs so
// that none always runs first after another. Prints each program's median and its ratio to the
// first one's, paired within rounds as well, and the shared libraries it had mapped at that frame.
//   orvel_screen_startup_bench ROUNDS NAME=PROGRAM[,ARG...] NAME=PROGRAM[,ARG...] ...
// The first program is the baseline. ORVEL_INSTANCE_SOCKET is set to a fresh path per start.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <set>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Program {
    std::string name;
    std::vector<std::string> argv;
    std::vector<double> mapped;
    std::vector<double> painted;
    std::vector<double> libraries;
};

// How many shared libraries process pid has mapped.
int librariesOf(pid_t pid)
{
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::set<std::string> files;
    for (std::string line; std::getline(maps, line);) {
        const size_t slash = line.find('/');
        if (slash != std::string::npos && line.find(".so", slash) != std::string::npos)
            files.insert(line.substr(slash));
    }
    return int(files.size());
}

int ignoreErrors(Display*, XErrorEvent*)
{
    return 0; // a window that goes while it is polled
}

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// True when the window's area holds more than one colour.
bool isPainted(Display* display, Window window, int width, int height)
{
    XImage* image = XGetImage(display, window, 0, 0, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
    if (!image)
        return false;
    const unsigned long first = XGetPixel(image, 0, 0);
    bool painted = false;
    for (int y = 0; y < height && !painted; y += 2)
        for (int x = 0; x < width; x += 2)
            if (XGetPixel(image, x, y) != first) {
                painted = true;
                break;
            }
    XDestroyImage(image);
    return painted;
}

// Starts program, returns the milliseconds to its window's map and to its first frame (negative
// when it did not show one within the limit), then ends it.
struct Start {
    double mapped;
    double painted;
    int libraries;
};

Start startOnce(Display* display, const Program& program, const std::string& socket)
{
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, True);

    std::vector<char*> argv;
    for (const std::string& a : program.argv)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> envStrings;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "ORVEL_INSTANCE_SOCKET=", 22) != 0)
            envStrings.emplace_back(*e);
    envStrings.push_back("ORVEL_INSTANCE_SOCKET=" + socket);
    std::vector<char*> env;
    for (std::string& e : envStrings)
        env.push_back(e.data());
    env.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto started = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return { -1, -1, 0 };

    double mappedMs = -1;
    double paintedMs = -1;
    Window window = 0;
    int width = 0;
    int height = 0;
    int libraries = 0;
    const int fd = ConnectionNumber(display);
    while (msSince(started) < 20000 && paintedMs < 0) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !window && !event.xmap.override_redirect && event.xmap.event == root) {
                XWindowAttributes attributes;
                if (XGetWindowAttributes(display, event.xmap.window, &attributes) && attributes.width > 50 && attributes.height > 50) {
                    window = event.xmap.window;
                    width = attributes.width;
                    height = attributes.height;
                    mappedMs = msSince(started);
                }
            }
        }
        if (window) {
            if (isPainted(display, window, width, height)) {
                paintedMs = msSince(started);
                libraries = librariesOf(pid);
            }
            else
                usleep(1000);
        } else {
            pollfd wait { fd, POLLIN, 0 };
            poll(&wait, 1, 100);
        }
    }
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    XSelectInput(display, root, NoEventMask);
    XSync(display, True);
    return { mappedMs, paintedMs, libraries };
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
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s ROUNDS NAME=PROGRAM[,ARG...] NAME=PROGRAM[,ARG...] ...\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cannot open the X display\n");
        return 1;
    }
    XSetErrorHandler(ignoreErrors);
    const int rounds = std::max(1, std::atoi(argv[1]));
    std::vector<Program> programs;
    for (int i = 2; i < argc; ++i) {
        const std::string spec = argv[i];
        const size_t equals = spec.find('=');
        Program p;
        p.name = equals == std::string::npos ? spec : spec.substr(0, equals);
        std::string rest = equals == std::string::npos ? spec : spec.substr(equals + 1);
        for (size_t from = 0;;) {
            const size_t comma = rest.find(',', from);
            p.argv.push_back(rest.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
            if (comma == std::string::npos)
                break;
            from = comma + 1;
        }
        programs.push_back(std::move(p));
    }
    char folderTemplate[] = "/tmp/orvel-screen-bench.XXXXXX";
    const char* folder = mkdtemp(folderTemplate);
    if (!folder)
        return 1;
    const std::string socket = std::string(folder) + "/instance.socket";

    // One unmeasured start of each, so that all find their libraries in the page cache.
    for (const Program& p : programs)
        startOnce(display, p, socket);
    const size_t n = programs.size();
    for (int round = 0; round < rounds; ++round) {
        for (size_t k = 0; k < n; ++k) {
            Program& p = programs[(size_t(round) + k) % n];
            const auto [mapped, painted, libraries] = startOnce(display, p, socket);
            if (painted < 0) {
                std::fprintf(stderr, "%s showed no frame (round %d)\n", p.name.c_str(), round + 1);
                return 1;
            }
            p.mapped.push_back(mapped);
            p.painted.push_back(painted);
            p.libraries.push_back(libraries);
        }
    }
    unlink(socket.c_str());
    unlink((socket + ".lock").c_str());
    rmdir(folder);

    const Program& base = programs.front();
    const double baseMedian = median(base.painted);
    std::printf("start-up to the first frame on the screen, %d rotating rounds\n", rounds);
    std::printf("  %-22s %10s %10s %10s %8s %8s %10s\n", "program", "map (ms)", "frame (ms)", "worst", "ratio", "paired", "libraries");
    for (const Program& p : programs) {
        std::vector<double> pairs;
        for (size_t i = 0; i < p.painted.size(); ++i)
            pairs.push_back(p.painted[i] / base.painted[i]);
        std::printf("  %-22s %10.1f %10.1f %10.1f %8.2f %8.2f %10.0f\n", p.name.c_str(), median(p.mapped), median(p.painted),
            *std::max_element(p.painted.begin(), p.painted.end()), median(p.painted) / baseMedian, median(pairs), median(p.libraries));
    }
    XCloseDisplay(display);
    return 0;
}
