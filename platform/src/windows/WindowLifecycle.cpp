// CreateWindow and DestroyWindow with the messages they send, in the order
// programs rely on.
#include "accessibility/AccessibleEvents.h"
#include "dialogs/DialogClass.h"
#include "layer/Backend.h"
#include "layer/LayerState.h"
#include "menus/WindowMenus.h"
#include "platform/Api.h"
#include "platform/Resources.h"
#include "resources/IconHandles.h"
#include "session/ProgramEndNotices.h"
#include "windows/FocusManager.h"
#include "windows/MessageDelivery.h"
#include "windows/PaintScheduler.h"
#include "windows/WindowGeometry.h"
#include "windows/WindowManager.h"
#include "windows/WindowPublishing.h"
#include "windows/WindowVisibility.h"

#include <algorithm>

using namespace platform;

namespace {

// Top-level windows without a position of their own step down the screen.
POINT nextDefaultPosition()
{
    // The first window goes to 48, 48, the second to 72, 72 and the eighth to 216, 216; the ninth
    // starts again at 48, 48.
    int offset = 24 * (layer().defaultPositionStep++ % 8);
    return POINT { 48 + offset, 48 + offset };
}

void placeNewWindow(WindowRecord& w, int x, int y, int width, int height)
{
    if (w.isTopLevel()) {
        SIZE screen = backend().screenSize();
        // Only x and width are tested for CW_USEDEFAULT; when either is the default, the y or
        // height that goes with it is replaced too.
        if (x == CW_USEDEFAULT) {
            POINT p = nextDefaultPosition();
            x = p.x;
            y = p.y;
        }
        if (width == CW_USEDEFAULT) {
            width = screen.cx / 2;
            height = screen.cy / 2;
        }
    } else {
        if (x == CW_USEDEFAULT)
            x = y = 0;
        if (width == CW_USEDEFAULT)
            width = height = 0;
    }
    w.rect = RECT { x, y, x + std::max(0, width), y + std::max(0, height) };
}

HMENU menuForNewWindow(const WindowRecord& w, HMENU requested)
{
    // The caller's menu wins over the class's, and a class menu name over a class menu id.
    if (requested)
        return requested;
    const WindowClass& c = *w.windowClass;
    if (!c.menuName.empty())
        return LoadMenu(w.instance, c.menuName.c_str());
    if (c.menuId)
        return LoadMenu(w.instance, MAKEINTRESOURCE(c.menuId));
    return 0;
}

WindowRecord* makeRecord(std::shared_ptr<const WindowClass> windowClass, LPCSTR title, DWORD style, HWND parent,
                         HMENU menu, HINSTANCE instance)
{
    WindowRecord* parentRecord = findWindow(parent);
    // Both failures return before anything is added to the table, so there is nothing to undo.
    if ((style & WS_CHILD) && !parentRecord)
        return nullptr;
    HWND hwnd = layer().handles().allocateWindowHandle();
    if (!hwnd)
        return nullptr;
    WindowRecord& w = layer().windows.add(hwnd);
    w.windowClass = std::move(windowClass);
    w.proc = w.windowClass->proc;
    w.style = style & ~WS_VISIBLE;   // shown below, once created
    w.title = title ? title : "";
    w.instance = instance ? instance : w.windowClass->instance;
    w.extraBytes.assign(static_cast<std::size_t>(w.windowClass->windowExtraBytes), 0);
    w.iconic = (style & WS_MINIMIZE) != 0;
    // For a child the menu argument carries the control id. parent has to be set before insert
    // below, since isTopLevel and the choice of sibling list depend on it.
    if (style & WS_CHILD) {
        w.parent = parent;
        w.id = menu;
    } else if (parentRecord) {
        // The owner is always a top-level window: given a button inside a dialog as parent, the
        // dialog becomes the owner.
        w.owner = layer().windows.topLevelOf(parent)->handle;
    }
    // Children join at the bottom, so that creation order is tab order.
    layer().windows.insert(w, w.isTopLevel() ? WindowTable::Place::Top : WindowTable::Place::Bottom);
    publishWindow(w);
    return &w;
}

// The desktop shows the class's icon in the window's frame and task list.
void giveSurfaceItsIcon(const WindowRecord& w)
{
    HICON icon = w.windowClass->icon;
    const std::vector<IconImage>* images = icon ? iconImages(icon) : nullptr;
    if (!images)
        return;
    std::vector<std::pair<int, const std::uint32_t*>> sizes;
    // Each image is handed over with its width as its only measure, so those that are not square
    // are left out.
    for (const IconImage& image : *images) {
        if (image.width == image.height && image.pixels)
            sizes.emplace_back(image.width, image.pixels);
    }
    if (!sizes.empty())
        backend().setSurfaceIcon(w.handle, sizes);
}

void createSurfaceFor(WindowRecord& w)
{
    SurfaceInfo info;
    info.kind = surfaceKindForClass(w.windowClass->name.c_str());
    info.title = w.title;
    info.className = w.windowClass->name;
    info.rect = w.rect;
    info.owner = w.owner;
    info.resizable = (w.style & WS_THICKFRAME) != 0;
    info.minimizable = (w.style & WS_MINIMIZEBOX) != 0 && info.kind == SurfaceKind::Main;
    info.maximizable = (w.style & WS_MAXIMIZEBOX) != 0 && info.kind == SurfaceKind::Main;
    backend().createSurface(w.handle, info);
    w.hasSurface = true;
    giveSurfaceItsIcon(w);
}

// Returns false when the window refused to be created.
bool sendCreationMessages(HWND hwnd, CREATESTRUCT& cs)
{
    // A window refuses creation by answering WM_NCCREATE with 0 or WM_CREATE with -1. Either
    // handler may also destroy the window, which counts as a refusal, hence the lookup after each
    // send.
    if (!sendTo(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) || !findWindow(hwnd))
        return false;
    if (sendTo(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1 || !findWindow(hwnd))
        return false;
    WindowRecord* w = findWindow(hwnd);
    RECT client = clientRectOf(*w);
    sendTo(hwnd, WM_SIZE, w->iconic ? SIZE_MINIMIZED : SIZE_RESTORED,
           MAKELPARAM(static_cast<WORD>(client.right), static_cast<WORD>(client.bottom)));
    if (!(w = findWindow(hwnd)))
        return false;
    POINT origin = w->isTopLevel() ? clientOriginOnScreen(*w) : POINT { w->rect.left, w->rect.top };
    sendTo(hwnd, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(origin.x), static_cast<WORD>(origin.y)));
    return findWindow(hwnd) != nullptr;
}

void destroyTree(HWND hwnd);

void releaseRecord(HWND hwnd)
{
    WindowRecord* w = findWindow(hwnd);
    if (!w)
        return;
    // No focus field may keep naming the window once its record is gone.
    FocusState& focus = layer().focus();
    if (focus.focus == hwnd)
        focus.focus = 0;
    if (focus.capture == hwnd)
        focus.capture = 0;
    if (focus.active == hwnd)
        focus.active = 0;
    // Timers, queued messages and input kept under the handle go first; the handle itself is
    // released last.
    layer().timers.killAllOf(hwnd);
    layer().queue.dropWindow(hwnd);
    layer().input.dropWindow(hwnd);
    if (w->hasSurface)
        backend().destroySurface(hwnd);
    // Must come before the record is removed, and for a child while the parent's record still
    // exists, because unlink finds the sibling list through it. destroyTree keeps to this by
    // releasing children before their parent.
    layer().windows.unlink(*w);
    menusWindowDestroyed(hwnd);
    dialogWindowDestroyed(hwnd);
    // The table owns the record, so w dangles after this line and only hwnd may be used.
    layer().windows.remove(hwnd);
    layer().session->windowGone(hwnd);
    layer().programEndNotices->forgetWatcher(hwnd);
    layer().handles().releaseWindowHandle(hwnd);
}

// WM_DESTROY reaches a window before its children, WM_NCDESTROY after them.
void destroyTree(HWND hwnd)
{
    WindowRecord* w = findWindow(hwnd);
    if (!w)
        return;
    // Makes a DestroyWindow call from one of the handlers below return FALSE instead of starting a
    // second teardown.
    w->destroying = true;
    raiseAccessibleEvent(AccessibleEvent::WindowDestroyed, hwnd);
    sendTo(hwnd, WM_DESTROY, 0, 0);
    if ((w = findWindow(hwnd))) {
        std::vector<HWND> children = w->children;
        // Walks a copy, since each child released takes itself out of the parent's list. A handler
        // may already have destroyed a later child, so each one is looked up first.
        for (HWND child : children) {
            WindowRecord* c = findWindow(child);
            if (c && !c->destroying)
                destroyTree(child);
        }
    }
    sendTo(hwnd, WM_NCDESTROY, 0, 0);
    releaseRecord(hwnd);
}

}  // namespace

HWND CreateWindow(LPCSTR className, LPCSTR title, DWORD style, int x, int y, int width, int height, HWND parent,
                  HMENU menu, HINSTANCE instance, void* param)
{
    // Classes are found by name only; an integer resource in place of the name fails.
    if (!className || IS_INTRESOURCE(className))
        return 0;
    std::shared_ptr<const WindowClass> windowClass = layer().classes.find(className);
    if (!windowClass)
        return 0;
    WindowRecord* w = makeRecord(windowClass, title, style, parent, menu, instance);
    if (!w)
        return 0;
    // Kept apart from w, because the messages sent from here on may destroy the record.
    const HWND hwnd = w->handle;
    placeNewWindow(*w, x, y, width, height);
    if (w->isTopLevel()) {
        // The menu is set before the creation messages, so the client size and origin they report
        // already allow for the bar.
        if (HMENU bar = menuForNewWindow(*w, menu))
            SetMenu(hwnd, bar);
        if (!(w = findWindow(hwnd)))
            return 0;
        MINMAXINFO limits = queryMinMaxInfo(hwnd);
        if (!(w = findWindow(hwnd)))
            return 0;
        // Clamped before the surface is created, so that it starts at the permitted size. The left
        // and top edges stay where they were placed.
        SIZE size = clampToTrackSize(limits, SIZE { w->width(), w->height() });
        w->rect.right = w->rect.left + size.cx;
        w->rect.bottom = w->rect.top + size.cy;
        createSurfaceFor(*w);
        // Has to follow createSurfaceFor, as updateSizeHints does nothing for a window without a
        // surface.
        updateSizeHints(hwnd, limits);
    }
    CREATESTRUCT cs;
    cs.lpCreateParams = param;
    cs.hInstance = w->instance;
    cs.hMenu = w->isTopLevel() ? GetMenu(hwnd) : w->id;
    cs.hwndParent = parent;
    cs.x = w->rect.left;
    cs.y = w->rect.top;
    cs.cx = w->width();
    cs.cy = w->height();
    // The handlers see the style as requested, WS_VISIBLE included, although the record lacks that
    // bit until the window is shown.
    cs.style = static_cast<LONG>(style);
    cs.lpszName = title;
    cs.lpszClass = className;
    // A refused window goes through the normal teardown. If a handler has already destroyed it,
    // DestroyWindow finds no record and just returns FALSE.
    if (!sendCreationMessages(hwnd, cs)) {
        DestroyWindow(hwnd);
        return 0;
    }
    w = findWindow(hwnd);
    w->created = true;
    raiseAccessibleEvent(AccessibleEvent::WindowCreated, hwnd);
    // The window is shown only after WM_CREATE, WM_SIZE and WM_MOVE have been handled. A child
    // uses SW_SHOWNA so that showing it asks for no activation.
    if (style & WS_VISIBLE)
        ShowWindow(hwnd, w->isTopLevel() ? SW_SHOW : SW_SHOWNA);
    // Handlers run during the show may destroy the window, and the caller then gets 0.
    return findWindow(hwnd) ? hwnd : 0;
}

BOOL DestroyWindow(HWND hwnd)
{
    WindowRecord* w = findWindow(hwnd);
    if (!w || w->destroying)
        return FALSE;
    // Owned windows (dialogs, pop-ups) go with their owner, before it.
    if (w->isTopLevel()) {
        // A copy, because each window destroyed leaves the table's list. The recursion takes
        // windows owned by the owned ones along.
        std::vector<HWND> tops = layer().windows.topLevels();
        for (HWND h : tops) {
            WindowRecord* owned = findWindow(h);
            if (owned && owned->owner == hwnd && !owned->destroying)
                DestroyWindow(h);
        }
    }
    // Handlers of the owned windows may have destroyed this one in the meantime.
    if (!(w = findWindow(hwnd)) || w->destroying)
        return FALSE;
    // Hiding, focus and capture are settled while the whole tree still exists, because isWithin
    // has to climb from the focused window up to this one.
    if (w->isVisibleFlag())
        changeVisibility(*w, Visibility::Hidden, Activation::NoActivate);
    // Hiding already moves the focus out of a visible window; this also covers one that was not
    // visible.
    if (layer().focus().focus && layer().windows.isWithin(layer().focus().focus, hwnd))
        changeFocus(0);
    if (layer().focus().capture && layer().windows.isWithin(layer().focus().capture, hwnd))
        layer().focus().capture = 0;
    // destroyTree looks the handle up itself, so a window that went away during the steps above is
    // simply skipped.
    destroyTree(hwnd);
    return TRUE;
}

// The session is asked only when this process has no such window, which lets windows of other
// programs count.
BOOL IsWindow(HWND hwnd) { return findWindow(hwnd) || layer().session->isWindow(hwnd) ? TRUE : FALSE; }
