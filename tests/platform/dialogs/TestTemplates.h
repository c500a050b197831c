// The dialog templates the dialog tests share.
#pragma once

#include "platform/Api.h"

constexpr int EDIT_FIRST = 101;
constexpr int CHECK_SHOW = 102;
constexpr int LABEL_NAME = 103;
constexpr int EDIT_NAME = 104;
constexpr int RADIO_RED = 105;
constexpr int RADIO_GREEN = 106;
constexpr int RADIO_BLUE = 107;
constexpr int BUTTON_HIDDEN = 108;

// A visible dialog with a modal frame: edit, check box, labelled edit, a
// group of three radio buttons, OK (default) and Cancel, and a hidden button.
inline DialogTemplate keyboardDialog()
{
    constexpr DWORD visible = WS_VISIBLE | WS_CHILD;
    DialogTemplate d;
    d.style = WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME;
    d.x = 10;
    d.y = 10;
    d.cx = 120;
    d.cy = 100;
    d.caption = "Keyboard";
    d.items = {
        { "Edit", "", EDIT_FIRST, visible | WS_BORDER | WS_TABSTOP, 10, 6, 60, 12 },
        { "Button", "&Show", CHECK_SHOW, visible | BS_AUTOCHECKBOX | WS_TABSTOP, 10, 22, 60, 10 },
        { "Static", "&Name:", LABEL_NAME, visible | SS_LEFT, 10, 36, 30, 8 },
        { "Edit", "", EDIT_NAME, visible | WS_BORDER | WS_TABSTOP, 44, 34, 60, 12 },
        { "Button", "&Red", RADIO_RED, visible | BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 10, 50, 40, 10 },
        { "Button", "&Green", RADIO_GREEN, visible | BS_AUTORADIOBUTTON, 10, 60, 40, 10 },
        { "Button", "&Blue", RADIO_BLUE, visible | BS_AUTORADIOBUTTON, 10, 70, 40, 10 },
        { "Button", "OK", IDOK, visible | BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, 10, 84, 40, 12 },
        { "Button", "&Cancel", IDCANCEL, visible | BS_PUSHBUTTON | WS_TABSTOP, 60, 84, 40, 12 },
        { "Button", "Hidden", BUTTON_HIDDEN, WS_CHILD | BS_PUSHBUTTON | WS_TABSTOP, 100, 84, 10, 12 },
    };
    return d;
}

// A plain top-level window class for owners and menu windows.
inline HWND createOwnerWindow(const char* title = "Owner", DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE)
{
    static bool registered = false;
    WNDCLASS wc;
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "DialogTestOwner";
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    if (!registered || !GetClassInfo(0, "DialogTestOwner", &wc))
        RegisterClass(&wc);
    registered = true;
    HWND hwnd = CreateWindow("DialogTestOwner", title, style, 100, 100, 400, 300, 0, 0, 0, nullptr);
    if (style & WS_VISIBLE)
        SetActiveWindow(hwnd);
    return hwnd;
}
