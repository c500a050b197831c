// Templates and helpers the framework's dialog tests share.
#pragma once

#include "platform/Api.h"

#include <string>

constexpr int TEST_EDIT = 101;

// A small modal-frame dialog: a label, edit 101, OK (default) and Cancel.
inline DialogTemplate smallDialog(const char* caption)
{
    // WS_VISIBLE shows the dialog as soon as it is created, so no test needs a ShowWindow call.
    DialogTemplate d;
    d.style = WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME;
    d.cx = 160;
    d.cy = 60;
    d.caption = caption;
    // The label comes right before the edit because a label's mnemonic, here Alt+N, moves the
    // focus to the control after it.
    d.items = {
        { "Static", "File &name:", -1, WS_CHILD | WS_VISIBLE | SS_LEFT, 6, 6, 60, 8 },
        { "Edit", "", TEST_EDIT, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 6, 16, 148, 12 },
        { "Button", "OK", IDOK, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 30, 40, 40, 14 },
        { "Button", "Cancel", IDCANCEL, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 90, 40, 40, 14 },
    };
    return d;
}

inline HWND createFrameworkOwner()
{
    WNDCLASS wc;
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "FrameworkDialogOwner";
    RegisterClass(&wc);
    HWND hwnd = CreateWindow("FrameworkDialogOwner", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 400, 300, 0, 0,
                             0, nullptr);
    SetActiveWindow(hwnd);
    return hwnd;
}

inline std::string windowText(HWND hwnd)
{
    // Text past 255 characters is cut, since the size given to GetWindowText includes the
    // terminating null. The zeroed buffer gives an empty string when nothing is written.
    char text[256] = {};
    GetWindowText(hwnd, text, sizeof text);
    return text;
}
