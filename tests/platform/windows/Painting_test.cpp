/*
 * Tests which windows get WM_PAINT, in what order and for which rectangle. The fixture's handler
 * answers WM_PAINT with a BeginPaint and EndPaint pair and appends the window and its update
 * rectangle to a list. Tests invalidate areas, pump the messages and compare that list, which
 * SetUp empties after the first paints of the new windows. Two tests use other means: one replaces
 * the handler, and one inspects the pixels of a rendered image.
 */
#include "MessageLog.h"
#include "headless/HeadlessBackend.h"
#include "support/LayerTest.h"

namespace {

class PaintingTest : public LayerTest {
protected:
    void SetUp() override
    {
        LayerTest::SetUp();
        MessageLog::registerClass();
        // The handler is set after registerClass, which resets it, and before the windows exist,
        // so their first paints are answered too. BeginPaint also validates the update area, which
        // keeps the same WM_PAINT from coming again.
        MessageLog::instance().handler = [this](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (message != WM_PAINT)
                return std::nullopt;
            PAINTSTRUCT ps;
            BeginPaint(hwnd, &ps);
            painted.push_back({ hwnd, ps.rcPaint });
            EndPaint(hwnd, &ps);
            return 0;
        };
        window = createTopLevel(0, 0, 200, 100, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        // The child covers x 20 to 60 and y 20 to 50 of the parent's client area; the rectangles
        // in the tests are chosen to hit or miss it.
        child = createChild(window, 1, 20, 20, 40, 30);
        headless::pumpMessages();
        painted.clear();
        MessageLog::instance().clear();
    }
    struct Paint {
        HWND hwnd;
        RECT rect;
    };
    std::vector<Paint> painted;
    HWND window = 0;
    HWND child = 0;
};

TEST_F(PaintingTest, InvalidRectanglesCoalesceIntoOnePaint)
{
    // The update area is the bounding box of both: left 100 and top 10 from the first, right 160
    // and bottom 50 from the second. Both lie right of the child, so one paint is expected.
    RECT a { 100, 10, 110, 20 };
    RECT b { 150, 40, 160, 50 };
    InvalidateRect(window, &a, FALSE);
    InvalidateRect(window, &b, FALSE);
    RECT update;
    ASSERT_TRUE(GetUpdateRect(window, &update, FALSE));
    headless::pumpMessages();
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_EQ(painted[0].rect.left, 100);
    EXPECT_EQ(painted[0].rect.top, 10);
    EXPECT_EQ(painted[0].rect.right, 160);
    EXPECT_EQ(painted[0].rect.bottom, 50);
    EXPECT_FALSE(GetUpdateRect(window, &update, FALSE));
}

TEST_F(PaintingTest, ParentPaintsBeforeTheChildrenItCovers)
{
    // The child is invalidated first on purpose: the parent must still paint first, or it would
    // draw over the finished child.
    InvalidateRect(child, nullptr, TRUE);
    InvalidateRect(window, nullptr, TRUE);
    headless::pumpMessages();
    ASSERT_EQ(painted.size(), 2u);
    EXPECT_EQ(painted[0].hwnd, window);
    EXPECT_EQ(painted[1].hwnd, child);
}

TEST_F(PaintingTest, PaintingTheParentOverAChildRepaintsTheChild)
{
    // The child starts at 20, 20, so the corner 30, 30 of the parent becomes 10, 10 in the child's
    // own coordinates.
    RECT overChild { 30, 30, 40, 40 };
    InvalidateRect(window, &overChild, TRUE);
    headless::pumpMessages();
    ASSERT_EQ(painted.size(), 2u);
    EXPECT_EQ(painted[1].hwnd, child);
    EXPECT_EQ(painted[1].rect.left, 10);
    EXPECT_EQ(painted[1].rect.top, 10);
}

TEST_F(PaintingTest, ValidatedWindowIsNotPainted)
{
    InvalidateRect(window, nullptr, FALSE);
    ValidateRect(window, nullptr);
    headless::pumpMessages();
    EXPECT_TRUE(painted.empty());
}

TEST_F(PaintingTest, RedrawOffSuppressesPaintingUntilOn)
{
    SendMessage(window, WM_SETREDRAW, FALSE, 0);
    InvalidateRect(window, nullptr, FALSE);
    headless::pumpMessages();
    EXPECT_TRUE(painted.empty());
    // Nothing is invalidated again here, so the paint that follows shows that the earlier request
    // was kept while redraw was off.
    SendMessage(window, WM_SETREDRAW, TRUE, 0);
    headless::pumpMessages();
    ASSERT_FALSE(painted.empty());
    EXPECT_EQ(painted[0].hwnd, window);
    EXPECT_EQ(MessageLog::instance().count(window, WM_PAINT), 1);
}

TEST_F(PaintingTest, HiddenWindowsAreNotPainted)
{
    ShowWindow(window, SW_HIDE);
    InvalidateRect(window, nullptr, FALSE);
    InvalidateRect(child, nullptr, FALSE);
    headless::pumpMessages();
    EXPECT_TRUE(painted.empty());
}

TEST_F(PaintingTest, UpdateWindowPaintsAtOnce)
{
    InvalidateRect(window, nullptr, FALSE);
    // There is no pump in this test, so the single entry must have been made during UpdateWindow
    // itself.
    UpdateWindow(window);
    EXPECT_EQ(painted.size(), 1u);
}

TEST_F(PaintingTest, AWindowThatIgnoresPaintIsNotAskedForever)
{
    // This handler answers WM_PAINT without BeginPaint, so nothing in it validates the area. The
    // pump must still come to an end after asking once.
    MessageLog::instance().handler = [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        return message == WM_PAINT ? std::optional<LRESULT>(0) : std::nullopt;
    };
    InvalidateRect(window, nullptr, FALSE);
    headless::pumpMessages();
    EXPECT_EQ(MessageLog::instance().count(window, WM_PAINT), 1);
}

TEST_F(PaintingTest, ClassBrushErasesTheBackground)
{
    headless::Image image = headless::paintWindow(window);
    ASSERT_EQ(image.width, 200);
    ASSERT_EQ(image.height, 100);
    // This local colour hides the fixture's window handle from here on.
    COLORREF window = GetSysColor(COLOR_WINDOW);
    // A COLORREF holds red in its lowest byte, while the image holds blue there under a full alpha
    // byte: RGB(1, 2, 3) becomes 0xFF010203.
    std::uint32_t expected = 0xFF000000u | (GetRValue(window) << 16) | (GetGValue(window) << 8) | GetBValue(window);
    // The point 150, 80 lies outside the child, so it shows the window's own background.
    EXPECT_EQ(image.at(150, 80), expected);
}

TEST_F(PaintingTest, ExposeRepaintsTheWholeWindow)
{
    headless::resizeByUser(window, 210, 110);
    headless::pumpMessages();
    ASSERT_FALSE(painted.empty());
    EXPECT_EQ(painted[0].hwnd, window);
    EXPECT_EQ(painted[0].rect.right, 210);
}

}  // namespace

namespace {

TEST_F(PaintingTest, ExposedPartIsRepaintedInClientCoordinates)
{
    // The test's surface has no menu bar: surface and client coordinates agree.
    platform::InputEvent expose;
    expose.kind = platform::InputEvent::Kind::Expose;
    expose.surface = window;
    // The rectangle misses the child, so just the window paints, and its edges must arrive
    // unshifted.
    expose.rect = RECT { 150, 60, 170, 80 };
    headless::currentBackend()->deliver(expose);
    headless::pumpMessages();
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_EQ(painted[0].rect.left, 150);
    EXPECT_EQ(painted[0].rect.bottom, 80);
}

}  // namespace
