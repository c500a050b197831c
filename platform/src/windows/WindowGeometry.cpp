/*
 * Works out window and client rectangles and carries out changes of position. setWindowPosition
 * fills a WINDOWPOS, lets the window edit it through WM_WINDOWPOSCHANGING, then applies z-order,
 * size hints, geometry and visibility in that order, and reports with WM_WINDOWPOSCHANGED, WM_MOVE
 * and WM_SIZE. A handler may destroy the window, so records are found again by handle after a
 * message. A top-level height includes the menu bar, which is why client sizes and origins
 * subtract or add it.
 */
#include "windows/WindowGeometry.h"

#include "layer/Backend.h"
#include "layer/LayerState.h"
#include "menus/WindowMenus.h"
#include "windows/FocusManager.h"
#include "windows/MessageDelivery.h"
#include "windows/PaintScheduler.h"
#include "windows/WindowVisibility.h"

#include <algorithm>
#include <optional>

namespace platform {

int menuBarHeightOf(const WindowRecord& w) { return w.isTopLevel() ? menuBarHeight(w.handle) : 0; }

RECT clientRectOf(const WindowRecord& w)
{
    // A 300 by 200 window with a 20 pixel menu bar gives 0, 0, 300, 180. A bar taller than the
    // window gives height 0, not a negative one.
    return RECT { 0, 0, std::max(0, w.width()), std::max(0, w.height() - menuBarHeightOf(w)) };
}

POINT windowOriginOnScreen(const WindowRecord& w)
{
    if (w.isTopLevel())
        return POINT { w.rect.left, w.rect.top };
    const WindowRecord* parent = findWindow(w.parent);
    // Climbs the parent chain by mutual recursion with clientOriginOnScreen. A child at 10, 5 in a
    // top-level window at 100, 50 with a 20 pixel bar lies at 110, 75. A parent that is not found
    // counts as 0, 0.
    POINT origin = parent ? clientOriginOnScreen(*parent) : POINT {};
    return POINT { origin.x + w.rect.left, origin.y + w.rect.top };
}

POINT clientOriginOnScreen(const WindowRecord& w)
{
    POINT origin = windowOriginOnScreen(w);
    origin.y += menuBarHeightOf(w);
    return origin;
}

MINMAXINFO queryMinMaxInfo(HWND hwnd)
{
    SIZE screen = backend().screenSize();
    MINMAXINFO info;
    info.ptMaxSize = POINT { screen.cx, screen.cy };
    info.ptMaxPosition = POINT { 0, 0 };
    info.ptMinTrackSize = POINT { GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK) };
    info.ptMaxTrackSize = POINT { screen.cx, screen.cy };
    // The handler changes the defaults in place. It may also destroy the window, so callers must
    // look the record up again before using it.
    sendTo(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    return info;
}

// With a minimum of 200 and a maximum of 100, a request for 150 becomes 100 and then 200.
SIZE clampToTrackSize(const MINMAXINFO& limits, SIZE size)
{
    // The minimum wins where a program asks for a minimum above its maximum.
    size.cx = std::max<int>(std::min<int>(size.cx, limits.ptMaxTrackSize.x), limits.ptMinTrackSize.x);
    size.cy = std::max<int>(std::min<int>(size.cy, limits.ptMaxTrackSize.y), limits.ptMinTrackSize.y);
    return size;
}

void updateSizeHints(HWND hwnd, const MINMAXINFO& limits)
{
    WindowRecord* w = findWindow(hwnd);
    if (!w || !w->hasSurface)
        return;
    SIZE screen = backend().screenSize();
    SizeHints hints;
    hints.minWidth = std::max(0, limits.ptMinTrackSize.x);
    hints.minHeight = std::max(0, limits.ptMinTrackSize.y);
    // A maximum the program did not lower is no limit of its own.
    hints.maxWidth = limits.ptMaxTrackSize.x < screen.cx ? std::max(hints.minWidth, limits.ptMaxTrackSize.x) : 0;
    // A maximum of 0 stands for no limit. On a screen 800 high, 600 is passed on, while 800 or
    // more becomes 0.
    hints.maxHeight = limits.ptMaxTrackSize.y < screen.cy ? std::max(hints.minHeight, limits.ptMaxTrackSize.y) : 0;
    hints.heightStep = w->heightStep;
    hints.baseHeight = w->heightBase;
    backend().setSurfaceSizeHints(hwnd, hints);
}

namespace {

void setTopmost(WindowRecord& w, bool topmost)
{
    // The flag has to change before insert below, which reads it to choose the group the window
    // joins.
    if (w.topmost != topmost) {
        w.topmost = topmost;
        if (w.hasSurface)
            backend().setSurfaceTopmost(w.handle, topmost);
    }
    // Done even when the flag stays the same, which raises the window to the top of its group.
    layer().windows.unlink(w);
    layer().windows.insert(w, WindowTable::Place::Top);
}

void applyZOrder(WindowRecord& w, HWND insertAfter)
{
    WindowTable& table = layer().windows;
    if (w.isTopLevel() && (insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST)) {
        bool topmost = insertAfter == HWND_TOPMOST;
        setTopmost(w, topmost);
        // Windows owned by a window kept on top stay above it.
        std::vector<HWND> tops = table.topLevels();
        // Walks a copy, because setTopmost reorders the table's own list.
        for (HWND h : tops) {
            WindowRecord* owned = table.find(h);
            if (owned && owned->owner == w.handle)
                setTopmost(*owned, topmost);
        }
        return;
    }
    if (insertAfter == HWND_TOP || insertAfter == HWND_BOTTOM) {
        table.unlink(w);
        table.insert(w, insertAfter == HWND_TOP ? WindowTable::Place::Top : WindowTable::Place::Bottom);
        return;
    }
    // Here insertAfter is taken as a sibling's handle; one that is not among the siblings leaves
    // the order as it is.
    table.placeAfter(w, insertAfter);
}

void sendMoveAndSize(HWND hwnd, bool moved, bool sized)
{
    WindowRecord* w = findWindow(hwnd);
    if (w && moved) {
        POINT origin = w->isTopLevel() ? clientOriginOnScreen(*w) : POINT { w->rect.left, w->rect.top };
        // The casts keep the low 16 bits, so a negative coordinate such as -5 travels as 0xFFFB
        // and has to be read back as signed.
        sendTo(hwnd, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(origin.x), static_cast<WORD>(origin.y)));
    }
    // The WM_MOVE handler may have destroyed or resized the window, so the record is fetched again
    // and WM_SIZE reports its current client size.
    w = findWindow(hwnd);
    if (w && sized) {
        RECT client = clientRectOf(*w);
        sendTo(hwnd, WM_SIZE, w->iconic ? SIZE_MINIMIZED : SIZE_RESTORED,
               MAKELPARAM(static_cast<WORD>(client.right), static_cast<WORD>(client.bottom)));
    }
}

}  // namespace

namespace {

// The position asked for, with what SWP_NOMOVE and SWP_NOSIZE keep, and a
// top-level window's size held to its limits.
WINDOWPOS requestedPosition(const WindowRecord& w, HWND insertAfter, int x, int y, int cx, int cy, UINT flags,
                            std::optional<MINMAXINFO>* limits)
{
    WINDOWPOS pos { w.handle, insertAfter, x, y, std::max(0, cx), std::max(0, cy), flags };
    if (flags & SWP_NOMOVE) {
        pos.x = w.rect.left;
        pos.y = w.rect.top;
    }
    if (flags & SWP_NOSIZE) {
        pos.cx = w.width();
        pos.cy = w.height();
    }
    // A plain move sends no WM_GETMINMAXINFO and leaves limits empty, which later tells
    // setWindowPosition to skip the size hints.
    if (w.isTopLevel() && (pos.cx != w.width() || pos.cy != w.height())) {
        *limits = queryMinMaxInfo(w.handle);
        SIZE clamped = clampToTrackSize(**limits, SIZE { pos.cx, pos.cy });
        pos.cx = clamped.cx;
        pos.cy = clamped.cy;
    }
    return pos;
}

void applyGeometry(WindowRecord& w, const WINDOWPOS& pos, const RECT& old, bool surfaceDiffers)
{
    const bool sized = pos.cx != old.right - old.left || pos.cy != old.bottom - old.top;
    w.rect = RECT { pos.x, pos.y, pos.x + pos.cx, pos.y + pos.cy };
    if (w.hasSurface && surfaceDiffers)
        backend().moveSurface(w.handle, w.rect);
    // A surface of a new size has to be drawn again whatever the caller asked.
    if (!(pos.flags & SWP_NOREDRAW) || (w.isTopLevel() && sized))
        invalidateWhole(w);
    // The parent shows again where the child was. w.rect already holds the new place, so the old
    // one is passed in.
    if (!w.isTopLevel() && !(pos.flags & SWP_NOREDRAW))
        invalidateInParent(w, old);
}

}  // namespace

// Returns false when the window does not exist or is gone after WM_WINDOWPOSCHANGING; a window
// destroyed by a later message still gives true.
bool setWindowPosition(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags, ChangeOrigin origin)
{
    WindowRecord* w = findWindow(hwnd);
    if (!w)
        return false;
    const RECT old = w->rect;
    std::optional<MINMAXINFO> limits;
    WINDOWPOS pos = requestedPosition(*w, insertAfter, x, y, cx, cy, flags, &limits);
    sendTo(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    if (!(w = findWindow(hwnd)))
        return false;
    // Compared after WM_WINDOWPOSCHANGING, so the handler's edits count. They are not held to the
    // limits again.
    const bool moved = pos.x != old.left || pos.y != old.top;
    const bool sized = pos.cx != old.right - old.left || pos.cy != old.bottom - old.top;
    if (!(pos.flags & SWP_NOZORDER))
        applyZOrder(*w, pos.hwndInsertAfter);
    // New limits reach the backend before the new size, which a window
    // manager would otherwise hold to the old ones.
    if (limits)
        updateSizeHints(hwnd, *limits);
    if (moved || sized) {
        // The user's own drag is already on the screen unless the limits changed it.
        bool limited = !(flags & SWP_NOSIZE) && (pos.cx != cx || pos.cy != cy);
        // If the user drags to a width of 500 and the limits allow 400, pos.cx differs from cx and
        // the surface is moved to match the record.
        applyGeometry(*w, pos, old, origin == ChangeOrigin::Program || limited);
    }
    if ((pos.flags & SWP_SHOWWINDOW) && !w->isVisibleFlag())
        changeVisibility(*w, Visibility::Shown,
                         (pos.flags & SWP_NOACTIVATE) ? Activation::NoActivate : Activation::Activate);
    else if ((pos.flags & SWP_HIDEWINDOW) && w->isVisibleFlag())
        changeVisibility(*w, Visibility::Hidden, Activation::NoActivate);
    sendTo(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    sendMoveAndSize(hwnd, moved, sized);
    return true;
}

}  // namespace platform
