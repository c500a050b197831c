// Icons registered as resources, drawn through a device context.
#include "gdi/DeviceContexts.h"
#include "headless/ImageCanvas.h"
#include "platform/Api.h"
#include "platform/Resources.h"
#include "support/LayerTest.h"

namespace {

// Registers one icon in two sizes with different colours, so the colour of a drawn pixel tells
// which image was chosen.
class IconTest : public LayerTest {
protected:
    void SetUp() override
    {
        LayerTest::SetUp();
        small.assign(16 * 16, 0xFF0000FFu);   // blue
        large.assign(32 * 32, 0xFFFF0000u);   // red
        large[0] = 0x00000000u;                // one transparent corner
        // The images point into the fixture's vectors, which are filled before this call and live
        // as long as the fixture.
        AddIconResource("TEST_ICON", { IconImage { 16, 16, small.data() }, IconImage { 32, 32, large.data() } });
        hdc = platform::createDeviceContext(&canvas, POINT { 4, 4 }, RECT { 0, 0, 64, 64 }, 0);
    }
    void TearDown() override
    {
        // The context goes first, before the base class cleans up the layer.
        platform::destroyDeviceContext(hdc);
        LayerTest::TearDown();
    }
    std::vector<std::uint32_t> small, large;
    headless::ImageCanvas canvas { 64, 64 };
    HDC hdc = 0;
};

TEST_F(IconTest, DrawIconUsesTheStandardSizeAndKeepsTransparency)
{
    HICON icon = LoadIcon(0, "TEST_ICON");
    ASSERT_NE(icon, 0);
    ASSERT_TRUE(DrawIcon(hdc, 0, 0, icon));
    // The white canvas shows through, because pixel 0 of the large image has an alpha of zero.
    EXPECT_EQ(canvas.pixel(4, 4), headless::ImageCanvas::opaqueWhite);  // the transparent corner
    EXPECT_EQ(canvas.pixel(5, 4), 0xFFFF0000u);
    // A 32 pixel icon drawn from 4 ends at 4 + 32 - 1 = 35, so (36, 36) is untouched.
    EXPECT_EQ(canvas.pixel(35, 35), 0xFFFF0000u);
    EXPECT_EQ(canvas.pixel(36, 36), headless::ImageCanvas::opaqueWhite);
}

TEST_F(IconTest, DrawIconExPicksTheClosestSize)
{
    HICON icon = LoadIcon(0, "TEST_ICON");
    ASSERT_TRUE(DrawIconEx(hdc, 0, 0, icon, 16, 16));
    EXPECT_EQ(canvas.pixel(4, 4), 0xFF0000FFu);
    // Blue up to 4 + 16 - 1 = 19 shows that the small image was used, not the large one scaled
    // down.
    EXPECT_EQ(canvas.pixel(19, 19), 0xFF0000FFu);
    EXPECT_EQ(canvas.pixel(20, 20), headless::ImageCanvas::opaqueWhite);
}

TEST_F(IconTest, ABadIconDrawsNothing)
{
    EXPECT_FALSE(DrawIcon(hdc, 0, 0, 0x4242));
    // Here the icon is good and the context handle is not; either one is enough to refuse the
    // call.
    EXPECT_FALSE(DrawIcon(0x4242, 0, 0, LoadIcon(0, "TEST_ICON")));
}

}  // namespace
