// Starts a program and reports, in milliseconds from its start, when a
// window whose title contains the given text was mapped on the X display,
// when that window first showed paint (its content no longer one flat
// colour), and when its first complete frame was on the screen (the last
// change before the window stayed the same for a while), and the program's
// peak memory (VmHWM) half a second after that frame. The program is then
// ended. Output, one line: "<map ms> <paint ms> <frame ms> <peak KiB>".
// A run that sees no such window, or no paint in it, says why on stderr and
// exits with status 1.
//
//   bench_first_map <title part> <program> [arguments...]
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

// How long a window must stay unchanged before its last frame counts as
// complete: longer than a toolkit's gaps between the parts of one repaint,
// shorter than the half second after which a text cursor first blinks.
constexpr Milliseconds SettleTime{200};
constexpr auto PollInterval = std::chrono::milliseconds(1);
constexpr auto StartDeadline = std::chrono::seconds(20);
constexpr auto SettleDeadline = std::chrono::seconds(5);

// The pixels of a window as the screen shows them, children included.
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

// Every pixel of a window counts, so that no first frame can hide from the
// watcher: one request reads the whole window (for the server that costs
// about as much as sixteen requests of one row each). Empty while the
// window is not viewable (or already gone).
ImagePointer readImage(Display* display, Window window)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return nullptr;
    return ImagePointer(XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap));
}

Frame frameOf(XImage* image)
{
    Frame frame{image->width, image->height, {}};
    frame.pixels.reserve(static_cast<size_t>(image->width) * image->height);
    for (int y = 0; y < image->height; ++y) {
        for (int x = 0; x < image->width; ++x)
            frame.pixels.push_back(XGetPixel(image, x, y));
    }
    return frame;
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

// A window manager may reparent: look at the window and its children.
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

pid_t startProgram(char** argv)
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
void endProgram(Display* display, pid_t pid, Window window)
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

class Run {
public:
    Run(Display* display, Clock::time_point start) : m_display(display), m_start(start) {}

    double sinceStart() const { return Milliseconds(Clock::now() - m_start).count(); }

    // The first mapped window whose title contains the text, 0 for none.
    Window waitForMap(const char* title, double& mapMs) const
    {
        while (Clock::now() < m_start + StartDeadline) {
            while (XPending(m_display)) {
                XEvent event;
                XNextEvent(m_display, &event);
                if (event.type == MapNotify && treeMatches(m_display, event.xmap.window, title)) {
                    mapMs = sinceStart();
                    return event.xmap.window;
                }
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return 0;
    }

    // Reads the window until it shows paint, then until it stops changing.
    // A frame's time is when its pixels came back from the server.
    void watchPaint(Window window, double& paintMs, double& frameMs) const
    {
        std::optional<Frame> shown;
        double changedMs = -1;
        Clock::time_point deadline = m_start + StartDeadline;
        while (Clock::now() < deadline) {
            ImagePointer image = readImage(m_display, window);
            double now = sinceStart();
            if (image) {
                Frame frame = frameOf(image.get());
                if (!shown && !frame.isFlat()) {
                    paintMs = changedMs = now;
                    shown = std::move(frame);
                    deadline = Clock::now() + SettleDeadline;
                } else if (shown && !(frame == *shown)) {
                    changedMs = now;
                    shown = std::move(frame);
                }
            }
            if (shown && Milliseconds(now - changedMs) >= SettleTime) {
                frameMs = changedMs;
                return;
            }
            std::this_thread::sleep_for(PollInterval);
        }
    }

private:
    Display* m_display;
    Clock::time_point m_start;
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <title part> <program> [arguments...]\n", argv[0]);
        return 2;
    }
    const char* title = argv[1];
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "bench_first_map: no X display\n");
        return 2;
    }
    // The window may go away while it is read; such errors mean nothing here.
    XSetErrorHandler(ignoreErrors);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    Run run(display, Clock::now());
    pid_t pid = startProgram(argv + 2);
    double mapMs = -1, paintMs = -1, frameMs = -1;
    Window window = run.waitForMap(title, mapMs);
    if (window)
        run.watchPaint(window, paintMs, frameMs);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    long peak = peakMemoryKiB(pid);
    endProgram(display, pid, window);
    XCloseDisplay(display);

    if (!window) {
        std::fprintf(stderr, "bench_first_map: no window titled \"%s\" was mapped within 20 s\n", title);
        return 1;
    }
    if (paintMs < 0) {
        std::fprintf(stderr, "bench_first_map: the window titled \"%s\" was mapped but never showed paint\n", title);
        return 1;
    }
    if (frameMs < 0) {
        std::fprintf(stderr, "bench_first_map: the window titled \"%s\" kept changing for 5 s after its first paint\n", title);
        return 1;
    }
    std::printf("%.1f %.1f %.1f %ld\n", mapMs, paintMs, frameMs, peak);
    return 0;
}
