#include "framework/Window.h"

#include "framework/Framework.h"

Window::~Window() { destroy(); }

HWND Window::create(LPCSTR title, DWORD style, int x, int y, int width, int height, HWND parent, HMENU menu)
{
    LPCSTR name = className();
    HWND hwnd = 0;
    // The object is bound only when CreateWindow returns: messages sent
    // during creation find no object and get the default processing.
    if (name)
        hwnd = CreateWindow(name, title, style, x, y, width, height, parent, menu, moduleInstance(), nullptr);
    bind(hwnd);
    if (hwnd == 0)
        MessageBox(parent, "Could not create window", nullptr, MB_OK | MB_ICONEXCLAMATION);
    return hwnd;
}

void Window::destroy()
{
    HWND hwnd = windowHandle();
    if (hwnd == 0)
        return;
    unbind();
    DestroyWindow(hwnd);
}

void Window::show(int showCommand)
{
    ShowWindow(windowHandle(), showCommand);
    UpdateWindow(windowHandle());
}

LRESULT Window::MSW_Win_Dispatch(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Window* object = static_cast<Window*>(findWindowObject(hwnd));
    if (!object)
        return DefWindowProc(hwnd, message, wParam, lParam);
    LRESULT result = object->handleMessage(message, wParam, lParam);
    // Once the window is gone its handle may name another window later, so
    // the object lets go of it here rather than trusting it in destroy().
    if (message == WM_NCDESTROY)
        object->unbind();
    return result;
}
