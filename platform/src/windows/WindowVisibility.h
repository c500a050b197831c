// Showing, hiding, minimising and restoring windows.
#pragma once

#include "windows/WindowGeometry.h"

namespace platform {

enum class Visibility { Shown, Hidden };
enum class Activation { Activate, NoActivate };
// Changes WS_VISIBLE and what depends on it: the surface, painting, focus and activation.
void changeVisibility(WindowRecord& w, Visibility visibility, Activation activation);
void minimizeWindow(HWND hwnd, ChangeOrigin origin);
void restoreWindow(HWND hwnd, ChangeOrigin origin);

}  // namespace platform
