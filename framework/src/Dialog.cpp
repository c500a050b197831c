/*
 * Runs a modal dialog to its end and routes its messages to the object that started it. run()
 * makes that object current, and the static dispatcher hands it each message; the value given to
 * EndDialog in handleMessage becomes the result of run().
 */
#include "framework/Dialog.h"

#include "framework/Framework.h"

namespace {

// The innermost modal dialog being run.
Dialog* g_currentDialog = nullptr;

}  // namespace

int Dialog::run(LPCSTR templateName, HWND owner)
{
    // A handler may run another dialog, so the outer object is kept here and becomes current again
    // once the inner dialog ends.
    Dialog* outer = g_currentDialog;
    g_currentDialog = this;
    m_owner = owner;
    m_dispatchInstance = MakeProcInstance(reinterpret_cast<FARPROC>(&Dialog::MSW_Dlg_Dispatch), moduleInstance());
    int result = DialogBox(moduleInstance(), templateName, owner, reinterpret_cast<DLGPROC>(m_dispatchInstance));
    FreeProcInstance(m_dispatchInstance);
    m_dispatchInstance = nullptr;
    g_currentDialog = outer;
    return result;
}

LRESULT Dialog::handleMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        return 1;
    case WM_COMMAND:
        // The button's id doubles as the dialog result, so a caller can compare run() with IDOK.
        if (wParam == IDOK || wParam == IDCANCEL) {
            EndDialog(dialog, wParam);
            return 1;
        }
        return 0;
    default:
        return 0;
    }
}

BOOL Dialog::MSW_Dlg_Dispatch(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!g_currentDialog) {
        MessageBox(0, "Dialog::MSW_Dlg_Dispatch -- No dialogs active", nullptr, MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    return g_currentDialog->handleMessage(hwnd, message, wParam, lParam) != 0;
}
