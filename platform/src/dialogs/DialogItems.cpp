// The controls of a dialog: finding them by id, their texts, numbers and
// check states, and the order in which the keyboard visits them.
#include "dialogs/DialogTemplate.h"
#include "platform/Controls.h"
#include "platform/Dialog.h"
#include "windows/WindowTable.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::vector<HWND> childrenOf(HWND dialog)
{
    std::vector<HWND> children;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    return children;
}

DWORD styleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)); }

// Visible and enabled by its own style: while a dialog is still hidden its
// controls count as visible when they will show with it.
bool canTakeFocus(HWND hwnd)
{
    DWORD style = styleOf(hwnd);
    return (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

int positionOf(const std::vector<HWND>& children, HWND control)
{
    for (size_t i = 0; i < children.size(); ++i)
        if (children[i] == control)
            return static_cast<int>(i);
    return -1;
}

// The start of the group the control at position belongs to: the nearest
// WS_GROUP control at or before it (the first control starts a group too).
int groupStart(const std::vector<HWND>& children, int position)
{
    while (position > 0 && !(styleOf(children[position]) & WS_GROUP))
        --position;
    return position;
}

int groupEnd(const std::vector<HWND>& children, int start)
{
    int end = start + 1;
    while (end < static_cast<int>(children.size()) && !(styleOf(children[end]) & WS_GROUP))
        ++end;
    return end;
}

// The control's own child of the dialog (a control may hold children of its own).
HWND dialogLevelControl(HWND dialog, HWND control)
{
    while (control && GetParent(control) != dialog)
        control = GetParent(control);
    return control;
}

}  // namespace

// Straight through the window table, the topmost child first as
// GW_CHILD and GW_HWNDNEXT give them: the calculator looks for a key's
// button in each of its bars at every typed key.
HWND GetDlgItem(HWND dialog, int id)
{
    const platform::WindowRecord* parent = platform::findWindow(dialog);
    if (!parent)
        return 0;
    const WORD wanted = static_cast<WORD>(id);
    for (HWND child : parent->children) {
        const platform::WindowRecord* control = platform::findWindow(child);
        if (control && static_cast<WORD>(control->id) == wanted)
            return child;
    }
    return 0;
}

int GetDlgCtrlID(HWND hwnd)
{
    if (!IsWindow(hwnd) || !(styleOf(hwnd) & WS_CHILD))
        return 0;
    return static_cast<INT16>(static_cast<WORD>(GetWindowLong(hwnd, GWL_ID)));
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND control = GetDlgItem(dialog, id);
    return control ? SendMessage(control, message, wParam, lParam) : 0;
}

BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text)
{
    HWND control = GetDlgItem(dialog, id);
    return control ? SetWindowText(control, text ? text : "") : FALSE;
}

int GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size)
{
    HWND control = GetDlgItem(dialog, id);
    if (!control) {
        if (buffer && size > 0)
            buffer[0] = '\0';
        return 0;
    }
    return GetWindowText(control, buffer, size);
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned)
{
    char text[16];
    if (isSigned)
        std::snprintf(text, sizeof text, "%d", static_cast<int>(static_cast<INT16>(value)));
    else
        std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(value));
    return SetDlgItemText(dialog, id, text);
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned)
{
    if (translated)
        *translated = FALSE;
    HWND control = GetDlgItem(dialog, id);
    if (!control)
        return 0;
    int length = GetWindowTextLength(control);
    std::string text(static_cast<size_t>(length) + 1, '\0');
    GetWindowText(control, text.data(), length + 1);
    text.resize(std::char_traits<char>::length(text.c_str()));

    // Blanks around the number are allowed; anything else is not a number.
    size_t start = text.find_first_not_of(" \t");
    size_t end = text.find_last_not_of(" \t");
    if (start == std::string::npos)
        return 0;
    std::string number = text.substr(start, end - start + 1);
    bool negative = !number.empty() && number[0] == '-';
    if (negative && !isSigned)
        return 0;
    size_t firstDigit = negative ? 1 : 0;
    if (number.size() == firstDigit || number.find_first_not_of("0123456789", firstDigit) != std::string::npos)
        return 0;
    errno = 0;
    long long value = std::strtoll(number.c_str(), nullptr, 10);
    long long lowest = isSigned ? -32768 : 0;
    long long highest = isSigned ? 32767 : 65535;
    if (errno == ERANGE || value < lowest || value > highest)
        return 0;
    if (translated)
        *translated = TRUE;
    return static_cast<UINT>(value);
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check)
{
    HWND control = GetDlgItem(dialog, id);
    if (!control)
        return FALSE;
    SendMessage(control, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id)
{
    HWND control = GetDlgItem(dialog, id);
    return control ? static_cast<UINT>(SendMessage(control, BM_GETCHECK, 0, 0)) : 0;
}

BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId)
{
    bool found = false;
    for (HWND child : childrenOf(dialog)) {
        int id = static_cast<WORD>(GetWindowLong(child, GWL_ID));
        if (id < firstId || id > lastId)
            continue;
        SendMessage(child, BM_SETCHECK, id == checkId ? BST_CHECKED : BST_UNCHECKED, 0);
        found = true;
    }
    return found;
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous)
{
    std::vector<HWND> children = childrenOf(dialog);
    int count = static_cast<int>(children.size());
    if (count == 0)
        return 0;
    int start = positionOf(children, dialogLevelControl(dialog, control));
    if (start < 0)
        start = previous ? 0 : count - 1;  // no current control: begin at either end
    int step = previous ? -1 : 1;
    for (int i = 1; i <= count; ++i) {
        HWND candidate = children[((start + step * i) % count + count) % count];
        if ((styleOf(candidate) & WS_TABSTOP) && canTakeFocus(candidate))
            return candidate;
    }
    return 0;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous)
{
    std::vector<HWND> children = childrenOf(dialog);
    int position = positionOf(children, dialogLevelControl(dialog, control));
    if (position < 0)
        return 0;
    int start = groupStart(children, position);
    int size = groupEnd(children, start) - start;
    int step = previous ? -1 : 1;
    for (int i = 1; i < size; ++i) {
        HWND candidate = children[start + ((position - start + step * i) % size + size) % size];
        if (canTakeFocus(candidate))
            return candidate;
    }
    return children[position];
}

LONG GetDialogBaseUnits()
{
    platform::DialogBaseUnits units = platform::dialogBaseUnits();
    return MAKELONG(static_cast<WORD>(units.x), static_cast<WORD>(units.y));
}

BOOL MapDialogRect(HWND dialog, RECT* rect)
{
    if (!rect || !IsWindow(dialog))
        return FALSE;
    platform::DialogBaseUnits units = platform::dialogBaseUnits();
    rect->left = rect->left * units.x / 4;
    rect->right = rect->right * units.x / 4;
    rect->top = rect->top * units.y / 8;
    rect->bottom = rect->bottom * units.y / 8;
    return TRUE;
}
