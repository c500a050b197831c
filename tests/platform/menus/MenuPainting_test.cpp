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

// Every way into a pop-up by the keyboard shows its title highlighted on
// the screen, and Alt alone shows the bar's first title as the cue that the
// keyboard is in the menu bar.
TEST_F(MenuPainting, TheOpenTitleIsHighlightedOnTheScreenHoweverTheMenuWasEntered)
{
    struct Case {
        const char* name;
        std::vector<std::pair<UINT, WPARAM>> posted;
        bool expectPopup;
    };
    const Case cases[] = {
        { "Alt+F", { { WM_SYSCHAR, 'f' } }, true },
        { "F10 then Down", { { WM_SYSKEYDOWN, VK_F10 }, { WM_SYSKEYUP, VK_F10 }, { WM_KEYDOWN, VK_DOWN } }, true },
        { "Alt then Down", { { WM_SYSKEYDOWN, VK_MENU }, { WM_SYSKEYUP, VK_MENU }, { WM_KEYDOWN, VK_DOWN } }, true },
        { "Alt alone", { { WM_SYSKEYDOWN, VK_MENU }, { WM_SYSKEYUP, VK_MENU } }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool looked = false;
        headless::setIdleHandler([&]() {
            if (!platform::menuLoopActive() || looked)
                return false;
            const bool popupOpen = FindWindow(platform::MENU_POPUP_CLASS, nullptr) != 0;
            if (popupOpen != c.expectPopup)
                return false;
            looked = true;
            EXPECT_EQ(headless::shownWindow(window).at(2, 2), pixelOf(COLOR_HIGHLIGHT)) << "File on the screen";
            platform::cancelMenuLoop();
            return true;
        });
        for (const auto& [message, key] : c.posted)
            PostMessage(window, message, key, message == WM_SYSCHAR ? 0x20000000 : 0);
        headless::pumpMessages();
        EXPECT_TRUE(looked);
        headless::setIdleHandler(nullptr);
        EXPECT_EQ(headless::shownWindow(window).at(2, 2), pixelOf(COLOR_MENU)) << "and plain again after";
    }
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
