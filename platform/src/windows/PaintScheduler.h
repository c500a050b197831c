// Invalid regions and the order of painting. A window's invalid part is a
// bounding rectangle of its client area; WM_PAINT is made for it when the
// queue has nothing else, parents before their children. When a parent
// paints, the children over the painted part are invalidated too, so they
// paint again on top of it.
#pragma once

#include "windows/MessageFilter.h"
#include "windows/WindowRecord.h"

namespace platform {

enum class Erase { Yes, No };
// rect in client coordinates; null for the whole client area.
void invalidateClient(WindowRecord& w, const RECT* rect, Erase erase);
// The client area and, for a top-level window, the menu bar.
void invalidateWhole(WindowRecord& w);
// A part of the parent's client area that a child uncovered.
void invalidateInParent(const WindowRecord& child, const RECT& rectInParent);
bool needsPaint(const WindowRecord& w);
// The next window needing WM_PAINT that the filter accepts; menu bars
// found invalid on the way are painted at once.
HWND nextWindowToPaint(const MessageFilter& filter);
void paintMenuBarNow(WindowRecord& top);

}  // namespace platform
