/*
 * Checks what Static controls draw, store and report to accessibility on the headless backend. The
 * drawing tests render a window to an image and look for system colours in it, with two helpers
 * that turn a colour into pixel form and find the columns it covers. Where a test changes a
 * control, pump() runs before the next picture so that pending messages are handled first.
 */
#include "ControlsFixture.h"

#include <algorithm>

namespace {

// A COLORREF keeps red in its lowest byte, while the image pixels keep blue there, so the channels
// change places: RGB(255, 0, 0) is 0x0000FF as a COLORREF and becomes 0xFF0000 here.
std::uint32_t rgbOf(COLORREF color) { return (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color); }

// The first and last column where the colour shows; last is -1 when it never does.
std::pair<int, int> columnsWith(const headless::Image& image, std::uint32_t rgb)
{
    // Starting at the width lets std::min accept any real column. Without a match the pair is {
    // width, -1 }, so check last before relying on first.
    int first = image.width;
    int last = -1;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if ((image.at(x, y) & 0xFFFFFF) == rgb) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    return { first, last };
}

class StaticTest : public ControlsTest {
protected:
    HWND label(DWORD style, const char* text, RECT rect = RECT { 10, 10, 170, 30 })
    {
        return create("Static", text, style, rect, 150);
    }
};

TEST_F(StaticTest, TextSitsWhereItsAlignmentSays)
{
    struct Case {
        const char* what;
        DWORD style;
        // On an image 160 pixels wide, centred text must start at column 40 or later and end at
        // 120 or earlier.
        int minFirst;  // in eighths of the width
        int maxLast;
    };
    const Case cases[] = {
        { "left", SS_LEFT, 0, 4 },
        { "centred", SS_CENTER, 2, 6 },
        { "right", SS_RIGHT, 4, 8 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HWND hwnd = label(c.style, "1,234");
        const headless::Image image = headless::paintWindow(hwnd);
        const auto [first, last] = columnsWith(image, rgbOf(GetSysColor(COLOR_WINDOWTEXT)));
        ASSERT_GE(last, 0) << "the text was drawn";
        EXPECT_GE(first, image.width * c.minFirst / 8);
        EXPECT_LE(last, image.width * c.maxLast / 8);
        // The eighths alone would accept text that stops short of the edge. At a width of 160 the
        // last inked column must be 156 or later.
        if (c.style == SS_RIGHT) {
            EXPECT_GE(last, image.width - 4) << "right-aligned text ends at the right edge";
        }
        if (c.style == SS_LEFT) {
            EXPECT_LE(first, 3);
        }
        DestroyWindow(hwnd);
    }
}

TEST_F(StaticTest, SetWindowTextChangesWhatIsShown)
{
    HWND hwnd = label(SS_RIGHT, "0");
    const auto before = columnsWith(headless::paintWindow(hwnd), rgbOf(GetSysColor(COLOR_WINDOWTEXT)));
    SetWindowText(hwnd, "1,234,567");
    EXPECT_EQ(windowText(hwnd), "1,234,567");
    pump();
    const auto after = columnsWith(headless::paintWindow(hwnd), rgbOf(GetSysColor(COLOR_WINDOWTEXT)));
    EXPECT_LT(after.first, before.first) << "the longer number reaches further left";
    EXPECT_EQ(platform::accessibleInfo(hwnd).text, "1,234,567");
    SetWindowText(hwnd, "");
    pump();
    EXPECT_EQ(columnsWith(headless::paintWindow(hwnd), rgbOf(GetSysColor(COLOR_WINDOWTEXT))).second, -1)
        << "the old text is gone";
}

TEST_F(StaticTest, ABlackFrameDrawsItsEdgeAndLeavesTheInside)
{
    HWND frame = label(SS_BLACKFRAME, nullptr, RECT { 10, 10, 60, 34 });
    const headless::Image image = headless::paintWindow(frame);
    const std::uint32_t edge = rgbOf(GetSysColor(COLOR_WINDOWFRAME));
    const std::uint32_t inside = rgbOf(GetSysColor(COLOR_WINDOW));  // the parent's background
    EXPECT_EQ(image.at(0, 0) & 0xFFFFFF, edge);
    EXPECT_EQ(image.at(image.width - 1, image.height / 2) & 0xFFFFFF, edge);
    EXPECT_EQ(image.at(image.width / 2, image.height - 1) & 0xFFFFFF, edge);
    EXPECT_EQ(image.at(image.width / 2, image.height / 2) & 0xFFFFFF, inside);
    EXPECT_EQ(platform::accessibleInfo(frame).role, platform::AccessibleRole::Decoration);
}

TEST_F(StaticTest, AFrameDoesNotPaintOverTheTextInsideIt)
{
    // The entry line: a frame, and a right-aligned text within it.
    HWND frame = label(SS_BLACKFRAME, nullptr, RECT { 10, 10, 170, 40 });
    HWND text = label(SS_RIGHT, "8", RECT { 14, 14, 166, 36 });
    pump();
    // Makes the frame paint again after the text has painted; a frame that filled its inside would
    // wipe out the 8 at this point.
    InvalidateRect(frame, nullptr, TRUE);
    pump();
    const headless::Image image = headless::paintWindow(parent);
    RECT textRect {};
    GetWindowRect(text, &textRect);
    POINT topLeft { textRect.left, textRect.top };
    ScreenToClient(parent, &topLeft);
    int inked = 0;
    // 22 and 152 are the height and width of the text's rectangle (36 - 14 and 166 - 14) and must
    // change along with it. The frame's edge lies outside this area, so it cannot be counted as
    // ink.
    for (int y = topLeft.y; y < topLeft.y + 22; ++y)
        for (int x = topLeft.x; x < topLeft.x + 152; ++x)
            inked += (image.at(x, y) & 0xFFFFFF) == rgbOf(GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_GT(inked, 0);
}

TEST_F(StaticTest, MnemonicsAreNotReadAloud)
{
    HWND hwnd = label(SS_LEFT, "File &Name");
    EXPECT_EQ(platform::accessibleInfo(hwnd).text, "File Name");
    EXPECT_EQ(platform::accessibleInfo(hwnd).role, platform::AccessibleRole::Label);
    // With SS_NOPREFIX the ampersand is ordinary text and must survive, whereas the label above
    // loses it as a mnemonic mark.
    HWND plain = label(SS_LEFT | SS_NOPREFIX, "Fish & Chips", RECT { 10, 40, 170, 60 });
    EXPECT_EQ(platform::accessibleInfo(plain).text, "Fish & Chips");
    EXPECT_EQ(SendMessage(hwnd, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
}

TEST_F(StaticTest, AnIconIsSetAndKept)
{
    HWND icon = label(SS_ICON, nullptr, RECT { 10, 10, 42, 42 });
    HICON application = LoadIcon(0, IDI_APPLICATION);
    // STM_SETICON answers with the icon it replaces, which is 0 for a control created without one.
    EXPECT_EQ(SendMessage(icon, STM_SETICON, application, 0), 0);
    EXPECT_EQ(SendMessage(icon, STM_GETICON, 0, 0), application);
    EXPECT_EQ(platform::accessibleInfo(icon).role, platform::AccessibleRole::Icon);
}

TEST_F(StaticTest, UnknownWindowsHaveNoAccessibleRole)
{
    EXPECT_EQ(platform::accessibleInfo(parent).role, platform::AccessibleRole::Unknown);
}

}  // namespace
