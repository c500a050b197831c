// What the menu bar and an open pop-up look like, read from the pixels.
#include "TestMenu.h"
#include "menus/WindowMenus.h"
#include "support/LayerTest.h"

namespace {

std::uint32_t pixelOf(int colorIndex)
{
    COLORREF c = GetSysColor(colorIndex);
    return 0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

class MenuPainting : public LayerTest {
protected:
    void SetUp() override
    {
        LayerTest::SetUp();
        addTestMenu();
        WNDCLASS wc;
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = "MenuPaintingWindow";
        wc.lpszMenuName = "TEST_MENU";
        wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
        RegisterClass(&wc);
        window = CreateWindow("MenuPaintingWindow", "Paint", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 360, 200, 0, 0, 0,
                              nullptr);
        SetActiveWindow(window);
    }

    // Opens the File menu by posted keys and hands the open state to look.
    void withFileMenuOpen(std::function<void(HWND popup)> look)
    {
        bool looked = false;
        headless::setIdleHandler([&]() {
            if (!platform::menuLoopActive() || looked)
                return false;
            looked = true;
            look(FindWindow(platform::MENU_POPUP_CLASS, nullptr));
            platform::cancelMenuLoop();
            return true;
        });
        PostMessage(window, WM_SYSCOMMAND, SC_KEYMENU, 0);
        PostMessage(window, WM_CHAR, 'f', 0);
        headless::pumpMessages();
        EXPECT_TRUE(looked);
    }

    HWND window = 0;
};

TEST_F(MenuPainting, TheBarShowsTheOpenItemHighlighted)
{
    int barHeight = GetSystemMetrics(SM_CYMENU);
    headless::Image closed = headless::paintWindow(window);
    ASSERT_GE(closed.height, barHeight);
    EXPECT_EQ(closed.at(2, 2), pixelOf(COLOR_MENU));
    withFileMenuOpen([&](HWND) {
        headless::Image open = headless::paintWindow(window);
        EXPECT_EQ(open.at(2, 2), pixelOf(COLOR_HIGHLIGHT));           // File
        EXPECT_EQ(open.at(open.width / 2, 2), pixelOf(COLOR_MENU));   // between Configure and Help
    });
    EXPECT_EQ(headless::paintWindow(window).at(2, 2), pixelOf(COLOR_MENU));
}

TEST_F(MenuPainting, ThePopupShowsSelectionCheckMarkAndSeparator)
{
    CheckMenuItem(GetMenu(window), 12, MF_BYCOMMAND | MF_CHECKED);
    withFileMenuOpen([&](HWND popup) {
        ASSERT_NE(popup, 0);
        headless::Image image = headless::paintWindow(popup);
        int row = GetSystemMetrics(SM_CYMENU);
        int firstRowMiddle = 3 + row / 2;
        // New, the first item, is selected; Open below it carries the check.
        EXPECT_EQ(image.at(image.width - 5, firstRowMiddle), pixelOf(COLOR_HIGHLIGHT));
        int checkInk = 0;
        for (int y = 3 + row; y < 3 + 2 * row; ++y)
            for (int x = 3; x < 3 + row; ++x)
                checkInk += image.at(x, y) == pixelOf(COLOR_MENUTEXT);
        EXPECT_GT(checkInk, 6);
        // The separator is a line across the third row.
        int separatorTop = 3 + 2 * row;
        int lineRows = 0;
        for (int y = separatorTop; y < separatorTop + 8; ++y)
            lineRows += image.at(image.width / 2, y) == pixelOf(COLOR_BTNSHADOW);
        EXPECT_EQ(lineRows, 1);
    });
}

}  // namespace
