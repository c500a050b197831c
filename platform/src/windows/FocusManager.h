// Focus and activation changes with their messages.
#pragma once

#include "platform/Messages.h"

namespace platform {

HWND changeFocus(HWND hwnd);
// Whether the backend must be told: not when the desktop itself reported the change.
enum class BackendNotice { Tell, AlreadyKnown };
HWND activateWindow(HWND topLevel, WPARAM how, BackendNotice notice);
// The active window is going away or hiding: activate its owner or the next window.
void activateAnotherThan(HWND leaving);

}  // namespace platform
