// What the other programs of the session see of this program's windows:
// class, title, visibility and parent, told to the session whenever one of
// them changes, so that FindWindow, IsWindow and broadcasts elsewhere see
// the window as it is.
#pragma once

#include "windows/WindowRecord.h"

namespace platform {

void publishWindow(const WindowRecord& w);

}  // namespace platform
