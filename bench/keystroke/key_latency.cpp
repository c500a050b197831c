// Starts a program, types keys into its window with XTEST and reports, for
// each key marked as measured, the time from sending the key to the moment
// the X server shows the first changed pixel of the part of the window that
// key changes (its entry line, or its tape for a key that only adds a line
// there). That part is found first, from what the marked keys leave changed
// once the window is still again, so that a button's passing flash never
// counts. Output: one latency in milliseconds a line.
//
//   bench_key_latency <title part> <count> <setup keys> <cycle keys> <program> [arguments...]
//
// Keys are X keysym names separated by spaces ("1 plus Return"); the setup
// keys are typed once ("-" for none); the cycle is typed again and again
// until <count> keys marked with a leading '*' were measured.
#include "X11Programs.h"

#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace x11bench;

// A window is still once nothing in it changed for this long; the quick
// form is used between the measured keys, where only the watched part
// counts.
constexpr Milliseconds StillTime{150};
constexpr Milliseconds QuickStillTime{30};
constexpr auto StillDeadline = std::chrono::seconds(10);
constexpr auto ShowDeadline = std::chrono::seconds(2);
// Long enough for a start-up box (Nubrik's stays 3 s) to be gone before
// the window is first looked at.
constexpr auto StartUpTime = std::chrono::milliseconds(3500);

struct Key {
    KeyCode code = 0;
    KeyCode shift = 0;  // the Shift key held with it, when it needs one
    bool measured = false;
    std::string name;
};

[[noreturn]] void fail(const std::string& why)
{
    std::fprintf(stderr, "bench_key_latency: %s\n", why.c_str());
    std::exit(1);
}

std::vector<Key> parseKeys(Display* display, const std::string& text)
{
    std::vector<Key> keys;
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        if (word == "-")
            continue;
        Key key;
        key.measured = word.front() == '*';
        key.name = key.measured ? word.substr(1) : word;
        const KeySym symbol = XStringToKeysym(key.name.c_str());
        key.code = symbol == NoSymbol ? 0 : XKeysymToKeycode(display, symbol);
        if (!key.code)
            fail("no key on this keyboard gives \"" + key.name + "\"");
        if (XkbKeycodeToKeysym(display, key.code, 0, 0) != symbol)
            key.shift = XKeysymToKeycode(display, XK_Shift_L);
        keys.push_back(key);
    }
    return keys;
}

void press(Display* display, const Key& key)
{
    if (key.shift)
        XTestFakeKeyEvent(display, key.shift, True, CurrentTime);
    XTestFakeKeyEvent(display, key.code, True, CurrentTime);
    XFlush(display);
}

void release(Display* display, const Key& key)
{
    XTestFakeKeyEvent(display, key.code, False, CurrentTime);
    if (key.shift)
        XTestFakeKeyEvent(display, key.shift, False, CurrentTime);
    XFlush(display);
}

void send(Display* display, const Key& key)
{
    press(display, key);
    release(display, key);
}

class Watch {
public:
    Watch(Display* display, Window window) : m_display(display), m_window(window) {}

    std::optional<Frame> read(Area area) const
    {
        ImagePointer image = area.isEmpty() ? readImage(m_display, m_window) : readImage(m_display, m_window, area);
        if (!image)
            return std::nullopt;
        return frameOf(image.get());
    }

    // Reads the area (the whole window when empty) until it stayed the same
    // for the given time, and returns what it then shows.
    Frame waitUntilStill(Area area, Milliseconds stillTime) const
    {
        std::optional<Frame> shown = read(area);
        Clock::time_point changedAt = Clock::now();
        const Clock::time_point deadline = changedAt + StillDeadline;
        while (Clock::now() - changedAt < stillTime) {
            if (Clock::now() > deadline)
                fail("the window kept changing for 10 s");
            std::this_thread::sleep_for(PollInterval);
            std::optional<Frame> now = read(area);
            if (!now)
                fail("the window went away");
            if (!shown || !(*now == *shown)) {
                shown = std::move(now);
                changedAt = Clock::now();
            }
        }
        return *shown;
    }

    // Milliseconds from pressing the key until the area shows anything else
    // than before; the area is read back to back, each read one round trip.
    // The key is let go once it shows, as a typist's finger comes up tens of
    // milliseconds after the press: a release sent with the press would be
    // in the program's queue before it has drawn anything.
    double latency(const Key& key, Area area, const Frame& before) const
    {
        const Clock::time_point sent = Clock::now();
        press(m_display, key);
        while (Clock::now() - sent < ShowDeadline) {
            std::optional<Frame> now = read(area);
            if (now && !(*now == before)) {
                const double shown = Milliseconds(Clock::now() - sent).count();
                release(m_display, key);
                return shown;
            }
        }
        release(m_display, key);
        fail("the key \"" + key.name + "\" changed nothing within 2 s");
    }

private:
    Display* m_display;
    Window m_window;
};

// The smallest area that holds every pixel in which the frames differ.
Area changedArea(const Frame& before, const Frame& after, Area area)
{
    if (before.width != after.width || before.height != after.height)
        return Area{0, 0, after.width, after.height};
    int left = after.width, top = after.height, right = -1, bottom = -1;
    for (int y = 0; y < after.height; ++y) {
        for (int x = 0; x < after.width; ++x) {
            const size_t i = static_cast<size_t>(y) * after.width + x;
            if (before.pixels[i] != after.pixels[i]) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0)
        return area;
    if (area.isEmpty())
        return Area{left, top, right - left + 1, bottom - top + 1};
    const int x0 = std::min(area.x, left), y0 = std::min(area.y, top);
    const int x1 = std::max(area.x + area.width, right + 1), y1 = std::max(area.y + area.height, bottom + 1);
    return Area{x0, y0, x1 - x0, y1 - y0};
}

// Types the cycle once with the window still before and after each key, and
// returns the area the measured keys leave changed.
Area findWatchedArea(Display* display, const Watch& watch, const std::vector<Key>& cycle)
{
    Area area;
    for (const Key& key : cycle) {
        const Frame before = watch.waitUntilStill({}, StillTime);
        send(display, key);
        const Frame after = watch.waitUntilStill({}, StillTime);
        if (key.measured)
            area = changedArea(before, after, area);
    }
    return area;
}

void typeSetup(Display* display, const Watch& watch, const std::vector<Key>& keys)
{
    for (const Key& key : keys) {
        send(display, key);
        watch.waitUntilStill({}, QuickStillTime);
    }
}

void takeFocus(Display* display, Window window)
{
    XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
    XWarpPointer(display, None, window, 0, 0, 0, 0, 1, 1);
    XSync(display, False);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 6) {
        std::fprintf(stderr, "usage: %s <title part> <count> <setup keys> <cycle keys> <program> [arguments...]\n",
                     argv[0]);
        return 2;
    }
    const char* title = argv[1];
    const int count = std::atoi(argv[2]);
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        fail("no X display");
    int event, error, major, minor;
    if (!XTestQueryExtension(display, &event, &error, &major, &minor))
        fail("the X server has no XTEST");
    const std::vector<Key> setup = parseKeys(display, argv[3]);
    const std::vector<Key> cycle = parseKeys(display, argv[4]);
    if (std::none_of(cycle.begin(), cycle.end(), [](const Key& key) { return key.measured; }))
        fail("no key of the cycle is marked with '*'");

    XSetErrorHandler(ignoreErrors);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
    const pid_t pid = startProgram(argv + 5);
    const Window window = waitForMap(display, title, Clock::now() + std::chrono::seconds(20));
    if (!window) {
        endProgram(display, pid, 0);
        fail(std::string("no window titled \"") + title + "\" was mapped within 20 s");
    }
    std::this_thread::sleep_for(StartUpTime);
    Watch watch(display, window);
    watch.waitUntilStill({}, StillTime);
    takeFocus(display, window);

    typeSetup(display, watch, setup);
    findWatchedArea(display, watch, cycle);  // the first time round may differ (a first result, a first line)
    const Area area = findWatchedArea(display, watch, cycle);
    if (area.isEmpty()) {
        endProgram(display, pid, window);
        fail("the measured keys leave nothing changed on the screen");
    }

    std::vector<double> latencies;
    while (static_cast<int>(latencies.size()) < count) {
        for (const Key& key : cycle) {
            if (key.measured) {
                const Frame before = watch.waitUntilStill(area, QuickStillTime);
                latencies.push_back(watch.latency(key, area, before));
            } else {
                send(display, key);
                watch.waitUntilStill({}, QuickStillTime);
            }
        }
    }
    endProgram(display, pid, window);
    XCloseDisplay(display);
    for (double ms : latencies)
        std::printf("%.3f\n", ms);
    return 0;
}
