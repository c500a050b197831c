/*
 * Stands in for a desktop by keeping one HeadlessSurface per window handle: the layer paints into
 * its canvas, and the setters only record state that the test hooks read back. Calls for a window
 * without a surface do nothing. Input goes the other way, from deliver() to the layer's sink. Time
 * is m_clock plus, once real time has started, the milliseconds since then; waitForInput() either
 * jumps that clock or really waits. The backend made last is the one currentBackend() returns.
 */
#include "headless/HeadlessBackend.h"

#include "headless/HeadlessServices.h"
#include "headless/HeadlessBackendFactory.h"

#include <algorithm>
#include <chrono>
#include <poll.h>
#include <cstdio>
#include <cstdlib>

namespace headless {

namespace {

// A light palette close to today's desktops, fixed so that pixel tests are stable.
constexpr COLORREF systemColors[] = {
    RGB(0xE0, 0xE0, 0xE0),  // COLOR_SCROLLBAR
    RGB(0x3A, 0x6E, 0xA5),  // COLOR_BACKGROUND
    RGB(0x30, 0x60, 0xC0),  // COLOR_ACTIVECAPTION
    RGB(0xC0, 0xC0, 0xC0),  // COLOR_INACTIVECAPTION
    RGB(0xF0, 0xF0, 0xF0),  // COLOR_MENU
    RGB(0xFF, 0xFF, 0xFF),  // COLOR_WINDOW
    RGB(0x00, 0x00, 0x00),  // COLOR_WINDOWFRAME
    RGB(0x00, 0x00, 0x00),  // COLOR_MENUTEXT
    RGB(0x00, 0x00, 0x00),  // COLOR_WINDOWTEXT
    RGB(0xFF, 0xFF, 0xFF),  // COLOR_CAPTIONTEXT
    RGB(0xC0, 0xC0, 0xC0),  // COLOR_ACTIVEBORDER
    RGB(0xC0, 0xC0, 0xC0),  // COLOR_INACTIVEBORDER
    RGB(0x80, 0x80, 0x80),  // COLOR_APPWORKSPACE
    RGB(0x30, 0x60, 0xC0),  // COLOR_HIGHLIGHT
    RGB(0xFF, 0xFF, 0xFF),  // COLOR_HIGHLIGHTTEXT
    RGB(0xF0, 0xF0, 0xF0),  // COLOR_BTNFACE
    RGB(0xA0, 0xA0, 0xA0),  // COLOR_BTNSHADOW
    RGB(0x80, 0x80, 0x80),  // COLOR_GRAYTEXT
    RGB(0x00, 0x00, 0x00),  // COLOR_BTNTEXT
    RGB(0x60, 0x60, 0x60),  // COLOR_INACTIVECAPTIONTEXT
    RGB(0xFF, 0xFF, 0xFF),  // COLOR_BTNHIGHLIGHT
};

// The last resort when no answer is queued and no handler was given: the program goes on with
// Cancel instead of blocking, and stderr tells which box it was.
int defaultUnexpectedBox(const MessageBoxCall& box)
{
    std::fprintf(stderr, "headless: unexpected message box \"%s\" (caption \"%s\"), answered Cancel\n", box.text.c_str(),
                 box.caption.c_str());
    return IDCANCEL;
}

// The backend last made and still alive: install()'s in a test, or the one
// a program started with NUBRIK_BACKEND=headless runs on.
HeadlessBackend* g_current = nullptr;

}  // namespace

HeadlessBackend::HeadlessBackend() : m_unexpectedBox(defaultUnexpectedBox) { g_current = this; }

HeadlessBackend::~HeadlessBackend()
{
    // A newer backend may already have taken over: when install() replaces its backend, the new
    // one is constructed before the old one is destroyed. Clearing without this test would leave
    // currentBackend() null although a backend is alive.
    if (g_current == this)
        g_current = nullptr;
}

HeadlessBackend* currentBackend() { return g_current; }

std::vector<RECT> HeadlessBackend::screenRects()
{
    return m_screens.empty() ? platform::Backend::screenRects() : m_screens;
}

platform::FontMetrics HeadlessBackend::uiFontMetrics()
{
    platform::FontMetrics metrics;
    metrics.height = m_fontCellHeight;
    // The ascent rounds down and the descent takes the rest, so the two add up to the height: 16
    // gives 12 and 4, 15 gives 11 and 4.
    metrics.ascent = m_fontCellHeight * 3 / 4;
    metrics.descent = m_fontCellHeight - metrics.ascent;
    metrics.averageCharWidth = m_fontCellWidth;
    metrics.maxCharWidth = m_fontCellWidth;
    return metrics;
}

void HeadlessBackend::setDialogFontCell(int averageCharWidth, int height)
{
    m_fontCellWidth = averageCharWidth;
    m_fontCellHeight = height;
}

COLORREF HeadlessBackend::systemColor(int index)
{
    // The table is indexed by the COLOR_ constant itself, so its order must follow their values, 0
    // to 20. Any other index gives black.
    if (index < 0 || index >= static_cast<int>(std::size(systemColors)))
        return RGB(0, 0, 0);
    return systemColors[index];
}

void HeadlessBackend::createSurface(HWND window, const platform::SurfaceInfo& info)
{
    // A second call for the same handle destroys the earlier surface, and pointers got from
    // surface() with it.
    m_surfaces[window] = std::make_unique<HeadlessSurface>(info);
}

void HeadlessBackend::destroySurface(HWND window) { m_surfaces.erase(window); }

// Uses find() because operator[] would add an empty entry for an unknown window. The map keeps
// ownership; the pointer holds until the surface is destroyed or replaced.
HeadlessSurface* HeadlessBackend::surface(HWND window)
{
    auto it = m_surfaces.find(window);
    return it == m_surfaces.end() ? nullptr : it->second.get();
}

void HeadlessBackend::showSurface(HWND window, bool visible, bool)
{
    HeadlessSurface* s = surface(window);
    if (!s)
        return;
    // Once set, this stays set: it records that the surface was at some time shown while
    // minimized. The minimized state therefore has to be set before the call that shows the
    // window.
    if (visible && !s->appearedMinimized)
        s->appearedMinimized = s->minimized;
    s->visible = visible;
}

void HeadlessBackend::moveSurface(HWND window, const RECT& screenRect)
{
    HeadlessSurface* s = surface(window);
    if (!s)
        return;
    // The canvas keeps at least one pixel each way, while info.rect stores the rectangle as given:
    // a width of 0 gives a canvas 1 wide and a rectangle 0 wide. A move without a change of size
    // leaves the canvas alone.
    int width = std::max(1, screenRect.right - screenRect.left);
    int height = std::max(1, screenRect.bottom - screenRect.top);
    if (width != s->canvas.width() || height != s->canvas.height())
        s->canvas.resize(width, height);
    s->info.rect = screenRect;
}

void HeadlessBackend::setSurfaceTitle(HWND window, const std::string& title)
{
    if (HeadlessSurface* s = surface(window))
        s->info.title = title;
}

void HeadlessBackend::setSurfaceTopmost(HWND window, bool topmost)
{
    if (HeadlessSurface* s = surface(window))
        s->topmost = topmost;
}

void HeadlessBackend::setSurfaceSizeHints(HWND window, const platform::SizeHints& hints)
{
    if (HeadlessSurface* s = surface(window))
        s->hints = hints;
}

void HeadlessBackend::setSurfaceMinimized(HWND window, bool minimized)
{
    if (HeadlessSurface* s = surface(window))
        s->minimized = minimized;
}

void HeadlessBackend::setSurfaceEnabled(HWND window, bool enabled)
{
    if (HeadlessSurface* s = surface(window))
        s->enabled = enabled;
}

void HeadlessBackend::setSurfaceIcon(HWND window, const std::vector<std::pair<int, const std::uint32_t*>>& sizes)
{
    HeadlessSurface* s = surface(window);
    if (!s)
        return;
    // Only the sizes are kept, not the pixel pointers. Sorting makes the result independent of the
    // order in which the layer passes them.
    s->iconSizes.clear();
    for (const auto& size : sizes)
        s->iconSizes.push_back(size.first);
    std::sort(s->iconSizes.begin(), s->iconSizes.end());
}
void HeadlessBackend::activateSurface(HWND) { }
void HeadlessBackend::setCursorShape(HWND, int) { }

platform::Canvas* HeadlessBackend::beginPaint(HWND window)
{
    HeadlessSurface* s = surface(window);
    if (!s)
        return nullptr;
    // The canvas outlives each painting, so a narrower clip left by the last painter has to be
    // undone here.
    s->canvas.setClip(RECT { 0, 0, s->canvas.width(), s->canvas.height() });
    return &s->canvas;
}

void HeadlessBackend::endPaint(HWND window, const RECT& dirty)
{
    if (HeadlessSurface* s = surface(window))
        s->paintedSinceShown.push_back(dirty);
}

void HeadlessBackend::showPainted(HWND window)
{
    HeadlessSurface* s = surface(window);
    if (!s)
        return;
    // A test looks at the last few; a long headless run keeps no more.
    constexpr std::size_t kShowingsKept = 64;
    // The list grows by one per call, so it never passes 64 and testing for equality is enough.
    // The oldest showing goes first.
    if (s->shownAtOnce.size() == kShowingsKept)
        s->shownAtOnce.erase(s->shownAtOnce.begin());
    s->shownAtOnce.push_back(std::move(s->paintedSinceShown));
    // A moved-from vector has no guaranteed content; clearing it makes sure the next batch starts
    // empty.
    s->paintedSinceShown.clear();
}

void HeadlessBackend::deliver(const platform::InputEvent& event)
{
    if (m_sink)
        m_sink->deliver(event);
}

namespace {

std::int64_t realMilliseconds()
{
    using namespace std::chrono;
    // The steady clock does not follow changes of the system time, so differences between two
    // readings never run backwards.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

void HeadlessBackend::watchDescriptor(int descriptor)
{
    m_watched = descriptor;
    // The starting moment is taken once; taking it again would set tickCount() back. A negative
    // descriptor ends the watching but not the real time already begun.
    if (descriptor >= 0 && !m_realTimeSince)
        m_realTimeSince = realMilliseconds();
}

std::uint32_t HeadlessBackend::tickCount()
{
    if (!m_realTimeSince)
        return m_clock;
    // With m_clock at 1000 and 250 ms of real time gone, this gives 1250. Steps added by
    // advanceClock() still count, as they go into m_clock. The unsigned sum wraps round at 32
    // bits.
    return m_clock + static_cast<std::uint32_t>(realMilliseconds() - *m_realTimeSince);
}

void HeadlessBackend::runOnRealTime()
{
    m_onRealTime = true;
    if (!m_realTimeSince)
        m_realTimeSince = realMilliseconds();
}

void HeadlessBackend::waitForInput(int timeoutMs)
{
    // Whatever was painted is on the screen once the program waits.
    for (auto& [hwnd, s] : m_surfaces)
        s->paintedSinceShown.clear();
    // The idle handler comes before either kind of waiting. When it returns true the wait is over
    // at once, with no time added here.
    if (m_idle && m_idle())
        return;
    // m_clock is not advanced on this path, because tickCount() already adds the real time that
    // passes during the wait.
    if (m_watched >= 0 || m_onRealTime) {
        // Other programs may call at any time: wait for them for real. With
        // no descriptor (-1) poll only waits out the time, or forever.
        pollfd watch { m_watched, POLLIN, 0 };
        ::poll(&watch, 1, timeoutMs);
        return;
    }
    if (timeoutMs >= 0) {
        // Nobody will type: time passes at once until the next timer.
        m_clock += static_cast<std::uint32_t>(timeoutMs);
        return;
    }
    // A negative timeout means waiting without end. On the virtual clock nothing could end that,
    // so the run stops with a message instead of hanging.
    std::fprintf(stderr, "headless: the program waits for input, but no input and no timer will come "
                         "(give input with setIdleHandler, or pump with pumpMessages)\n");
    std::abort();
}

void HeadlessBackend::setUnexpectedMessageBoxHandler(std::function<int(const MessageBoxCall&)> handler)
{
    // An empty handler brings the default back, so m_unexpectedBox can be called without a check.
    m_unexpectedBox = handler ? std::move(handler) : std::function<int(const MessageBoxCall&)>(defaultUnexpectedBox);
}

std::optional<int> HeadlessBackend::answerMessageBox(const platform::MessageBoxRecord& box)
{
    MessageBoxCall call { box.owner, box.text, box.caption, box.type };
    // The box is recorded before it is answered, so a handler already finds it in messageBoxes().
    // The handler gets the local copy, which stays valid even if it clears that list.
    m_boxes.push_back(call);
    // Queued answers are used in order, one per box: with Yes and No queued, the first box gets
    // Yes, the second No, and the third goes to the handler.
    if (!m_answers.empty()) {
        int answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }
    return m_unexpectedBox(call);
}

void HeadlessBackend::publishClipboard(const std::vector<platform::ClipboardItem>& items)
{
    // The class also has a member function services(), but before :: lookup ignores functions, so
    // this names the namespace.
    services::publishClipboard(items);
}

bool HeadlessBackend::fetchClipboard(const std::vector<std::string>& wanted, const platform::ClipboardReader& read)
{
    return services::fetchClipboard(wanted, read);
}
bool HeadlessBackend::clipboardHasText() { return services::clipboardHasText(); }

std::unique_ptr<platform::PrinterDevice> HeadlessBackend::createPrinter(const std::string& driver,
                                                                        const std::string& device,
                                                                        const std::string& port)
{
    return services::createPrinter(driver, device, port);
}

bool HeadlessBackend::launchProgram(const std::vector<std::string>& argv, int showCommand)
{
    return services::launchProgram(argv, showCommand);
}

}  // namespace headless

// Makes the backend for a program run headless: on real time, and with the recording of program
// starts left off, unlike install().
std::unique_ptr<platform::Backend> createHeadlessBackend()
{
    auto backend = std::make_unique<headless::HeadlessBackend>();
    backend->runOnRealTime();
    return backend;
}
