// The program's registered resources: dialog templates, menus, accelerator
// tables and icons, found by name. A name given as MAKEINTRESOURCE(n) is
// registered and found as "#n"; names compare without regard to case, as
// resource names always have (resourceKey gives them in upper case).
#pragma once

#include "platform/Resources.h"

#include <string>
#include <vector>

namespace platform {

std::string resourceKey(LPCSTR name);
const std::vector<AcceleratorEntry>* findAcceleratorResource(LPCSTR name);

}  // namespace platform
