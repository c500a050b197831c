/*
 * Reports the backend's screens, returning their full number even when fewer are copied.
 */
#include "platform/Window.h"

#include "layer/Backend.h"

#include <algorithm>

int GetScreenRects(RECT* rects, int count)
{
    if (!platform::hasBackend())
        return 0;
    const std::vector<RECT> screens = platform::backend().screenRects();
    // Null rects or a negative count copies nothing.
    const int copied = rects ? std::clamp(count, 0, static_cast<int>(screens.size())) : 0;
    std::copy_n(screens.begin(), copied, rects);
    return static_cast<int>(screens.size());
}
