// Texts, the window tree and the window's long and word slots.
#include "layer/LayerState.h"
#include "windows/MessageDelivery.h"
#include "windows/PaintScheduler.h"
#include "windows/WindowGeometry.h"
#include "windows/WindowManager.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

using namespace platform;

namespace {

// The value must lie wholly within the extra bytes: with 8 of them, a two-byte WORD fits at index
// 6 but not at 7. On failure out is left alone, so callers preset it to 0. The copy goes through
// memcpy because index need not be aligned for T.
template <typename T>
bool readExtra(const WindowRecord& w, int index, T* out)
{
    if (index < 0 || static_cast<std::size_t>(index) + sizeof(T) > w.extraBytes.size())
        return false;
    std::memcpy(out, w.extraBytes.data() + index, sizeof(T));
    return true;
}

// Reading the old value doubles as the range check for the write. A result of 0 can mean either a
// bad index or an old value of 0.
template <typename T>
T writeExtra(WindowRecord& w, int index, T value)
{
    T old {};
    if (!readExtra(w, index, &old))
        return 0;
    std::memcpy(w.extraBytes.data() + index, &value, sizeof(T));
    return old;
}

// A step past either end gives 0 instead of wrapping round: step -1 from the first sibling makes
// index -1.
HWND siblingAt(const std::vector<HWND>& siblings, HWND hwnd, int step)
{
    auto it = std::find(siblings.begin(), siblings.end(), hwnd);
    if (it == siblings.end())
        return 0;
    auto index = (it - siblings.begin()) + step;
    if (index < 0 || index >= static_cast<long>(siblings.size()))
        return 0;
    return siblings[static_cast<std::size_t>(index)];
}

}  // namespace

BOOL SetWindowText(HWND hwnd, LPCSTR text)
{
    if (!IsWindow(hwnd))
        return FALSE;
    // The text goes through the window procedure instead of straight into the record, so a window
    // that handles WM_SETTEXT itself sees the change. Null is sent as an empty text.
    return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) ? TRUE : FALSE;
}

int GetWindowText(HWND hwnd, LPSTR buffer, int size)
{
    if (!buffer || size <= 0)
        return 0;
    // Terminated first, so the caller finds an empty string even when the window does not exist or
    // its procedure writes nothing.
    buffer[0] = '\0';
    if (!IsWindow(hwnd))
        return 0;
    return static_cast<int>(SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(std::min(size, 0xFFFF)),
                                        reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND hwnd)
{
    return IsWindow(hwnd) ? static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0)) : 0;
}

HWND GetWindow(HWND hwnd, UINT relation)
{
    WindowRecord* w = findWindow(hwnd);
    if (!w)
        return 0;
    // The order of this list gives first, last, next and previous their meaning.
    const std::vector<HWND>& siblings = layer().windows.siblingsOf(*w);
    switch (relation) {
    case GW_HWNDFIRST:
        return siblings.empty() ? 0 : siblings.front();
    case GW_HWNDLAST:
        return siblings.empty() ? 0 : siblings.back();
    case GW_HWNDNEXT:
        return siblingAt(siblings, hwnd, 1);
    case GW_HWNDPREV:
        return siblingAt(siblings, hwnd, -1);
    case GW_OWNER:
        return w->owner;
    case GW_CHILD:
        return w->children.empty() ? 0 : w->children.front();
    default:
        return 0;
    }
}

HWND GetParent(HWND hwnd)
{
    const WindowRecord* w = findWindow(hwnd);
    if (!w)
        return 0;
    // A top-level window reports its owner, which may be 0, so a nonzero result does not prove
    // that the window is a child.
    return w->isTopLevel() ? w->owner : w->parent;
}

BOOL IsChild(HWND parent, HWND hwnd)
{
    const WindowRecord* w = findWindow(hwnd);
    // Climbs through the parents and stops at the top-level window. Ownership does not count, and
    // a window is not its own child.
    while (w && !w->isTopLevel()) {
        if (w->parent == parent)
            return TRUE;
        w = findWindow(w->parent);
    }
    return FALSE;
}

HWND FindWindow(LPCSTR className, LPCSTR title)
{
    // A class given as a number instead of a string cannot be compared by name, and reading it as
    // a pointer would crash.
    if (className && IS_INTRESOURCE(className))
        return 0;
    for (HWND h : layer().windows.topLevels()) {
        const WindowRecord* w = findWindow(h);
        // A window being destroyed may still be listed, but must not be handed out as found.
        if (!w || w->destroying)
            continue;
        // Class names match without regard to case, while the title below must match exactly. A
        // null argument matches anything.
        if (className && strcasecmp(className, w->windowClass->name.c_str()) != 0)
            continue;
        if (title && w->title != title)
            continue;
        return h;
    }
    // Asked only after no top-level window of this process matched, so the process's own windows
    // take precedence.
    return layer().session->findWindow(className, title);
}

LONG GetWindowLong(HWND hwnd, int index)
{
    const WindowRecord* w = findWindow(hwnd);
    if (!w)
        return 0;
    switch (index) {
    case GWL_STYLE:
        return static_cast<LONG>(w->style);
    case GWL_EXSTYLE:
        return static_cast<LONG>(w->exStyle);
    case GWL_ID:
        return w->id;
    case GWL_HINSTANCE:
        return w->instance;
    case GWL_HWNDPARENT:
        return w->isTopLevel() ? w->owner : w->parent;
    case GWL_USERDATA:
        return static_cast<LONG>(w->userData);
    case GWL_WNDPROC:
        return static_cast<LONG>(reinterpret_cast<std::intptr_t>(w->proc));
    default: {
        // Stays 0 when the index is outside the extra bytes or is a negative one not named above.
        LONG value = 0;
        readExtra(*w, index, &value);
        return value;
    }
    }
}

LONG SetWindowLong(HWND hwnd, int index, LONG value)
{
    WindowRecord* w = findWindow(hwnd);
    if (!w)
        return 0;
    // Read before the switch overwrites the slot, since callers expect the previous value. The
    // named slots are only stored: a changed style causes no repaint or message here.
    LONG old = GetWindowLong(hwnd, index);
    switch (index) {
    case GWL_STYLE:
        w->style = static_cast<DWORD>(value);
        return old;
    case GWL_EXSTYLE:
        w->exStyle = static_cast<DWORD>(value);
        return old;
    case GWL_ID:
        w->id = static_cast<WORD>(value);
        return old;
    case GWL_USERDATA:
        w->userData = value;
        return old;
    case GWL_HINSTANCE:
        w->instance = static_cast<HINSTANCE>(value);
        return old;
    case GWL_WNDPROC:
    case GWL_HWNDPARENT:
        return 0;  // a pointer or a tree change does not fit here
    default:
        return writeExtra<LONG>(*w, index, value);
    }
}

LRESULT GetWindowLongPtr(HWND hwnd, int index)
{
    const WindowRecord* w = findWindow(hwnd);
    if (!w)
        return 0;
    // The procedure and the user data are answered here at full width, before the fallback at the
    // end can narrow them to a LONG.
    if (index == GWL_WNDPROC)
        return reinterpret_cast<LRESULT>(w->proc);
    if (index == GWL_USERDATA)
        return w->userData;
    // Near the end of the extra bytes a LONG may fit where an LRESULT does not, and the fallback
    // then reads that. If LRESULT has 8 bytes and LONG 4, index 8 of 12 extra bytes is such a
    // case.
    if (index >= 0) {
        LRESULT value = 0;
        if (readExtra(*w, index, &value))
            return value;
    }
    return GetWindowLong(hwnd, index);
}

LRESULT SetWindowLongPtr(HWND hwnd, int index, LRESULT value)
{
    WindowRecord* w = findWindow(hwnd);
    if (!w)
        return 0;
    if (index == GWL_WNDPROC) {
        LRESULT old = reinterpret_cast<LRESULT>(w->proc);
        // Zero leaves the procedure in place, so the window is not left without one; the current
        // procedure is still returned.
        if (value)
            w->proc = reinterpret_cast<WNDPROC>(value);
        return old;
    }
    if (index == GWL_USERDATA) {
        LRESULT old = w->userData;
        w->userData = value;
        return old;
    }
    // The range is checked here because a 0 from writeExtra could equally be the old value. An
    // index where the wide value does not fit goes on to SetWindowLong.
    if (index >= 0 && static_cast<std::size_t>(index) + sizeof(LRESULT) <= w->extraBytes.size())
        return writeExtra<LRESULT>(*w, index, value);
    return SetWindowLong(hwnd, index, static_cast<LONG>(value));
}

WORD GetWindowWord(HWND hwnd, int index)
{
    const WindowRecord* w = findWindow(hwnd);
    if (!w)
        return 0;
    // Negative indexes name the record's own slots, of which the low 16 bits are returned; the
    // others address the extra bytes.
    if (index < 0)
        return static_cast<WORD>(GetWindowLong(hwnd, index));
    WORD value = 0;
    readExtra(*w, index, &value);
    return value;
}

WORD SetWindowWord(HWND hwnd, int index, WORD value)
{
    WindowRecord* w = findWindow(hwnd);
    if (!w)
        return 0;
    if (index < 0)
        return static_cast<WORD>(SetWindowLong(hwnd, index, value));
    return writeExtra<WORD>(*w, index, value);
}

namespace platform {

void menuBarChanged(HWND topLevel)
{
    WindowRecord* w = findWindow(topLevel);
    if (!w || !w->isTopLevel())
        return;
    // Done before the check for created, so the bar is marked for painting even during creation.
    invalidateWhole(*w);
    // During creation WM_SIZE comes anyway; later the window keeps its
    // rectangle and the client area grows or shrinks under the bar.
    if (!w->created)
        return;
    RECT client = clientRectOf(*w);
    // Kept as the last step, because the handler may destroy the window and leave w dangling.
    sendTo(topLevel, WM_SIZE, w->iconic ? SIZE_MINIMIZED : SIZE_RESTORED,
           MAKELPARAM(static_cast<WORD>(client.right), static_cast<WORD>(client.bottom)));
}

}  // namespace platform
