#include "menus/AcceleratorTable.h"

#include "layer/LayerState.h"
#include "menus/MenuLoop.h"
#include "menus/MenuModel.h"
#include "menus/MenuState.h"
#include "resources/ResourceRegistry.h"

#include <map>
#include "menus/WindowMenus.h"

namespace platform {
namespace {

AcceleratorHandles& acceleratorHandles() { return layer().menus->accelerators; }

bool matchesVirtualKey(const AcceleratorEntry& entry, WPARAM key, KeyModifiers held)
{
    return entry.key == key && ((entry.flags & FSHIFT) != 0) == held.shift &&
           ((entry.flags & FCONTROL) != 0) == held.control && ((entry.flags & FALT) != 0) == held.alt;
}

KeyModifiers modifiersOf(const MSG& msg)
{
    KeyModifiers held;
    held.shift = GetKeyState(VK_SHIFT) < 0;
    held.control = GetKeyState(VK_CONTROL) < 0;
    held.alt = msg.message == WM_SYSCHAR || (msg.lParam & KF_ALTDOWN) != 0 || GetKeyState(VK_MENU) < 0;
    return held;
}

// The item of the window's menu that sends the command, if there is one.
MenuItem* menuItemOf(HWND hwnd, WORD command)
{
    HMENU menu = GetMenu(hwnd);
    if (!menu || (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD))
        return nullptr;
    return menuTable().findItem(menu, command, MF_BYCOMMAND).item();
}

// A key that stands for an item of the window's menu does what the menu
// would: the program first hears WM_INITMENU, as when the menu opens, so
// that it can bring the item up to date (the Paste items follow the
// clipboard), and a grayed item then does nothing.
bool menuItemRefuses(HWND hwnd, WORD command)
{
    if (!menuItemOf(hwnd, command))
        return false;
    if (IsWindowEnabled(hwnd) && GetCapture() == 0)
        SendMessage(hwnd, WM_INITMENU, GetMenu(hwnd), 0);
    // The program may have changed its menu meanwhile.
    MenuItem* item = menuItemOf(hwnd, command);
    return item && item->isGrayed();
}

}  // namespace

std::optional<WORD> matchAccelerator(const std::vector<AcceleratorEntry>& table, UINT message, WPARAM key,
                                     KeyModifiers modifiers)
{
    for (const AcceleratorEntry& entry : table) {
        bool virtualKey = (entry.flags & FVIRTKEY) != 0;
        switch (message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            if (virtualKey && matchesVirtualKey(entry, key, modifiers))
                return entry.command;
            break;
        case WM_CHAR:
            if (!virtualKey && !(entry.flags & FALT) && entry.key == key)
                return entry.command;
            break;
        case WM_SYSCHAR:
            if (!virtualKey && (entry.flags & FALT) && entry.key == key)
                return entry.command;
            break;
        default:
            return std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace platform

using namespace platform;

HACCEL LoadAccelerators(HINSTANCE, LPCSTR name)
{
    if (!findAcceleratorResource(name))
        return 0;
    AcceleratorHandles& handles = acceleratorHandles();
    std::string key = resourceKey(name);
    auto found = handles.byName.find(key);
    if (found != handles.byName.end())
        return found->second;
    HACCEL table = handles.next++;
    handles.byName[key] = table;
    handles.names[table] = key;
    return table;
}

int TranslateAccelerator(HWND hwnd, HACCEL table, MSG* msg)
{
    if (!msg || !IsWindow(hwnd) || menuLoopActive())
        return 0;
    auto name = acceleratorHandles().names.find(table);
    if (name == acceleratorHandles().names.end())
        return 0;
    const std::vector<AcceleratorEntry>* entries = findAcceleratorResource(name->second.c_str());
    if (!entries)
        return 0;
    std::optional<WORD> command = matchAccelerator(*entries, msg->message, msg->wParam, modifiersOf(*msg));
    if (!command)
        return 0;
    if (!menuItemRefuses(hwnd, *command))
        SendMessage(hwnd, WM_COMMAND, *command, MAKELPARAM(0, 1));
    return 1;
}
