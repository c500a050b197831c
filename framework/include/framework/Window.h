// A top-level window created from a registered class. Its messages reach
// the object through Window::MSW_Win_Dispatch, the window procedure of
// every class a Window creates.
#pragma once

#include "framework/WindowObject.h"

class Window : public WindowObject {
public:
    ~Window() override;

    // menu 0 takes the class's menu. Returns 0 on failure, after telling the user.
    HWND create(LPCSTR title, DWORD style, int x, int y, int width, int height, HWND parent, HMENU menu);
    void destroy();
    void show(int showCommand);

    // The class to create; registers it on first use. Null when there is none.
    virtual LPCSTR className() = 0;

    static LRESULT MSW_Win_Dispatch(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
};
