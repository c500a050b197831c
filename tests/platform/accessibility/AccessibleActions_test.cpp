// What a screen reader asks the layer to do arrives as posted messages and
// is carried out by the program's own loop.
#include "AccessibilityFixture.h"

#include "accessibility/AccessibleActions.h"
#include "menus/WindowMenus.h"
#include "platform/Api.h"

namespace {

TEST_F(AccessibilityTest, PressingAButtonClicksItThroughTheQueue)
{
    HWND button = create("Button", "7", BS_PUSHBUTTON, RECT { 0, 0, 20, 20 }, 55);
    ASSERT_TRUE(platform::pressAccessible(button));
    EXPECT_TRUE(commands.empty());  // nothing runs inside the bridge's call
    pump();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0], (std::pair<WPARAM, WORD> { 55, BN_CLICKED }));
}

TEST_F(AccessibilityTest, PressingTogglesACheckBox)
{
    HWND box = create("Button", "Wrap", BS_AUTOCHECKBOX, RECT { 0, 0, 100, 20 }, 5);
    ASSERT_TRUE(platform::pressAccessible(box));
    pump();
    EXPECT_EQ(SendMessage(box, BM_GETCHECK, 0, 0), BST_CHECKED);
}

TEST_F(AccessibilityTest, WhatCannotBePressedRefuses)
{
    HWND disabled = create("Button", "OK", BS_PUSHBUTTON | WS_DISABLED, RECT { 0, 0, 50, 20 }, 1);
    HWND label = create("Static", "Total", SS_LEFT, RECT { 0, 30, 50, 50 }, 2);
    EXPECT_FALSE(platform::pressAccessible(disabled));
    EXPECT_FALSE(platform::pressAccessible(label));
    EXPECT_FALSE(platform::pressAccessible(0));
    pump();
    EXPECT_TRUE(commands.empty());
}

TEST_F(AccessibilityTest, SelectingAListItemSelectsItAndTellsTheParent)
{
    HWND list = create("ListBox", "", LBS_EXTENDEDSEL | LBS_NOTIFY, RECT { 0, 0, 200, 100 }, 9);
    for (const char* text : { "a", "b", "c" })
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    ASSERT_TRUE(platform::selectAccessibleItem(list, 2, true));
    pump();
    EXPECT_TRUE(SendMessage(list, LB_GETSEL, 2, 0));
    EXPECT_FALSE(SendMessage(list, LB_GETSEL, 0, 0));
    EXPECT_EQ(SendMessage(list, LB_GETCARETINDEX, 0, 0), 2);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0], (std::pair<WPARAM, WORD> { 9, LBN_SELCHANGE }));

    ASSERT_TRUE(platform::selectAccessibleItem(list, 2, false));
    pump();
    EXPECT_FALSE(SendMessage(list, LB_GETSEL, 2, 0));
}

TEST_F(AccessibilityTest, ASingleSelectionListMovesItsSelection)
{
    HWND list = create("ListBox", "", 0, RECT { 0, 0, 200, 100 }, 9);
    for (const char* text : { "a", "b" })
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    ASSERT_TRUE(platform::selectAccessibleItem(list, 1, true));
    pump();
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 1);
    EXPECT_TRUE(commands.empty());  // no LBS_NOTIFY
}

TEST_F(AccessibilityTest, SelectingOutsideTheListRefuses)
{
    HWND list = create("ListBox", "", LBS_EXTENDEDSEL, RECT { 0, 0, 200, 100 }, 9);
    SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("a"));
    EXPECT_FALSE(platform::selectAccessibleItem(list, 1, true));
    EXPECT_FALSE(platform::selectAccessibleItem(list, -1, true));
    HWND button = create("Button", "7", BS_PUSHBUTTON, RECT { 0, 0, 20, 20 }, 1);
    EXPECT_FALSE(platform::selectAccessibleItem(button, 0, true));
}

TEST_F(AccessibilityTest, ChoosingAMenuCommandPostsItToTheWindow)
{
    ASSERT_TRUE(platform::chooseAccessibleMenuItem(top, fileMenu, 0));
    ASSERT_TRUE(platform::chooseAccessibleMenuItem(top, bar, 1));
    pump();
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].first, 101u);
    EXPECT_EQ(commands[1].first, 110u);
}

TEST_F(AccessibilityTest, AGrayedSeparatorOrForeignMenuItemRefuses)
{
    HMENU foreign = CreatePopupMenu();
    AppendMenu(foreign, MF_STRING, 200, "Elsewhere");
    EXPECT_FALSE(platform::chooseAccessibleMenuItem(top, fileMenu, 1));  // grayed
    EXPECT_FALSE(platform::chooseAccessibleMenuItem(top, fileMenu, 2));  // separator
    EXPECT_FALSE(platform::chooseAccessibleMenuItem(top, fileMenu, 9));
    EXPECT_FALSE(platform::chooseAccessibleMenuItem(top, foreign, 0));
    pump();
    EXPECT_TRUE(commands.empty());
    DestroyMenu(foreign);
}

TEST_F(AccessibilityTest, ChoosingABarPopUpOpensItsMenu)
{
    listen();
    ASSERT_TRUE(platform::chooseAccessibleMenuItem(top, bar, 0));
    PostMessage(top, WM_KEYDOWN, VK_ESCAPE, 0);
    PostMessage(top, WM_KEYDOWN, VK_ESCAPE, 0);
    pump();
    const auto popups = recorder.of(platform::AccessibleEvent::PopupOpened);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].described.menu, fileMenu);
}

TEST_F(AccessibilityTest, ChoosingACommandWhileAMenuIsOpenClosesTheMenuFirst)
{
    listen();
    PostMessage(top, WM_SYSCOMMAND, SC_KEYMENU, 'f');
    // Posted from inside the loop, as a screen reader's request arrives while the menu shows.
    struct Chooser final : platform::AccessibleListener {
        HWND top;
        HMENU menu;
        bool done = false;
        void accessibleEvent(const platform::AccessibleEventRecord& record) override
        {
            if (record.event == platform::AccessibleEvent::PopupOpened && !done) {
                done = true;
                platform::chooseAccessibleMenuItem(top, menu, 3);
            }
        }
    } chooser;
    chooser.top = top;
    chooser.menu = fileMenu;
    chooser.listening = true;
    platform::accessibleListener() = &chooser;
    pump();
    EXPECT_FALSE(platform::menuLoopActive());
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].first, 103u);
}

}  // namespace
