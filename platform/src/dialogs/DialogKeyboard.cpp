// IsDialogMessage: the dialog keyboard. Tab and Shift+Tab visit the
// WS_TABSTOP controls, arrows move within a WS_GROUP, Enter presses the
// default button, Esc means IDCANCEL, and a mnemonic (Alt+letter, or a
// letter when the focused control takes no characters) acts on the control
// whose text marks it. A control that asks for a key (WM_GETDLGCODE) gets it.
#include "dialogs/DialogManager.h"
#include "menus/MenuMnemonic.h"
#include "platform/Controls.h"

#include <string>
#include <vector>

using namespace platform;

namespace {

DWORD styleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)); }

LRESULT dialogCode(HWND control, MSG* msg)
{
    return control ? SendMessage(control, WM_GETDLGCODE, msg ? msg->wParam : 0, reinterpret_cast<LPARAM>(msg)) : 0;
}

bool isGroupBox(HWND control)
{
    char className[16] = {};
    GetClassName(control, className, sizeof className);
    return std::string(className) == "Button" && (styleOf(control) & BS_TYPEMASK) == BS_GROUPBOX;
}

bool isLabel(HWND control) { return (dialogCode(control, nullptr) & DLGC_STATIC) || isGroupBox(control); }

bool isPushButton(LRESULT code) { return (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0; }

std::string textOf(HWND hwnd)
{
    int length = GetWindowTextLength(hwnd);
    std::string text(static_cast<size_t>(length) + 1, '\0');
    GetWindowText(hwnd, text.data(), length + 1);
    text.resize(std::char_traits<char>::length(text.c_str()));
    return text;
}

void sendCommand(HWND dialog, int id, HWND control)
{
    SendMessage(dialog, WM_COMMAND, static_cast<WPARAM>(id), MAKELPARAM(control, BN_CLICKED));
}

// A button acts as if clicked; anything else takes the focus.
void activateControl(HWND dialog, HWND control)
{
    LRESULT code = dialogCode(control, nullptr);
    if (code & (DLGC_BUTTON | DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON | DLGC_RADIOBUTTON)) {
        if (!isPushButton(code))
            focusDialogControl(dialog, control);
        SendMessage(control, BM_CLICK, 0, 0);
    } else {
        focusDialogControl(dialog, control);
    }
}

HWND defaultButton(HWND dialog, HWND focus)
{
    if (focus && IsChild(dialog, focus) && isPushButton(dialogCode(focus, nullptr)))
        return focus;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (dialogCode(child, nullptr) & DLGC_DEFPUSHBUTTON)
            return child;
    return 0;
}

void pressEnter(HWND dialog)
{
    HWND button = defaultButton(dialog, GetFocus());
    if (button && !IsWindowEnabled(button)) {
        MessageBeep(0);
        return;
    }
    int id = button ? GetDlgCtrlID(button) : IDOK;
    if (!button)
        button = GetDlgItem(dialog, IDOK);
    sendCommand(dialog, id, button);
}

void pressEscape(HWND dialog)
{
    HWND cancel = GetDlgItem(dialog, IDCANCEL);
    if (cancel && !IsWindowEnabled(cancel)) {
        MessageBeep(0);
        return;
    }
    sendCommand(dialog, IDCANCEL, cancel);
}

void moveByTab(HWND dialog, bool backwards)
{
    HWND next = GetNextDlgTabItem(dialog, GetFocus(), backwards);
    if (next)
        focusDialogControl(dialog, next);
}

void moveInGroup(HWND dialog, HWND focus, bool backwards)
{
    // Labels in a group are passed over: they never hold the focus.
    HWND next = focus;
    do {
        next = GetNextDlgGroupItem(dialog, next, backwards);
    } while (next && next != focus && isLabel(next));
    if (!next || next == focus)
        return;
    focusDialogControl(dialog, next);
    if (dialogCode(next, nullptr) & DLGC_RADIOBUTTON)
        SendMessage(next, BM_CLICK, 0, 0);
}

// A label's mnemonic moves the focus to the next control that can take it.
HWND controlAfterLabel(HWND dialog, HWND label)
{
    for (HWND next = GetWindow(label, GW_HWNDNEXT); next; next = GetWindow(next, GW_HWNDNEXT)) {
        DWORD style = styleOf(next);
        if ((style & WS_VISIBLE) && !(style & WS_DISABLED) && !isLabel(next))
            return next;
    }
    return 0;
}

bool handleMnemonic(HWND dialog, unsigned ch)
{
    unsigned wanted = foldCase(ch);
    if (wanted == 0 || wanted == ' ')
        return false;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        DWORD style = styleOf(child);
        if (!(style & WS_VISIBLE) || (style & WS_DISABLED))
            continue;
        if (mnemonicOf(textOf(child)) != wanted)
            continue;
        if (isLabel(child)) {
            if (HWND target = controlAfterLabel(dialog, child))
                activateControl(dialog, target);
        } else {
            activateControl(dialog, child);
        }
        return true;
    }
    return false;
}

bool handleKeyDown(HWND dialog, MSG* msg)
{
    HWND focus = GetFocus();
    LRESULT code = dialogCode(focus, msg);
    if (code & DLGC_WANTALLKEYS)
        return false;
    switch (msg->wParam) {
    case VK_TAB:
        if (code & DLGC_WANTTAB)
            return false;
        moveByTab(dialog, GetKeyState(VK_SHIFT) < 0);
        return true;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        if ((code & DLGC_WANTARROWS) || !focus || !IsChild(dialog, focus))
            return false;
        moveInGroup(dialog, focus, msg->wParam == VK_LEFT || msg->wParam == VK_UP);
        return true;
    case VK_RETURN:
        pressEnter(dialog);
        return true;
    case VK_ESCAPE:
        pressEscape(dialog);
        return true;
    default:
        return false;
    }
}

// The control the character is for decides, as a character posted to a
// field that has not the focus (by assistive technology) is still typed.
bool handleChar(HWND dialog, MSG* msg)
{
    LRESULT code = dialogCode(msg->hwnd, msg);
    if (code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS))
        return false;
    return handleMnemonic(dialog, msg->wParam);
}

}  // namespace

BOOL IsDialogMessage(HWND dialog, MSG* msg)
{
    if (!msg || !IsWindow(dialog) || (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)))
        return FALSE;
    bool handled = false;
    switch (msg->message) {
    case WM_KEYDOWN:
        handled = handleKeyDown(dialog, msg);
        break;
    case WM_CHAR:
        handled = handleChar(dialog, msg);
        break;
    case WM_SYSCHAR:
        handled = handleMnemonic(dialog, msg->wParam);
        break;
    default:
        break;
    }
    if (!handled) {
        TranslateMessage(msg);
        DispatchMessage(msg);
    }
    return TRUE;
}
