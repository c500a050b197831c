// Starts a program and reports, in milliseconds, how long it took until a
// window whose title contains the given text was mapped and exposed on the
// X display, and the program's peak memory (VmHWM) half a second later.
// The program is then ended.
//
//   bench_first_map <title part> <program> [arguments...]
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

bool titleMatches(Display* display, Window window, const char* part)
{
    char* name = nullptr;
    bool matches = false;
    if (XFetchName(display, window, &name) && name) {
        matches = std::strstr(name, part) != nullptr;
        XFree(name);
    }
    return matches;
}

// The window manager may reparent: look at the window and its children.
bool treeMatches(Display* display, Window window, const char* part, int depth = 0)
{
    if (titleMatches(display, window, part))
        return true;
    if (depth > 2)
        return false;
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    bool found = false;
    if (XQueryTree(display, window, &root, &parent, &children, &count)) {
        for (unsigned i = 0; i < count && !found; ++i)
            found = treeMatches(display, children[i], part, depth + 1);
        if (children)
            XFree(children);
    }
    return found;
}

long peakMemoryKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <title part> <program> [arguments...]\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    Clock::time_point start = Clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        // The program's own output must not mix with the figures.
        int devNull = open("/dev/null", O_WRONLY);
        if (devNull >= 0) {
            dup2(devNull, STDOUT_FILENO);
            dup2(devNull, STDERR_FILENO);
        }
        execvp(argv[2], argv + 2);
        _exit(127);
    }

    double elapsedMs = -1;
    Clock::time_point deadline = start + std::chrono::seconds(20);
    while (elapsedMs < 0 && Clock::now() < deadline) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && treeMatches(display, event.xmap.window, argv[1])) {
                elapsedMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                break;
            }
        }
        if (elapsedMs < 0)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    long peak = peakMemoryKiB(pid);
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    XCloseDisplay(display);
    if (elapsedMs < 0) {
        std::fprintf(stderr, "no window titled \"%s\" appeared\n", argv[1]);
        return 1;
    }
    std::printf("%.1f %ld\n", elapsedMs, peak);
    return 0;
}
