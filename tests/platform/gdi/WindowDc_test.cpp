// Device contexts of windows: palette colours and class brushes.
#include "gdi/DeviceContexts.h"
#include "headless/ImageCanvas.h"
#include "platform/Api.h"
#include "support/LayerTest.h"

namespace {

class WindowDcTest : public LayerTest {
protected:
    void TearDown() override
    {
        // The context goes while the layer is still up. The canvas it was given is a member of the
        // fixture and so outlives it.
        platform::destroyDeviceContext(hdc);
        LayerTest::TearDown();
    }
    headless::ImageCanvas canvas { 40, 40 };
    HDC hdc = 0;
};

TEST_F(WindowDcTest, AWindowsContextStartsInThePalettesColours)
{
    hdc = platform::createDeviceContext(&canvas, POINT {}, RECT { 0, 0, 40, 40 }, 1);
    EXPECT_EQ(GetTextColor(hdc), GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(GetBkColor(hdc), GetSysColor(COLOR_WINDOW));
}

TEST_F(WindowDcTest, AClassBrushValuePaintsItsSystemColour)
{
    hdc = platform::createDeviceContext(&canvas, POINT {}, RECT { 0, 0, 40, 40 }, 0);
    const RECT rect { 0, 0, 10, 10 };
    // Win32 lets a system colour index plus one stand for a brush; the one added keeps index 0
    // apart from a null handle.
    ASSERT_NE(FillRect(hdc, &rect, static_cast<HBRUSH>(COLOR_HIGHLIGHT + 1)), 0);
    EXPECT_EQ(canvas.pixel(5, 5), headless::ImageCanvas::argbFromColor(GetSysColor(COLOR_HIGHLIGHT)));
    COLORREF color = 0;
    EXPECT_TRUE(platform::brushColor(static_cast<HBRUSH>(COLOR_BTNFACE + 1), &color));
    EXPECT_EQ(color, GetSysColor(COLOR_BTNFACE));
    // A null brush paints nothing, so there is no colour to report and the call returns false.
    EXPECT_FALSE(platform::brushColor(static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)), &color));
}

TEST_F(WindowDcTest, ScreenCapabilitiesComeFromTheBackend)
{
    hdc = platform::createDeviceContext(&canvas, POINT {}, RECT { 0, 0, 40, 40 }, 1);
    // The canvas is 40 by 40, so these figures cannot come from the surface the context draws on.
    EXPECT_EQ(GetDeviceCaps(hdc, HORZRES), 1024);
    EXPECT_EQ(GetDeviceCaps(hdc, VERTRES), 768);
    EXPECT_EQ(GetDeviceCaps(hdc, LOGPIXELSY), 96);
}

}  // namespace
