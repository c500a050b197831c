// What the menu subsystem keeps while the layer runs: the menus behind
// their handles, the menu bar of each window, the handles given to
// accelerator tables and the menu loop running now.
#pragma once

#include "menus/MenuModel.h"

#include <map>
#include <string>

namespace platform {

class MenuLoop;

struct AcceleratorHandles {
    std::map<std::string, HACCEL> byName;
    std::map<HACCEL, std::string> names;
    HACCEL next = 0xE800;
};

struct MenuState {
    MenuTable table;
    std::map<HWND, HMENU> windowMenus;
    AcceleratorHandles accelerators;
    MenuLoop* activeLoop = nullptr;   // on the stack of the code that runs it
};

}  // namespace platform
