/*
 * Collects damage per window as one growing rectangle and later picks which window paints next.
 * Invalidation only marks the record; nothing is drawn until nextWindowToPaint walks the visible
 * top-level windows and returns a handle for which WM_PAINT can be made. Menu bars are the
 * exception, drawn directly during that walk. The invalid mark is not cleared by the search, so
 * the same window is found again until it is painted or validated.
 */
#include "windows/PaintScheduler.h"

#include "gdi/DeviceContexts.h"
#include "layer/Backend.h"
#include "layer/LayerState.h"
#include "menus/WindowMenus.h"
#include "windows/WindowGeometry.h"

#include <algorithm>

namespace platform {

namespace {

bool isEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

RECT intersect(const RECT& a, const RECT& b)
{
    RECT r { std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom) };
    return isEmpty(r) ? RECT {} : r;
}

RECT unite(const RECT& a, const RECT& b)
{
    return RECT { std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom) };
}

HWND firstToPaintIn(const WindowRecord& w, const MessageFilter& filter)
{
    // A hidden window ends the search for its whole subtree, as its children cannot show either.
    if (!w.isVisibleFlag())
        return 0;
    // A window the filter refuses is passed over, but its children are still searched because the
    // filter may name one of them.
    if (needsPaint(w) && (filter.hwnd == 0 || layer().windows.isWithin(w.handle, filter.hwnd)))
        return w.handle;
    for (HWND h : w.children) {
        const WindowRecord* child = layer().windows.find(h);
        if (child) {
            if (HWND found = firstToPaintIn(*child, filter))
                return found;
        }
    }
    return 0;
}

}  // namespace

void invalidateClient(WindowRecord& w, const RECT* rect, Erase erase)
{
    RECT client = clientRectOf(w);
    RECT part = rect ? intersect(*rect, client) : client;
    if (isEmpty(part))
        return;
    // The old rectangle counts only while invalid is set; otherwise it is left over from an
    // earlier paint. Uniting {0,0,10,10} with {50,50,60,60} gives {0,0,60,60}, including the
    // untouched area between them.
    w.invalidRect = w.invalid ? unite(w.invalidRect, part) : part;
    w.invalid = true;
    // Erase::No does not withdraw an erase asked for earlier, since both requests share one
    // rectangle.
    if (erase == Erase::Yes)
        w.eraseNeeded = true;
}

void invalidateWhole(WindowRecord& w)
{
    invalidateClient(w, nullptr, Erase::Yes);
    if (w.isTopLevel())
        w.menuBarInvalid = true;
}

void invalidateInParent(const WindowRecord& child, const RECT& rectInParent)
{
    if (WindowRecord* parent = findWindow(child.parent))
        invalidateClient(*parent, &rectInParent, Erase::Yes);
}

bool needsPaint(const WindowRecord& w)
{
    if (!w.invalid || !w.redrawEnabled || !layer().windows.isShown(w))
        return false;
    const WindowRecord* top = layer().windows.topLevelOf(w.handle);
    return top && !top->iconic;
}

void paintMenuBarNow(WindowRecord& top)
{
    // Cleared before the checks, so a window without a bar or surface does not stay marked and get
    // tried on each search.
    top.menuBarInvalid = false;
    int height = menuBarHeightOf(top);
    if (height <= 0 || !top.hasSurface || top.iconic || !top.isVisibleFlag())
        return;
    Canvas* canvas = backend().beginPaint(top.handle);
    RECT bar { 0, 0, top.width(), height };
    HDC hdc = createDeviceContext(canvas, POINT { 0, 0 }, bar, top.handle);
    paintMenuBar(top.handle, hdc, bar);
    if (hdc)
        destroyDeviceContext(hdc);
    backend().endPaint(top.handle, bar);
}

HWND nextWindowToPaint(const MessageFilter& filter)
{
    if (!filter.acceptsNumber(WM_PAINT))
        return 0;
    std::vector<HWND> tops = layer().windows.topLevels();
    for (HWND h : tops) {
        WindowRecord* top = layer().windows.find(h);
        if (!top || !top->isVisibleFlag() || top->iconic)
            continue;
        if (top->menuBarInvalid)
            paintMenuBarNow(*top);
        if (HWND found = firstToPaintIn(*top, filter))
            return found;
    }
    return 0;
}

}  // namespace platform
