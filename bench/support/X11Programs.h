// What the X benchmarks share: starting the program under test, finding its
// window by title, reading what the screen shows of it, and ending it.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace x11bench {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr auto PollInterval = std::chrono::milliseconds(1);

// The pixels of a window (or part of it) as the screen shows them, children
// included.
struct Frame {
    int width = 0;
    int height = 0;
    std::vector<unsigned long> pixels;

    bool operator==(const Frame&) const = default;

    bool isFlat() const
    {
        for (unsigned long pixel : pixels) {
            if (pixel != pixels.front())
                return false;
        }
        return true;
    }
};

struct ImageDeleter {
    void operator()(XImage* image) const { XDestroyImage(image); }
};
using ImagePointer = std::unique_ptr<XImage, ImageDeleter>;

struct Area {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool isEmpty() const { return width <= 0 || height <= 0; }
};

inline bool isViewable(Display* display, Window window, XWindowAttributes& attributes)
{
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

// One request reads the whole area. Empty while the window is not viewable
// (or already gone).
inline ImagePointer readImage(Display* display, Window window, Area area)
{
    return ImagePointer(XGetImage(display, window, area.x, area.y, area.width, area.height, AllPlanes, ZPixmap));
}

inline ImagePointer readImage(Display* display, Window window)
{
    XWindowAttributes attributes;
    if (!isViewable(display, window, attributes))
        return nullptr;
    return readImage(display, window, Area{0, 0, attributes.width, attributes.height});
}

inline Frame frameOf(XImage* image)
{
    Frame frame{image->width, image->height, {}};
    frame.pixels.reserve(static_cast<size_t>(image->width) * image->height);
    for (int y = 0; y < image->height; ++y) {
        for (int x = 0; x < image->width; ++x)
            frame.pixels.push_back(XGetPixel(image, x, y));
    }
    return frame;
}

inline int ignoreErrors(Display*, XErrorEvent*) { return 0; }

inline bool titleMatches(Display* display, Window window, const char* part)
{
    char* name = nullptr;
    bool matches = false;
    if (XFetchName(display, window, &name) && name) {
        matches = std::strstr(name, part) != nullptr;
        XFree(name);
    }
    return matches;
}

// A window manager may reparent: look at the window and its children.
inline bool treeMatches(Display* display, Window window, const char* part, int depth = 0)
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

// The first window mapped before the deadline whose title contains the
// text, 0 for none; the root window's substructure must be selected.
inline Window waitForMap(Display* display, const char* title, Clock::time_point deadline)
{
    while (Clock::now() < deadline) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && treeMatches(display, event.xmap.window, title))
                return event.xmap.window;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return 0;
}

inline pid_t startProgram(char** argv)
{
    pid_t pid = fork();
    if (pid == 0) {
        // The program's own output must not mix with the figures.
        int devNull = open("/dev/null", O_WRONLY);
        if (devNull >= 0) {
            dup2(devNull, STDOUT_FILENO);
            dup2(devNull, STDERR_FILENO);
        }
        execvp(argv[0], argv);
        _exit(127);
    }
    return pid;
}

// Ends the program, forcibly if it ignores SIGTERM, and waits until the X
// server has destroyed its window, so that the next run starts on an empty
// screen.
inline void endProgram(Display* display, pid_t pid, Window window)
{
    kill(pid, SIGTERM);
    int status = 0;
    Clock::time_point killAt = Clock::now() + std::chrono::seconds(2);
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (Clock::now() > killAt) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(PollInterval);
    }
    Clock::time_point deadline = Clock::now() + std::chrono::seconds(1);
    while (window && Clock::now() < deadline) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == DestroyNotify && event.xdestroywindow.window == window)
                return;
        }
        std::this_thread::sleep_for(PollInterval);
    }
}

}  // namespace x11bench
