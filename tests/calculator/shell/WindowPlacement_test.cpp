// The saved position against the screens there are now: a title bar off
// every screen is brought back whole onto the nearest one; a position on
// any screen that exists stays as it was saved.
#include "ShellTest.h"

#include "common/ModuleState.h"

#include <algorithm>

namespace {

using WindowPlacementTest = ShellTest;

struct PlacementCase {
    const char* what;
    std::vector<RECT> screens;  // empty: the one screen of 1024 x 768
    int left;
    int top;
    int expectedLeft;  // -1: flush with the right edge of the screen it ends on
    int expectedTop;   // -1: the title bar's bottom on the bottom edge
};

TEST_F(WindowPlacementTest, TheWholeTitleBarLiesOnAScreenThatExists)
{
    const RECT primary { 0, 0, 1024, 768 };
    const RECT right { 1024, 0, 2944, 1080 };
    const PlacementCase cases[] = {
        { "on the screen", {}, 100, 120, 100, 120 },
        { "far below", {}, 15, 30000, 15, -1 },
        { "far to the left", {}, -1000, 40, 0, 40 },
        { "above the top", {}, 40, -50, 40, 0 },
        { "past the right edge", {}, 1000, 40, -1, 40 },
        { "on a second screen that is there", { primary, right }, 2000, 500, 2000, 500 },
        { "on a second screen that was unplugged", {}, 2000, 500, -1, 500 },
    };
    // The desktop's frame sits above the window: the strip to drag it by
    // is at least the menu bar's row.
    const int titleHeight =
        std::max(GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION), GetSystemMetrics(SM_CYMENU));
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.what);
        stopCalculator();
        headless::setScreens(c.screens);
        startCalculator("[Nubrik]\nLeft=" + std::to_string(c.left) + "\nTop=" + std::to_string(c.top) + "\n");
        RECT window;
        GetWindowRect(mainWindowHandle, &window);
        const int width = window.right - window.left;
        EXPECT_EQ(window.left, c.expectedLeft == -1 ? 1024 - width : c.expectedLeft);
        EXPECT_EQ(window.top, c.expectedTop == -1 ? 768 - titleHeight : c.expectedTop);
    }
    headless::setScreens({});
}

}  // namespace
