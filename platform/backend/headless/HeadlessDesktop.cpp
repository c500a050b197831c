// The test hooks of platform/Headless.h that drive the headless desktop:
// installing, message boxes, beeps, the clock, the queue and what shows.
#include "headless/HeadlessBackend.h"
#include "headless/HeadlessServices.h"
#include "layer/Backend.h"
#include "layer/Layer.h"
#include "layer/LayerState.h"
#include "windows/PaintScheduler.h"
#include "windows/WindowManager.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace headless {

namespace {

// Owns the backend made by install(); the layer gets only a plain pointer to it.
std::unique_ptr<HeadlessBackend> g_backend;

// Hooks in need of a backend go through here, so one called before install() stops with a message
// rather than using a null pointer. A backend made by createHeadlessBackend() is not found here.
HeadlessBackend& installed()
{
    if (!g_backend) {
        std::fprintf(stderr, "headless: install() was not called\n");
        std::abort();
    }
    return *g_backend;
}

}  // namespace

void setScreens(std::vector<RECT> screens) { installed().setScreens(std::move(screens)); }

void install() { install(DialogFontCell {}); }

void install(DialogFontCell cell)
{
    // The layer lets go of the old backend before it goes.
    platform::shutdownLayer();
    platform::setBackend(nullptr);
    g_backend = std::make_unique<HeadlessBackend>();
    // The font cell and the recording of program starts are set before the layer gets the backend,
    // so they already hold for whatever it asks while it starts.
    g_backend->setDialogFontCell(cell.averageCharWidth, cell.height);
    g_backend->setRecordsProgramStarts(true);
    platform::initializeLayer(g_backend.get());
    services::reset();
}

void answerNextMessageBox(int answer) { installed().queuedAnswers().push_back(answer); }

void setUnexpectedMessageBoxHandler(std::function<int(const MessageBoxCall&)> handler)
{
    installed().setUnexpectedMessageBoxHandler(std::move(handler));
}

// Refers to the live list: later boxes appear in it, and the next install() ends its life.
const std::vector<MessageBoxCall>& messageBoxes() { return installed().messageBoxes(); }
void clearMessageBoxes() { installed().messageBoxes().clear(); }
const std::vector<UINT>& beeps() { return installed().beeps(); }
void clearBeeps() { installed().beeps().clear(); }

void advanceClock(unsigned milliseconds) { installed().advanceClock(milliseconds); }

void pumpMessages()
{
    // A program that keeps posting to itself would never let the pump end.
    constexpr int limit = 1000000;
    MSG msg;
    for (int i = 0; i < limit; ++i) {
        if (!PeekMessage(&msg, 0, 0, 0, PM_REMOVE))
            return;
        // PM_REMOVE has already taken the quit message off the queue. It is posted again with the
        // same exit code, and the pump returns at once, since going on would only fetch it again.
        if (msg.message == WM_QUIT) {
            // The program's own loop has to see the quit too.
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    std::fprintf(stderr, "headless: pumpMessages gave up: the queue never ran empty\n");
    std::abort();
}

void setIdleHandler(std::function<bool()> handler) { installed().setIdleHandler(std::move(handler)); }

bool isTopmost(HWND topLevel)
{
    HeadlessSurface* s = installed().surface(topLevel);
    return s && s->topmost;
}

bool surfaceExists(HWND topLevel) { return installed().surface(topLevel) != nullptr; }

SizeLimits sizeHints(HWND topLevel)
{
    HeadlessSurface* s = installed().surface(topLevel);
    if (!s)
        return {};
    return SizeLimits { s->hints.minWidth, s->hints.minHeight, s->hints.maxWidth, s->hints.maxHeight,
                        s->hints.heightStep, s->hints.baseHeight };
}

std::vector<int> surfaceIconSizes(HWND topLevel)
{
    HeadlessSurface* s = installed().surface(topLevel);
    return s ? s->iconSizes : std::vector<int> {};
}

std::vector<std::vector<RECT>> takeShownAtOnce(HWND topLevel)
{
    HeadlessSurface* s = installed().surface(topLevel);
    if (!s)
        return {};
    // Rectangles painted but not yet shown are dropped, so the next take holds only what is
    // painted after this call.
    s->paintedSinceShown.clear();
    // Hands over the recorded showings and leaves an empty list, so a second call straight after
    // returns nothing.
    return std::exchange(s->shownAtOnce, {});
}

namespace {

// Copies the target's part of its surface row by row; right and bottom are exclusive. Surface
// pixel (x, y) lands at (y - top) * width + (x - left): with left 10, top 20 and width 30, pixel
// (12, 21) is number 32.
Image surfacePixels(const platform::PaintTarget& target)
{
    HeadlessSurface* s = installed().surface(target.surface);
    if (!s)
        return {};
    Image image;
    // A clip turned inside out gives size 0 instead of a negative one, and the loops below then
    // add no pixels.
    image.width = std::max(0, target.clip.right - target.clip.left);
    image.height = std::max(0, target.clip.bottom - target.clip.top);
    image.pixels.reserve(static_cast<std::size_t>(image.width) * image.height);
    for (int y = target.clip.top; y < target.clip.bottom; ++y) {
        for (int x = target.clip.left; x < target.clip.right; ++x)
            image.pixels.push_back(s->canvas.pixel(x, y));
    }
    return image;
}

}  // namespace

// Invalidates the window and everything below it and redraws before reading, so the image shows
// the current state even where the program had not asked for a repaint.
Image paintWindow(HWND hwnd)
{
    platform::PaintTarget target;
    if (!platform::paintTargetFor(hwnd, true, &target))
        return {};
    platform::layer().windows.forEachInTree(hwnd, [](platform::WindowRecord& w) {
        platform::invalidateWhole(w);
    });
    platform::redrawTreeNow(hwnd);
    return surfacePixels(target);
}

// Reads the pixels as the last painting left them and causes no painting itself. A part the
// program failed to invalidate therefore still shows its old content, which paintWindow() would
// hide.
Image shownWindow(HWND hwnd)
{
    platform::PaintTarget target;
    if (!platform::paintTargetFor(hwnd, true, &target))
        return {};
    return surfacePixels(target);
}

}  // namespace headless
