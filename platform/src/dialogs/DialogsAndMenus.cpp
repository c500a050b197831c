// What the window manager asks of dialogs and menus as a whole: the surface
// kind of their windows, and the clean-up when a window or the layer goes.
#include "menus/AcceleratorTable.h"
#include "dialogs/DialogManager.h"
#include "menus/MenuBar.h"
#include "menus/MenuLoop.h"
#include "platform/Dialog.h"

#include <string_view>

namespace platform {

SurfaceKind surfaceKindForClass(const char* className)
{
    std::string_view name = className ? className : "";
    if (name == DIALOG_CLASS)
        return SurfaceKind::Dialog;
    if (name == MENU_POPUP_CLASS)
        return SurfaceKind::Popup;
    return SurfaceKind::Main;
}

void dialogsAndMenusWindowDestroyed(HWND hwnd)
{
    if (menuLoopWindow() == hwnd)
        cancelMenuLoop();
    forgetDialog(hwnd);
    forgetWindowMenu(hwnd);
}

void shutdownDialogsAndMenus()
{
    cancelMenuLoop();
    forgetAllDialogs();
    forgetAllWindowMenus();
    menuTable().clear();
    forgetAcceleratorHandles();
}

}  // namespace platform
