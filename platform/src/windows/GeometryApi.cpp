// The public geometry calls: moving, rectangles, coordinates and hit tests.
#include "layer/LayerState.h"
#include "menus/WindowMenus.h"
#include "windows/WindowGeometry.h"

using namespace platform;

namespace {

// The left and top edges belong to the rectangle, the right and bottom edges do not. Two
// neighbours sharing an edge therefore never both claim a point, and an empty rectangle contains
// none.
bool contains(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// The deepest visible, enabled descendant under a point of w's client area.
HWND deepestChildAt(const WindowRecord& w, POINT clientPoint)
{
    // The first child in list order that contains the point wins. There is no backtracking: once a
    // child is entered, its later siblings are not tried.
    for (HWND h : w.children) {
        const WindowRecord* child = layer().windows.find(h);
        if (!child || !child->isVisibleFlag() || !contains(child->rect, clientPoint))
            continue;
        // A disabled child hides whatever lies behind it: the point goes to its parent, not to a
        // sibling further down the list.
        if (!child->isEnabledFlag())
            return w.handle;
        // Child rectangles are relative to the parent's client area. With a child at (30,10), the
        // point (50,40) becomes (20,30).
        return deepestChildAt(*child, POINT { clientPoint.x - child->rect.left, clientPoint.y - child->rect.top });
    }
    return w.handle;
}

}  // namespace

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint)
{
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW);
    return SetWindowPos(hwnd, 0, x, y, width, height, flags);
}

// Another program's window is moved, and measured, by its own program.
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags)
{
    if (!findWindow(hwnd))
        return layer().session->moveOther(hwnd, insertAfter, x, y, width, height, flags) ? TRUE : FALSE;
    return setWindowPosition(hwnd, insertAfter, x, y, width, height, flags) ? TRUE : FALSE;
}

BOOL GetWindowRect(HWND hwnd, RECT* rect)
{
    // Checked before the lookup, so that neither path below is handed a null rectangle.
    if (!rect)
        return FALSE;
    const WindowRecord* w = findWindow(hwnd);
    if (!w)
        return layer().session->otherWindowRect(hwnd, rect) ? TRUE : FALSE;
    POINT origin = windowOriginOnScreen(*w);
    *rect = RECT { origin.x, origin.y, origin.x + w->width(), origin.y + w->height() };
    return TRUE;
}

BOOL GetClientRect(HWND hwnd, RECT* rect)
{
    const WindowRecord* w = findWindow(hwnd);
    if (!w || !rect)
        return FALSE;
    *rect = clientRectOf(*w);
    return TRUE;
}

BOOL ClientToScreen(HWND hwnd, POINT* point)
{
    const WindowRecord* w = findWindow(hwnd);
    // On failure the caller's point stays as it was.
    if (!w || !point)
        return FALSE;
    POINT origin = clientOriginOnScreen(*w);
    point->x += origin.x;
    point->y += origin.y;
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, POINT* point)
{
    const WindowRecord* w = findWindow(hwnd);
    if (!w || !point)
        return FALSE;
    // Subtracts the same origin that ClientToScreen adds, so a round trip gives back the starting
    // point as long as the window has not moved.
    POINT origin = clientOriginOnScreen(*w);
    point->x -= origin.x;
    point->y -= origin.y;
    return TRUE;
}

BOOL AdjustWindowRect(RECT* rect, DWORD, BOOL hasMenu)
{
    // The style is ignored and only the top edge can change: with a bar row of 20, a top of 0
    // becomes -20.
    if (!rect)
        return FALSE;
    // The desktop draws caption and frame outside the layer's area.
    if (hasMenu)
        rect->top -= menuBarRowHeight();
    return TRUE;
}

HWND WindowFromPoint(POINT screenPoint)
{
    // Only this program's windows are searched. A disabled top-level window can still be returned,
    // since the enabled state is tested for children alone.
    for (HWND h : layer().windows.topLevels()) {
        const WindowRecord* top = layer().windows.find(h);
        if (!top || !top->isVisibleFlag() || top->iconic || !contains(top->rect, screenPoint))
            continue;
        POINT origin = clientOriginOnScreen(*top);
        return deepestChildAt(*top, POINT { screenPoint.x - origin.x, screenPoint.y - origin.y });
    }
    return 0;
}

HWND ChildWindowFromPoint(HWND parent, POINT clientPoint)
{
    const WindowRecord* w = findWindow(parent);
    // A point outside the client area gives 0, while one inside it that hits no child gives the
    // parent itself.
    if (!w || !contains(clientRectOf(*w), clientPoint))
        return 0;
    for (HWND h : w->children) {
        const WindowRecord* child = layer().windows.find(h);
        // Unlike deepestChildAt, this looks at direct children only and counts hidden and disabled
        // ones too.
        if (child && contains(child->rect, clientPoint))
            return h;
    }
    return parent;
}

namespace platform {

HWND hitTestClient(HWND window, POINT clientPoint)
{
    // The window itself is not tested for visibility, enabled state or containing the point; that
    // is left to the caller.
    const WindowRecord* w = findWindow(window);
    return w ? deepestChildAt(*w, clientPoint) : 0;
}

}  // namespace platform

BOOL SetWindowHeightStep(HWND hwnd, int base, int step)
{
    WindowRecord* w = findWindow(hwnd);
    // Zero is accepted for both values. A child window or a negative value leaves the record
    // unchanged.
    if (!w || !w->isTopLevel() || step < 0 || base < 0)
        return FALSE;
    w->heightBase = base;
    w->heightStep = step;
    updateSizeHints(hwnd, queryMinMaxInfo(hwnd));
    return TRUE;
}
