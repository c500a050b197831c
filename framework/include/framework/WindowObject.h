// The base of every window object: keeps the object in the registry so
// that a window handle leads back to its object.
#pragma once

#include "platform/Api.h"

class WindowObject {
public:
    WindowObject();
    virtual ~WindowObject();
    WindowObject(const WindowObject&) = delete;
    WindowObject& operator=(const WindowObject&) = delete;

    virtual LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;

    HWND windowHandle() const { return m_windowHandle; }

protected:
    void bind(HWND hwnd) { m_windowHandle = hwnd; }
    void unbind() { m_windowHandle = 0; }

private:
    friend WindowObject* findWindowObject(HWND hwnd);

    WindowObject* m_next { nullptr };  // towards the oldest object
    WindowObject* m_prev { nullptr };  // towards the registry head
    HWND m_windowHandle { 0 };
};
