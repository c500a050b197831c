/*
 * Checks the menu calls on the data alone, without running a menu loop: loading a template,
 * looking items up by position or command, changing check and gray states, building and destroying
 * menus, and attaching one to a window. The fixture loads the shared test menu afresh for each
 * test, so state changes do not carry over. Within a test the order of calls matters, because the
 * setters return the state left by the call before.
 */
#include "TestMenu.h"
#include "support/LayerTest.h"

#include <string>

namespace {

class MenuModel : public LayerTest {
protected:
    void SetUp() override
    {
        LayerTest::SetUp();
        addTestMenu();
        menu = LoadMenu(0, "TEST_MENU");
        ASSERT_NE(menu, 0);
    }
    HMENU menu = 0;
};

// All bits set: the answer when no item matches, when a position is past the end, or when a pop-up
// is asked for its command id.
constexpr UINT noItem = static_cast<UINT>(-1);

// Positions count from zero and include separators, so Edit's nine entries put Paste at 2 and
// Special at 6. The length 16 covers the ampersand and the tab: "&Paste" is 6, the tab 1 and
// "Shift+Ins" 9.
TEST_F(MenuModel, LoadedMenuHasTheTemplatesShape)
{
    EXPECT_EQ(GetMenuItemCount(menu), 4);
    HMENU edit = GetSubMenu(menu, 1);
    ASSERT_NE(edit, 0);
    EXPECT_EQ(GetMenuItemCount(edit), 9);
    EXPECT_EQ(GetMenuItemID(edit, 2), 33u);
    EXPECT_EQ(GetMenuItemID(edit, 6), noItem);  // a pop-up has no command
    EXPECT_EQ(GetMenuItemID(edit, 99), noItem);
    EXPECT_NE(GetSubMenu(edit, 6), 0);
    EXPECT_EQ(GetSubMenu(edit, 2), 0);
    char text[32];
    EXPECT_EQ(GetMenuString(menu, 33, text, sizeof text, MF_BYCOMMAND), 16);
    EXPECT_STREQ(text, "&Paste\tShift+Ins");
    GetMenuString(menu, 0, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "&File");
    // A failed lookup also empties the buffer, which held "&File" until now.
    EXPECT_EQ(GetMenuString(menu, 4242, text, sizeof text, MF_BYCOMMAND), 0);
    EXPECT_STREQ(text, "");
}

TEST_F(MenuModel, CheckByCommandFindsNestedItemsAndReturnsThePreviousState)
{
    // The steps build on one another: 217 goes from unchecked to checked, stays checked, then is
    // unchecked, and each call reports the state before it.
    struct Step {
        UINT id;
        UINT flags;
        UINT previous;
    } steps[] = {
        { 217, MF_CHECKED, MF_UNCHECKED },   // two pop-ups deep
        { 217, MF_CHECKED, MF_CHECKED },
        { 217, MF_UNCHECKED, MF_CHECKED },
        { 365, MF_CHECKED, MF_UNCHECKED },   // Edit > Special
        { 4242, MF_CHECKED, noItem },
    };
    for (const Step& step : steps)
        EXPECT_EQ(CheckMenuItem(menu, step.id, MF_BYCOMMAND | step.flags), step.previous) << step.id;
    EXPECT_EQ(GetMenuState(menu, 365, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
    EXPECT_EQ(GetMenuState(menu, 217, MF_BYCOMMAND) & MF_CHECKED, 0u);
}

TEST_F(MenuModel, EnableByCommandReturnsThePreviousGrayState)
{
    // Item 31 is grayed in the template, so enabling it reports MF_GRAYED, and graying it again
    // reports the MF_ENABLED just set.
    EXPECT_EQ(EnableMenuItem(menu, 31, MF_BYCOMMAND | MF_ENABLED), MF_GRAYED);
    EXPECT_EQ(EnableMenuItem(menu, 31, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(GetMenuState(menu, 31, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
    EXPECT_EQ(EnableMenuItem(menu, 263, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(EnableMenuItem(menu, 4242, MF_BYCOMMAND | MF_GRAYED), noItem);
}

TEST_F(MenuModel, ByPositionWorksOnTheGivenMenuOnly)
{
    HMENU file = GetSubMenu(menu, 0);
    EXPECT_EQ(CheckMenuItem(file, 1, MF_BYPOSITION | MF_CHECKED), MF_UNCHECKED);
    // Position 1 of File is Open, command 12. Reading it back by command through the bar shows
    // that both ways reach the same item.
    EXPECT_EQ(GetMenuState(menu, 12, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
    EXPECT_EQ(CheckMenuItem(file, 9, MF_BYPOSITION | MF_CHECKED), noItem);
    EXPECT_EQ(GetMenuState(file, 2, MF_BYPOSITION) & MF_SEPARATOR, MF_SEPARATOR);
}

TEST_F(MenuModel, PopupStateCarriesItsItemCount)
{
    UINT state = GetMenuState(menu, 2, MF_BYPOSITION);  // Configure
    // For a pop-up the high byte holds the number of its entries: Components, Syntax, a separator
    // and Keep On Top.
    EXPECT_EQ(HIBYTE(state), 4);
    EXPECT_EQ(state & MF_POPUP, MF_POPUP);
    // The mask drops the count in the high byte, so the low byte must hold the pop-up flag and
    // nothing else.
    EXPECT_EQ(GetMenuState(menu, 3, MF_BYPOSITION) & 0xFF, static_cast<UINT>(MF_POPUP));
}

TEST_F(MenuModel, MenusBuiltInCode)
{
    HMENU bar = CreateMenu();
    HMENU popup = CreatePopupMenu();
    EXPECT_TRUE(AppendMenu(popup, MF_STRING, 7, "&Seven"));
    EXPECT_TRUE(AppendMenu(popup, MF_SEPARATOR, 0, nullptr));
    EXPECT_TRUE(AppendMenu(bar, MF_POPUP, popup, "&Numbers"));
    // A menu cannot be its own pop-up, as that would make the tree a cycle.
    EXPECT_FALSE(AppendMenu(bar, MF_POPUP, bar, "&Self"));
    EXPECT_FALSE(AppendMenu(0x1234, MF_STRING, 1, "x"));
    EXPECT_EQ(GetSubMenu(bar, 0), popup);
    EXPECT_EQ(CheckMenuItem(bar, 7, MF_BYCOMMAND | MF_CHECKED), MF_UNCHECKED);
    EXPECT_TRUE(DestroyMenu(bar));
    EXPECT_EQ(GetMenuItemCount(popup), -1);  // destroyed with its bar
    // The handle died with the first call, so a second destroy fails.
    EXPECT_FALSE(DestroyMenu(bar));
}

TEST_F(MenuModel, MissingMenuResource) { EXPECT_EQ(LoadMenu(0, "NO_SUCH_MENU"), 0); }

TEST_F(MenuModel, SetMenuGivesTheWindowABar)
{
    WNDCLASS wc;
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "MenuModelWindow";
    RegisterClass(&wc);
    HWND hwnd = CreateWindow("MenuModelWindow", "m", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, 0, 0, 0, nullptr);
    RECT before;
    GetClientRect(hwnd, &before);
    EXPECT_TRUE(SetMenu(hwnd, menu));
    EXPECT_EQ(GetMenu(hwnd), menu);
    RECT after;
    GetClientRect(hwnd, &after);
    // The bar takes its height from the client area, since the window's outer size stays the same.
    EXPECT_EQ(before.bottom - after.bottom, GetSystemMetrics(SM_CYMENU));
    EXPECT_GT(GetSystemMetrics(SM_CYMENU), 16);
    EXPECT_TRUE(DrawMenuBar(hwnd));
    EXPECT_TRUE(SetMenu(hwnd, 0));
    EXPECT_EQ(GetMenu(hwnd), 0);
    EXPECT_FALSE(SetMenu(hwnd, 0x1234));
}

}  // namespace
