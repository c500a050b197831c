// The public painting calls and the core's paint hooks of internal.h.
#include "gdi/DeviceContexts.h"
#include "layer/Backend.h"
#include "layer/LayerState.h"
#include "menus/WindowMenus.h"
#include "windows/MessageDelivery.h"
#include "windows/PaintScheduler.h"
#include "windows/WindowGeometry.h"
#include "windows/WindowManager.h"

#include <algorithm>

using namespace platform;

namespace {

bool isEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// Rectangles that do not meet give the all-zero rectangle, not an inverted one: {0,0,10,10} and
// {20,0,30,10} would otherwise yield left 20 and right 10.
RECT intersect(const RECT& a, const RECT& b)
{
    RECT r { std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom) };
    return isEmpty(r) ? RECT {} : r;
}

RECT offset(RECT r, POINT by) { return RECT { r.left + by.x, r.top + by.y, r.right + by.x, r.bottom + by.y }; }

bool covers(const RECT& outer, const RECT& inner)
{
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right && outer.bottom >= inner.bottom;
}

// Painting the parent covers what its children showed there: they paint again over it.
void damageChildren(const WindowRecord& w, const RECT& clientPart)
{
    // Child rectangles are in the parent's client coordinates, so the overlap is moved by the
    // child's corner. With a child at {10,10,50,50} and a painted part {0,0,20,20}, the overlap is
    // {10,10,20,20} and the child gets {0,0,10,10} invalidated.
    for (HWND h : w.children) {
        WindowRecord* child = layer().windows.find(h);
        if (!child || !child->isVisibleFlag())
            continue;
        RECT overlap = intersect(child->rect, clientPart);
        if (isEmpty(overlap))
            continue;
        RECT inChild = offset(overlap, POINT { -child->rect.left, -child->rect.top });
        invalidateClient(*child, &inChild, Erase::Yes);
    }
}

// Gives a context whose origin is the client corner but whose clip is in surface coordinates,
// hence the offset of clientPart. The beginPaint made here is matched by the endPaint in
// finishOnSurface.
HDC deviceContextFor(HWND hwnd, const RECT* clientPart)
{
    PaintTarget target;
    if (!paintTargetFor(hwnd, false, &target))
        return 0;
    RECT clip = target.clip;
    if (clientPart)
        clip = intersect(clip, offset(*clientPart, target.origin));
    Canvas* canvas = backend().beginPaint(target.surface);
    return createDeviceContext(canvas, target.origin, clip, hwnd);
}

// Works out the target again instead of keeping the one from deviceContextFor, because program
// code ran in between and may have moved or destroyed the window.
void finishOnSurface(HWND hwnd, const RECT& clientPart)
{
    PaintTarget target;
    if (paintTargetFor(hwnd, false, &target))
        backend().endPaint(target.surface, intersect(target.clip, offset(clientPart, target.origin)));
}

}  // namespace

namespace platform {

// Child windows have no surface of their own here: the target is the top-level window's surface,
// and origin and clip are relative to that window's corner. With the top-level window at screen
// (100,100) and a child's client corner at (130,160), the origin is (30,60). On failure out stays
// unwritten.
bool paintTargetFor(HWND hwnd, bool whole, PaintTarget* out)
{
    const WindowRecord* w = findWindow(hwnd);
    const WindowRecord* top = layer().windows.topLevelOf(hwnd);
    if (!w || !top || !out)
        return false;
    POINT topOrigin { top->rect.left, top->rect.top };
    POINT windowOrigin = windowOriginOnScreen(*w);
    POINT clientOrigin = clientOriginOnScreen(*w);
    POINT origin = whole ? windowOrigin : clientOrigin;
    origin.x -= topOrigin.x;
    origin.y -= topOrigin.y;
    RECT area = whole ? RECT { 0, 0, w->width(), w->height() } : clientRectOf(*w);
    RECT clip = offset(area, origin);
    // Every ancestor's client area limits what shows of the window.
    for (const WindowRecord* up = findWindow(w->parent); up; up = findWindow(up->parent)) {
        POINT upOrigin = clientOriginOnScreen(*up);
        RECT upClient = offset(clientRectOf(*up), POINT { upOrigin.x - topOrigin.x, upOrigin.y - topOrigin.y });
        clip = intersect(clip, upClient);
    }
    out->surface = top->handle;
    out->origin = origin;
    out->clip = clip;
    return true;
}

void redrawTreeNow(HWND hwnd)
{
    // A paint may invalidate again (children over a parent); a few passes settle it.
    for (int pass = 0; pass < 8; ++pass) {
        bool painted = false;
        WindowRecord* top = layer().windows.topLevelOf(hwnd);
        if (top && top->menuBarInvalid && layer().windows.isWithin(top->handle, hwnd))
            paintMenuBarNow(*top);
        // Handles are collected before painting, since UpdateWindow runs program code that may
        // destroy windows or change the tree. Each one is therefore looked up again before use.
        std::vector<HWND> order;
        layer().windows.forEachInTree(hwnd, [&](WindowRecord& w) { order.push_back(w.handle); });
        for (HWND h : order) {
            WindowRecord* w = findWindow(h);
            if (w && needsPaint(*w)) {
                UpdateWindow(h);
                painted = true;
            }
        }
        if (!painted)
            return;
    }
}

}  // namespace platform

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase)
{
    // Without a window, rect and erase are ignored and each top-level window is invalidated whole.
    // Child windows follow when their parents paint, through damageChildren.
    if (hwnd == 0) {
        for (HWND top : layer().windows.topLevels()) {
            if (WindowRecord* w = findWindow(top))
                invalidateWhole(*w);
        }
        return TRUE;
    }
    WindowRecord* w = findWindow(hwnd);
    if (!w)
        return FALSE;
    invalidateClient(*w, rect, erase ? Erase::Yes : Erase::No);
    return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect)
{
    WindowRecord* w = findWindow(hwnd);
    if (!w)
        return FALSE;
    if (!rect || covers(*rect, w->invalidRect)) {
        w->invalid = false;
        w->eraseNeeded = false;
        return TRUE;
    }
    // A bounding rectangle shrinks only when a whole band of it is validated.
    RECT& r = w->invalidRect;
    // What remains must still be one rectangle. With {0,0,100,100} invalid, validating
    // {0,0,100,40} leaves {0,40,100,100}, whereas validating {0,0,50,40} would leave an L shape,
    // so nothing is changed.
    if (rect->left <= r.left && rect->right >= r.right) {
        if (rect->top <= r.top && rect->bottom > r.top)
            r.top = rect->bottom;
        else if (rect->bottom >= r.bottom && rect->top < r.bottom)
            r.bottom = rect->top;
    } else if (rect->top <= r.top && rect->bottom >= r.bottom) {
        if (rect->left <= r.left && rect->right > r.left)
            r.left = rect->right;
        else if (rect->right >= r.right && rect->left < r.right)
            r.right = rect->left;
    }
    if (isEmpty(r))
        w->invalid = false;
    return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL)
{
    const WindowRecord* w = findWindow(hwnd);
    if (!w)
        return FALSE;
    if (rect)
        *rect = w->invalid ? w->invalidRect : RECT {};
    return w->invalid ? TRUE : FALSE;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps)
{
    WindowRecord* w = findWindow(hwnd);
    if (!w || !ps)
        return 0;
    // The invalid state is copied and cleared before any program code runs. An invalidation made
    // while the window erases or paints then counts as new and leads to another WM_PAINT instead
    // of being lost.
    RECT part = w->invalid ? w->invalidRect : RECT {};
    const bool erase = w->invalid && w->eraseNeeded;
    w->invalid = false;
    w->eraseNeeded = false;
    // UpdateWindow compares this count to learn whether the window procedure answered WM_PAINT
    // with BeginPaint.
    ++w->beginPaintCount;
    damageChildren(*w, part);
    ps->rcPaint = part;
    ps->hdc = deviceContextFor(hwnd, &part);
    ps->fErase = erase ? TRUE : FALSE;
    // A nonzero answer means the background was erased, so fErase stays TRUE only when the program
    // has to do it itself. The record w is not used after this call, as the handler may destroy
    // the window.
    if (erase && ps->hdc && sendTo(hwnd, WM_ERASEBKGND, ps->hdc, 0))
        ps->fErase = FALSE;
    return ps->hdc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps)
{
    if (!ps)
        return FALSE;
    if (ps->hdc)
        destroyDeviceContext(ps->hdc);
    // The window may have been destroyed while painting. Its device context is freed above in
    // either case; only the surface work needs a living window.
    if (findWindow(hwnd))
        finishOnSurface(hwnd, ps->rcPaint);
    return TRUE;
}

BOOL UpdateWindow(HWND hwnd)
{
    WindowRecord* w = findWindow(hwnd);
    if (!w)
        return FALSE;
    if (WindowRecord* top = layer().windows.topLevelOf(hwnd); top && top->menuBarInvalid && top == w)
        paintMenuBarNow(*top);
    if (!needsPaint(*w))
        return TRUE;
    // Must be read before sending, because BeginPaint raises it. The record is then looked up
    // anew, since the handler may have destroyed the window and left the old pointer dangling.
    unsigned before = w->beginPaintCount;
    sendTo(hwnd, WM_PAINT, 0, 0);
    // A window that ignores WM_PAINT would otherwise be asked for ever.
    if ((w = findWindow(hwnd)) && w->beginPaintCount == before)
        ValidateRect(hwnd, nullptr);
    // The program wants this paint seen now (a status line during a long
    // task, the part of a repaint the user looks at first); other paints
    // reach the screen when the program next waits.
    if (const WindowRecord* top = layer().windows.topLevelOf(hwnd))
        backend().showPainted(top->handle);
    return TRUE;
}

HDC GetDC(HWND hwnd)
{
    // A context for no window draws on the measuring canvas, clipped to the screen size. It is not
    // entered in windowDCs, so ReleaseDC destroys it without finishing a surface.
    if (hwnd == 0) {
        SIZE screen = backend().screenSize();
        return createDeviceContext(backend().measuringCanvas(), POINT { 0, 0 }, RECT { 0, 0, screen.cx, screen.cy }, 0);
    }
    if (!findWindow(hwnd))
        return 0;
    HDC hdc = deviceContextFor(hwnd, nullptr);
    // Remembers that beginPaint was called for this context, so that ReleaseDC knows an endPaint
    // is due.
    if (hdc)
        layer().windowDCs[hdc] = hwnd;
    return hdc;
}

int ReleaseDC(HWND hwnd, HDC hdc)
{
    if (!hdc)
        return 0;
    auto it = layer().windowDCs.find(hdc);
    if (it != layer().windowDCs.end()) {
        layer().windowDCs.erase(it);
        // What was drawn through the context is not recorded, so the whole client area is reported
        // as painted.
        if (const WindowRecord* w = findWindow(hwnd))
            finishOnSurface(hwnd, clientRectOf(*w));
    }
    destroyDeviceContext(hdc);
    return 1;
}
