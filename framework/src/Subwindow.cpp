/*
 * Creates and destroys a modeless dialog and passes its messages to its object. While CreateDialog
 * runs, the object waits as the pending one, and the first message for an unknown handle binds it;
 * later messages find it through the registry.
 */
#include "framework/Subwindow.h"

#include "framework/Framework.h"

namespace {

// Non-null only while Subwindow::create is inside CreateDialog.
Subwindow* g_pendingSubwindow = nullptr;

}  // namespace

Subwindow::~Subwindow() { destroy(); }

HWND Subwindow::create(HWND owner, LPCSTR templateName)
{
    m_dispatchInstance = MakeProcInstance(reinterpret_cast<FARPROC>(&Subwindow::MSW_Subwin_Dispatch), moduleInstance());
    g_pendingSubwindow = this;
    HWND hwnd = CreateDialog(moduleInstance(), templateName, owner,
                             reinterpret_cast<DLGPROC>(m_dispatchInstance));
    g_pendingSubwindow = nullptr;
    // destroy() frees the instance only while a window is bound, so a failed creation frees it
    // here.
    if (hwnd == 0) {
        FreeProcInstance(m_dispatchInstance);
        m_dispatchInstance = nullptr;
    }
    return hwnd;
}

void Subwindow::destroy()
{
    HWND hwnd = windowHandle();
    if (hwnd == 0)
        return;
    // Unbinding comes first, so that messages sent by DestroyWindow no longer look up this object
    // and a repeated destroy() returns early.
    unbind();
    DestroyWindow(hwnd);
    FreeProcInstance(m_dispatchInstance);
    m_dispatchInstance = nullptr;
}

LRESULT Subwindow::handleMessage(UINT, WPARAM, LPARAM) { return 0; }

BOOL Subwindow::MSW_Subwin_Dispatch(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Subwindow* object = static_cast<Subwindow*>(findWindowObject(hwnd));
    if (!object) {
        if (!g_pendingSubwindow)
            return 0;
        // The first message for the new dialog binds the pending object to
        // it for good, so that WM_INITDIALOG reaches the object.
        object = g_pendingSubwindow;
        object->bind(hwnd);
    }
    BOOL handled = object->handleMessage(message, wParam, lParam) != 0;
    // The handle dies with this message; a later destroy() must not use it.
    if (message == WM_NCDESTROY && object->windowHandle() == hwnd)
        object->unbind();
    return handled;
}
