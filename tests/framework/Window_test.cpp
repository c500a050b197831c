/*
 * Checks the tie between a Window object and its handle from creation to destruction, and the
 * conversion of dialog units to pixels. RecordingWindow registers its class when first asked for
 * the name and notes what reaches its handler, which must be nothing until create has returned.
 * NoClassWindow has no class name and so leads create into its failure path.
 */
#include "framework/Framework.h"
#include "framework/Window.h"
#include "support/LayerTest.h"

#include <vector>

namespace {

// A window object that records what reaches its handler.
class RecordingWindow : public Window {
public:
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        handled.push_back(message);
        return DefWindowProc(windowHandle(), message, wParam, lParam);
    }
    LPCSTR className() override
    {
        static bool registered = false;
        // The flag lasts for the whole run, so the class itself is looked up too: if it has been
        // unregistered since, the flag alone would wrongly skip the registration.
        if (!registered || !GetClassInfo(moduleInstance(), "RecordingWindow", nullptr)) {
            WNDCLASS wc;
            // Messages reach handleMessage only through this procedure, so a class with another
            // one would leave the object deaf.
            wc.lpfnWndProc = &Window::MSW_Win_Dispatch;
            wc.hInstance = moduleInstance();
            wc.lpszClassName = "RecordingWindow";
            RegisterClass(&wc);
            registered = true;
        }
        return "RecordingWindow";
    }
    std::vector<UINT> handled;
};

class NoClassWindow : public Window {
public:
    LRESULT handleMessage(UINT, WPARAM, LPARAM) override { return 0; }
    LPCSTR className() override { return nullptr; }
};

class FrameworkWindowTest : public LayerTest {
protected:
    void SetUp() override
    {
        LayerTest::SetUp();
        initFramework(1, 0);
    }
};

TEST_F(FrameworkWindowTest, MessagesDuringCreationGetTheDefaultProcessingNotTheHandler)
{
    RecordingWindow window;
    HWND hwnd = window.create("Recording", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, 0, 0);
    ASSERT_NE(hwnd, 0);
    EXPECT_EQ(window.windowHandle(), hwnd);
    EXPECT_TRUE(window.handled.empty());
    EXPECT_EQ(findWindowObject(hwnd), &window);
    SendMessage(hwnd, WM_USER, 0, 0);
    ASSERT_EQ(window.handled.size(), 1u);
    EXPECT_EQ(window.handled[0], WM_USER);
}

TEST_F(FrameworkWindowTest, DestroyUnbindsAndTwiceIsHarmless)
{
    RecordingWindow window;
    HWND hwnd = window.create("Recording", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, 0, 0);
    window.destroy();
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(window.windowHandle(), 0);
    window.destroy();
    // The old handle value is looked up again to show that the object is gone from the lookup as
    // well.
    EXPECT_EQ(findWindowObject(hwnd), nullptr);
}

TEST_F(FrameworkWindowTest, WindowDestroyedBehindTheObjectsBackLetsGoOfItsHandle)
{
    RecordingWindow window;
    HWND hwnd = window.create("Recording", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, 0, 0);
    // Goes past the object, which has to learn of the end from the window's own messages and clear
    // its handle. The destroy call below then has nothing left to do.
    DestroyWindow(hwnd);
    EXPECT_EQ(window.windowHandle(), 0);
    window.destroy();
}

TEST_F(FrameworkWindowTest, NoClassMeansNoWindowAndTheUserIsTold)
{
    NoClassWindow window;
    headless::answerNextMessageBox(IDOK);
    EXPECT_EQ(window.create("x", WS_OVERLAPPED, 0, 0, 10, 10, 0, 0), 0);
    EXPECT_EQ(window.windowHandle(), 0);
    ASSERT_EQ(headless::messageBoxes().size(), 1u);
    EXPECT_EQ(headless::messageBoxes()[0].text, "Could not create window");
    EXPECT_EQ(headless::messageBoxes()[0].type & MB_ICONMASK, MB_ICONEXCLAMATION);
}

TEST_F(FrameworkWindowTest, DialogUnitsToPixels)
{
    // A divisor of 4 goes with the base width and 8 with the height, and the result is rounded
    // down: 3 units at width 7 give 21 / 4 = 5, and 12 units at height 16 give 192 / 8 = 24.
    struct Case {
        int baseWidth, baseHeight;
        int units, divisor;
        WORD pixels;
    } cases[] = {
        { 8, 16, 0, 4, 0 },    { 8, 16, 0, 8, 0 },    { 7, 16, 1, 4, 1 },  { 7, 16, 3, 4, 5 },
        { 8, 16, 108, 4, 216 }, { 8, 16, 12, 8, 24 }, { 8, 16, 116, 4, 232 },
    };
    for (const Case& c : cases) {
        headless::install(headless::DialogFontCell { c.baseWidth, c.baseHeight });
        // Run again after the new font cell is installed, so that the framework starts with this
        // case's measures.
        initFramework(1, 0);
        EXPECT_EQ(dialogUnitsToPixels(c.units, c.divisor), c.pixels)
            << c.units << " units / " << c.divisor << " at " << c.baseWidth << "x" << c.baseHeight;
    }
    // Replaces the last case's font cell with the default setup.
    headless::install();
}

}  // namespace
