// One top-level window as the headless desktop holds it: an image and the
// state a window manager would keep.
#pragma once

#include <optional>
#include <vector>

#include "layer/Backend.h"
#include "headless/ImageCanvas.h"

namespace headless {

struct HeadlessSurface {
    HeadlessSurface(const platform::SurfaceInfo& surfaceInfo)
        : info(surfaceInfo),
          canvas(std::max(1, surfaceInfo.rect.right - surfaceInfo.rect.left),
                 std::max(1, surfaceInfo.rect.bottom - surfaceInfo.rect.top))
    {
    }

    platform::SurfaceInfo info;
    headless::ImageCanvas canvas;
    platform::SizeHints hints;
    std::vector<int> iconSizes;  // smallest first
    bool visible = false;
    bool topmost = false;
    bool minimized = false;
    // Whether the surface was an icon when it first appeared: a desktop
    // told of the icon only after the show may show a normal window first.
    std::optional<bool> appearedMinimized;
    bool enabled = true;
    // What was painted since the last time the program had its paints shown
    // at once, and what each such showing put on the screen.
    std::vector<RECT> paintedSinceShown;
    std::vector<std::vector<RECT>> shownAtOnce;
};

}  // namespace headless
