/*
 * Picks a window's surface kind by exact, case-sensitive comparison of its class name; names other
 * than the two special classes get Main.
 */
#include "windows/WindowManager.h"

#include "menus/WindowMenus.h"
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

}  // namespace platform
