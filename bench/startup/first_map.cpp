// Starts a program and reports, in milliseconds, how long it took until a
// window whose title contains the given text was mapped on the X display
// and until its first paint showed (its content is no longer one flat
// colour), and the program's peak memory (VmHWM) half a second later. The
// program is then ended. Output: "<map ms> <paint ms> <peak KiB>".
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

// True once the window shows more than one colour: a toolkit clears a new
// window to its background first, a painted one shows text. Sixteen rows
// are read, not the whole window, so that asking does not slow the X server
// (and with it the program being measured).
bool showsPaint(Display* display, Window window)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return false;
    bool first = true;
    unsigned long colour = 0;
    constexpr int Rows = 16;
    for (int k = 0; k < Rows; ++k) {
        XImage* row = XGetImage(display, window, 0, attributes.height * (2 * k + 1) / (2 * Rows), attributes.width, 1,
                                AllPlanes, ZPixmap);
        if (!row)
            return false;
        bool varied = false;
        for (int x = 0; x < row->width && !varied; ++x) {
            unsigned long pixel = XGetPixel(row, x, 0);
            if (first) {
                colour = pixel;
                first = false;
            }
            varied = pixel != colour;
        }
        XDestroyImage(row);
        if (varied)
            return true;
    }
    return false;
}

int ignoreErrors(Display*, XErrorEvent*) { return 0; }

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
    // The window may go away while it is read; such errors mean nothing here.
    XSetErrorHandler(ignoreErrors);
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

    auto msSinceStart = [&start] { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); };
    double mapMs = -1;
    Window mapped = 0;
    Clock::time_point deadline = start + std::chrono::seconds(20);
    while (mapMs < 0 && Clock::now() < deadline) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && treeMatches(display, event.xmap.window, argv[1])) {
                mapMs = msSinceStart();
                mapped = event.xmap.window;
                break;
            }
        }
        if (mapMs < 0)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    double paintMs = -1;
    while (mapped && paintMs < 0 && Clock::now() < deadline) {
        if (showsPaint(display, mapped))
            paintMs = msSinceStart();
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    long peak = peakMemoryKiB(pid);
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    XCloseDisplay(display);
    if (mapMs < 0 || paintMs < 0) {
        std::fprintf(stderr, "no painted window titled \"%s\" appeared\n", argv[1]);
        return 1;
    }
    std::printf("%.1f %.1f %ld\n", mapMs, paintMs, peak);
    return 0;
}
