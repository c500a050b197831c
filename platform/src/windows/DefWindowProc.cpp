// The default processing of window messages.
#include "layer/Backend.h"
#include "layer/LayerState.h"
#include "menus/WindowMenus.h"
#include "platform/Api.h"
#include "windows/MessageDelivery.h"
#include "windows/WindowGeometry.h"
#include "windows/WindowPublishing.h"
#include "windows/WindowManager.h"
#include "windows/WindowVisibility.h"

#include <cstring>

using namespace platform;

namespace {

// Carries out the standard response to messages that a window procedure passes on. DefWindowProc
// looks up the window and hands the larger cases to the helpers here. Menu and close keys become
// WM_SYSCOMMAND sent to the top-level window, so its procedure can step in before systemCommand
// acts. The loneAlt flag in the shared focus state ties key messages together: Alt going down sets
// it, another key clears it, and Alt going up opens the menu if it is still set.
HWND topLevelFor(HWND hwnd)
{
    WindowRecord* top = layer().windows.topLevelOf(hwnd);
    return top ? top->handle : 0;
}

// Copies at most size - 1 bytes and never cuts a UTF-8 character in two.
int copyText(const std::string& text, LPSTR buffer, int size)
{
    if (!buffer || size <= 0)
        return 0;
    std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(size - 1), text.size());
    // Backs up while the first byte left out is a continuation byte. For "aé" (61 C3 A9) and size
    // 3, n starts at 2, text[2] is A9, so n becomes 1 and only "a" is copied.
    while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n;
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

LRESULT eraseBackground(HWND hwnd, HDC hdc)
{
    const WindowRecord* w = findWindow(hwnd);
    HBRUSH brush = backgroundBrushOf(hwnd);
    // 0 says that the background was not erased; 1 is returned only after filling.
    if (!w || !hdc || !brush)
        return 0;
    RECT client = clientRectOf(*w);
    // FillRect takes a system colour index + 1 as well as a brush.
    FillRect(hdc, &client, brush);
    return 1;
}

// A dialog placed inside another window, recognised by its class name; backgroundBrushOf looks
// past such windows.
bool isEmbeddedDialog(const WindowRecord& w)
{
    return !w.isTopLevel() && w.parent && w.windowClass && w.windowClass->name == DIALOG_CLASS;
}

LRESULT systemCommand(HWND hwnd, WPARAM command, LPARAM lParam)
{
    // The low four bits of a system command are not part of its number: 0xF063 is handled as
    // 0xF060, SC_CLOSE.
    switch (command & 0xFFF0) {
    case SC_CLOSE:
        // Sent as a message, not destroyed here, so the window's procedure can refuse to close.
        SendMessage(hwnd, WM_CLOSE, 0, 0);
        break;
    case SC_KEYMENU:
        // The low word is the character typed with Alt, or 0 when F10 or Alt alone opened the
        // menu.
        enterMenuLoop(topLevelFor(hwnd), LOWORD(lParam));
        break;
    case SC_MINIMIZE:
        ShowWindow(hwnd, SW_MINIMIZE);
        break;
    case SC_RESTORE:
        ShowWindow(hwnd, SW_RESTORE);
        break;
    default:
        break;
    }
    return 0;
}

LRESULT systemKey(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    FocusState& state = layer().focus();
    const HWND top = topLevelFor(hwnd);
    if (message == WM_SYSKEYDOWN) {
        // Alt going down opens nothing yet, as it may be the start of a combination such as
        // Alt+F4.
        if (wParam == VK_MENU) {
            if (!(lParam & KF_REPEAT))
                state.loneAlt = true;
            return 0;
        }
        state.loneAlt = false;
        if (wParam == VK_F10)
            SendMessage(top, WM_SYSCOMMAND, SC_KEYMENU, 0);
        else if (wParam == VK_F1 + 3 && (lParam & KF_ALTDOWN))  // Alt+F4
            SendMessage(top, WM_SYSCOMMAND, SC_CLOSE, 0);
        return 0;
    }
    if (message == WM_SYSKEYUP && wParam == VK_MENU && state.loneAlt) {
        state.loneAlt = false;
        SendMessage(top, WM_SYSCOMMAND, SC_KEYMENU, 0);
        return 0;
    }
    // Alt+f arrives as 'f' (102) and travels in lParam to enterMenuLoop. Space and the control
    // characters below it open no menu.
    if (message == WM_SYSCHAR && wParam > ' ' && wParam != VK_TAB)
        SendMessage(top, WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(wParam));
    return 0;
}

// Only stores the flag; turning it back on repaints nothing here.
void setRedraw(HWND hwnd, bool enabled)
{
    if (WindowRecord* w = findWindow(hwnd))
        w->redrawEnabled = enabled;
}

LRESULT setText(HWND hwnd, LPCSTR text)
{
    WindowRecord* w = findWindow(hwnd);
    if (!w)
        return FALSE;
    w->title = text ? text : "";
    // FindWindow looks at top-level titles only; a control's text (the
    // calculator's entry line changes with every key) stays in the program.
    if (w->isTopLevel())
        publishWindow(*w);
    if (w->hasSurface)
        backend().setSurfaceTitle(hwnd, w->title);
    return TRUE;
}

}  // namespace

// Climbs from embedded dialogs to the first window that is not one, so a dialog inside a window is
// erased with that window's brush. If a parent can't be found, the last dialog reached supplies
// its own. Gives 0 without a window or class.
HBRUSH platform::backgroundBrushOf(HWND hwnd)
{
    const WindowRecord* w = findWindow(hwnd);
    while (w && isEmbeddedDialog(*w)) {
        const WindowRecord* parent = findWindow(w->parent);
        if (!parent)
            break;
        w = parent;
    }
    return w && w->windowClass ? w->windowClass->background : 0;
}

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    WindowRecord* w = findWindow(hwnd);
    if (!w)
        return 0;
    switch (message) {
    case WM_NCCREATE:
        return TRUE;
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_SYSCOMMAND:
        return systemCommand(hwnd, wParam, lParam);
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_SYSCHAR:
        return systemKey(hwnd, message, wParam, lParam);
    case WM_KEYDOWN:
        // An ordinary key pressed while Alt is held means that releasing Alt must not open the
        // menu.
        layer().focus().loneAlt = false;
        return 0;
    case WM_PAINT: {
        // The empty pair marks the window as painted; without it WM_PAINT would keep coming.
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        return eraseBackground(hwnd, wParam);
    case WM_MOUSEWHEEL:
        // A window that does not scroll hands the wheel to its parent.
        if (!w->isTopLevel() && findWindow(w->parent))
            return SendMessage(w->parent, message, wParam, lParam);
        return 0;
    case WM_SETTEXT:
        return setText(hwnd, reinterpret_cast<LPCSTR>(lParam));
    case WM_GETTEXT:
        // wParam is the buffer size with the terminator, while the result and WM_GETTEXTLENGTH
        // count bytes without it.
        return copyText(w->title, reinterpret_cast<LPSTR>(lParam), wParam);
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(w->title.size());
    case WM_SETREDRAW:
        setRedraw(hwnd, wParam != 0);
        return 0;
    case WM_ACTIVATE:
        // The high word is nonzero for a minimised window, which gets no focus on activation.
        if (wParam != WA_INACTIVE && !HIWORD(static_cast<std::uintptr_t>(lParam)))
            SetFocus(hwnd);
        return 0;
    case WM_NCACTIVATE:
        return TRUE;
    case WM_MOUSEACTIVATE:
        return MA_ACTIVATE;
    case WM_CHARTOITEM:
    // -1 tells the list box to handle the key in its own way.
    case WM_VKEYTOITEM:
        return -1;
    default:
        return 0;
    }
}
