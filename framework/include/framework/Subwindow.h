// A modeless dialog made from a template. Its messages reach the object
// through Subwindow::MSW_Subwin_Dispatch; the messages CreateDialog sends
// before it returns bind the pending object to the new dialog.
#pragma once

#include "framework/WindowObject.h"

class Subwindow : public WindowObject {
public:
    ~Subwindow() override;

    HWND create(HWND owner, LPCSTR templateName);
    void destroy();

    // Nonzero means handled; the default handles nothing.
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    static BOOL MSW_Subwin_Dispatch(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

private:
    FARPROC m_dispatchInstance { nullptr };
};
