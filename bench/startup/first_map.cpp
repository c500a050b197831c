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
#include "X11Programs.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

namespace {

using namespace x11bench;

// How long a window must stay unchanged before its last frame counts as
// complete: longer than a toolkit's gaps between the parts of one repaint,
// shorter than the half second after which a text cursor first blinks.
constexpr Milliseconds SettleTime{200};
constexpr auto StartDeadline = std::chrono::seconds(20);
constexpr auto SettleDeadline = std::chrono::seconds(5);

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

class Run {
public:
    Run(Display* display, Clock::time_point start) : m_display(display), m_start(start) {}

    double sinceStart() const { return Milliseconds(Clock::now() - m_start).count(); }

    // The first mapped window whose title contains the text, 0 for none.
    Window waitForMap(const char* title, double& mapMs) const
    {
        Window window = x11bench::waitForMap(m_display, title, m_start + StartDeadline);
        if (window)
            mapMs = sinceStart();
        return window;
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
