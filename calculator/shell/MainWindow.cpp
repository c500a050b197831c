#include "shell/MainWindow.h"

#include "common/CommandIds.h"
#include "common/ModuleState.h"
#include "framework/Framework.h"
#include "shell/HelpTopics.h"
#include "tape/PasteItems.h"

namespace {

constexpr const char* MainClassName = "Nubrik";
constexpr int ClientWidthUnits = 116;  // horizontal dialog units

}  // namespace

MainWindow::MainWindow() = default;

MainWindow::~MainWindow()
{
    // The engine holds references to the members below, so it goes first.
    engine.reset();
}

LPCSTR MainWindow::className()
{
    if (previousInstance() != 0)
        return MainClassName;
    // The class stays registered for the rest of the process; a second
    // window of this program uses it as it is.
    WNDCLASS existing;
    if (GetClassInfo(moduleInstance(), MainClassName, &existing))
        return MainClassName;
    WNDCLASS wc;
    wc.style = 0;
    wc.lpfnWndProc = &Window::MSW_Win_Dispatch;
    wc.cbClsExtra = 0;
    wc.cbWndExtra = 0;
    wc.hInstance = moduleInstance();
    wc.hIcon = LoadIcon(moduleInstance(), "APP_ICON");
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszMenuName = "QX_MENU";
    wc.lpszClassName = MainClassName;
    if (RegisterClass(&wc) == 0) {
        MessageBox(0, "Could not register main Nubrik window", nullptr, MB_OK | MB_ICONEXCLAMATION);
        return nullptr;
    }
    return MainClassName;
}

LRESULT MainWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND hwnd = windowHandle();
    switch (message) {
    case WM_DESTROY:
        // Closes a help window this program opened.
        WinHelp(hwnd, helpFilePath(programDirectory.text()).c_str(), HELP_QUIT, 0);
        PostQuitMessage(0);
        return 0;
    case WM_SIZE:
        return onSize(wParam, lParam);
    case WM_ACTIVATE:
        refreshPasteItems();
        return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_INITMENU:
        // Another program may have changed the clipboard while this window
        // stayed active; the menu opening, or an accelerator about to be
        // checked against it, sees the Paste items as the clipboard is now.
        refreshPasteItems();
        return 0;
    case WM_CLOSE:
        onClose();
        return 0;
    case WM_GETMINMAXINFO:
        onGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam));
        return 0;
    case WM_DRAWITEM:
        tape.onDrawItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return 1;
    case WM_MEASUREITEM:
        tape.onMeasureItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
        return 1;
    case WM_GETACCESSIBLEITEMTEXT:
        return tape.onAccessibleItemText(reinterpret_cast<ACCESSIBLEITEMTEXT*>(lParam));
    case WM_DELETEITEM:
        // The list's items are borrowed from the tape's own entry list,
        // which frees them; nothing to release here.
        return 1;
    case WM_CHARTOITEM:
        SetFocus(hwnd);
        handleChar(LOWORD(wParam));
        return -2;
    case WM_CHAR:
        handleChar(wParam);
        return 0;
    case WM_PROGRAMENDED:
        onProgramEnded(static_cast<DWORD>(lParam));
        return 0;
    case WM_COMMAND:
        if (onCommand(wParam, LOWORD(lParam), HIWORD(lParam)))
            return 0;
        return DefWindowProc(hwnd, message, wParam, lParam);
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

LRESULT MainWindow::onSize(WPARAM kind, LPARAM lParam)
{
    HWND hwnd = windowHandle();
    if (kind == SIZE_RESTORED) {
        layoutWindow(SW_SHOWNA, HIWORD(lParam));
        if (keepOnTop)
            SetWindowPos(hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        return 0;
    }
    // An icon is not kept above other windows.
    if (kind == SIZE_MINIMIZED && keepOnTop)
        SetWindowPos(hwnd, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    return DefWindowProc(hwnd, WM_SIZE, kind, lParam);
}

void MainWindow::onGetMinMaxInfo(MINMAXINFO* info) const
{
    if (!info)
        return;
    // The width is fixed: the user can change only the height, and never
    // below what the window needs without the tape list.
    int width = dialogUnitsToPixels(ClientWidthUnits, 4) + 2 * GetSystemMetrics(SM_CXFRAME);
    info->ptMinTrackSize.x = width;
    info->ptMaxTrackSize.x = width;
    info->ptMinTrackSize.y = minimumHeight;
}

void MainWindow::onClose()
{
    if (tape.canExit())
        DestroyWindow(windowHandle());
}
