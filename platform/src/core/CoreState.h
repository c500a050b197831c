// The state of the window manager in one place, so that shutdownLayer can
// reset all of it and a test can install the layer again in the same process.
#pragma once

#include "core/ClassRegistry.h"
#include "core/FocusState.h"
#include "core/HandleSpace.h"
#include "core/InputRouter.h"
#include "core/MessageQueue.h"
#include "core/SessionLink.h"
#include "core/TimerList.h"
#include "core/WindowTable.h"

#include <map>

namespace platform {

struct CoreState {
    HandleSpace handles;
    ClassRegistry classes;
    WindowTable windows;
    MessageQueue queue;
    InputRouter input;
    TimerList timers;
    FocusState focus;
    SessionLink* session = nullptr;   // none until a session server is connected
    std::map<HDC, HWND> windowDCs;    // GetDC handles still to be released
};

CoreState& core();
void resetCore();

}  // namespace platform
