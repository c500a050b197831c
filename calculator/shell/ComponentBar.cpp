#include "shell/ComponentBar.h"

#include "common/CommandIds.h"
#include "common/ModuleState.h"
#include "framework/Framework.h"

namespace {

constexpr int BarWidth = 108;   // horizontal dialog units
constexpr int LeftMargin = 4;   // horizontal dialog units

}  // namespace

ComponentBar::ComponentBar(const char* key, WORD command)
    : Component(key, command)
{
}

void ComponentBar::destroy()
{
    if (componentWindow == 0)
        return;
    Subwindow::destroy();
    componentWindow = 0;
}

HWND ComponentBar::createBar(LPCSTR templateName, int heightInDialogUnits, int newY)
{
    HWND dialog = Subwindow::create(mainWindowHandle, templateName);
    componentWindow = dialog;
    x = dialogUnitsToPixels(LeftMargin, 4);
    width = dialogUnitsToPixels(BarWidth, 4);
    height = dialogUnitsToPixels(heightInDialogUnits, 8);
    // A bar that could not be created keeps its place in the column and is
    // tried again at the next layout.
    if (dialog == 0) {
        y = newY;
        return 0;
    }
    moveTo(newY);
    ShowWindow(dialog, SW_SHOW);
    return dialog;
}

LRESULT ComponentBar::handleMessage(UINT message, WPARAM wParam, LPARAM)
{
    if (message != WM_COMMAND)
        return 0;
    // A button's id is its key code. The focus goes straight back to the
    // main window, so that typed keys never stop at a bar button.
    LRESULT result = SendMessage(mainWindowHandle, WM_COMMAND, CMD_KEY, MAKELPARAM(wParam, 0));
    SetFocus(mainWindowHandle);
    return result;
}

WORD ComponentBar::flashButton(int controlId)
{
    if (componentWindow == 0)
        return 0;
    HWND button = GetDlgItem(componentWindow, controlId);
    if (button == 0)
        return 0;
    SendMessage(button, BM_SETSTATE, 1, 0);
    SetFocus(button);
    SendMessage(button, BM_SETSTATE, 0, 0);
    SetFocus(mainWindowHandle);
    return 1;
}
