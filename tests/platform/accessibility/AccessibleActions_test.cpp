// What a screen reader asks the layer to do arrives as posted messages and
// is carried out by the program's own loop.
#include "AccessibilityFixture.h"

#include "accessibility/AccessibleActions.h"
#include "menus/WindowMenus.h"
#include "platform/Api.h"

#include <algorithm>
#include <string>

namespace {

TEST_F(AccessibilityTest, PressingAButtonClicksItThroughTheQueue)
{
    HWND button = create("Button", "7", BS_PUSHBUTTON, RECT { 0, 0, 20, 20 }, 55);
    ASSERT_TRUE(platform::pressAccessible(button));
    EXPECT_TRUE(commands.empty());  // nothing runs inside the bridge's call
    pump();
    ASSERT_EQ(commands.size(), 1u);
    // The parent sees the press as it sees a mouse click: the button's id with BN_CLICKED.
    EXPECT_EQ(commands[0], (std::pair<WPARAM, WORD> { 55, BN_CLICKED }));
}

TEST_F(AccessibilityTest, PressingTogglesACheckBox)
{
    // An automatic check box changes its own state when clicked, so the parent need not do
    // anything for the check to appear.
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
    // The queue was pumped first, so this shows that a refused press posted nothing, not merely
    // that nothing has run yet.
    EXPECT_TRUE(commands.empty());
}

TEST_F(AccessibilityTest, SelectingAListItemSelectsItAndTellsTheParent)
{
    HWND list = create("ListBox", "", LBS_EXTENDEDSEL | LBS_NOTIFY, RECT { 0, 0, 200, 100 }, 9);
    for (const char* text : { "a", "b", "c" })
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    // Items count from 0, so 2 is "c". The last argument tells whether to select or to deselect.
    ASSERT_TRUE(platform::selectAccessibleItem(list, 2, true));
    pump();
    EXPECT_TRUE(SendMessage(list, LB_GETSEL, 2, 0));
    EXPECT_FALSE(SendMessage(list, LB_GETSEL, 0, 0));
    // The caret has to move with the selection, so that the keyboard goes on from the item the
    // screen reader chose.
    EXPECT_EQ(SendMessage(list, LB_GETCARETINDEX, 0, 0), 2);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0], (std::pair<WPARAM, WORD> { 9, LBN_SELCHANGE }));

    // Deselecting names the item as well, since a list with extended selection can have several
    // selected.
    ASSERT_TRUE(platform::selectAccessibleItem(list, 2, false));
    pump();
    EXPECT_FALSE(SendMessage(list, LB_GETSEL, 2, 0));
}

TEST_F(AccessibilityTest, ASingleSelectionListMovesItsSelection)
{
    // Without a multiple-selection style the list has one current item, which is read with
    // LB_GETCURSEL instead of LB_GETSEL.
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
    // With one item in the list only index 0 is valid: 1 lies just past the end and -1 just before
    // the start.
    EXPECT_FALSE(platform::selectAccessibleItem(list, 1, true));
    EXPECT_FALSE(platform::selectAccessibleItem(list, -1, true));
    HWND button = create("Button", "7", BS_PUSHBUTTON, RECT { 0, 0, 20, 20 }, 1);
    // Index 0 would be fine for a list; here the window itself is of the wrong kind.
    EXPECT_FALSE(platform::selectAccessibleItem(button, 0, true));
}

TEST_F(AccessibilityTest, ChoosingAMenuCommandPostsItToTheWindow)
{
    // An item is named by its menu and its position there, not by its command id: position 0 of
    // the File menu is 101, and position 1 of the bar is Help, 110.
    ASSERT_TRUE(platform::chooseAccessibleMenuItem(top, fileMenu, 0));
    ASSERT_TRUE(platform::chooseAccessibleMenuItem(top, bar, 1));
    pump();
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].first, 101u);
    EXPECT_EQ(commands[1].first, 110u);
}

TEST_F(AccessibilityTest, AGrayedSeparatorOrForeignMenuItemRefuses)
{
    // This menu does not hang below the window's bar, so its item must not reach the window
    // although it is enabled and has a command.
    HMENU foreign = CreatePopupMenu();
    AppendMenu(foreign, MF_STRING, 200, "Elsewhere");
    EXPECT_FALSE(platform::chooseAccessibleMenuItem(top, fileMenu, 1));  // grayed
    EXPECT_FALSE(platform::chooseAccessibleMenuItem(top, fileMenu, 2));  // separator
    // The File menu has four entries, so position 9 does not exist.
    EXPECT_FALSE(platform::chooseAccessibleMenuItem(top, fileMenu, 9));
    EXPECT_FALSE(platform::chooseAccessibleMenuItem(top, foreign, 0));
    pump();
    EXPECT_TRUE(commands.empty());
    // No window owns this menu, so the test has to destroy it itself.
    DestroyMenu(foreign);
}

TEST_F(AccessibilityTest, ChoosingABarPopUpOpensItsMenu)
{
    listen();
    ASSERT_TRUE(platform::chooseAccessibleMenuItem(top, bar, 0));
    // The open menu runs a loop of its own inside pump() and would wait there for input. The keys
    // are therefore queued beforehand: one Escape closes the pop-up, the other leaves the menu
    // bar.
    PostMessage(top, WM_KEYDOWN, VK_ESCAPE, 0);
    PostMessage(top, WM_KEYDOWN, VK_ESCAPE, 0);
    pump();
    const auto popups = recorder.of(platform::AccessibleEvent::PopupOpened);
    ASSERT_EQ(popups.size(), 1u);
    // The description was taken when the event came; by now the pop-up is closed and could not be
    // asked.
    EXPECT_EQ(popups[0].described.menu, fileMenu);
}

TEST_F(AccessibilityTest, ChoosingACommandWhileAMenuIsOpenClosesTheMenuFirst)
{
    listen();
    // Opens the File menu by its mnemonic, as Alt+F does; the menu loop starts only when pump()
    // takes the message.
    PostMessage(top, WM_SYSCOMMAND, SC_KEYMENU, 'f');
    // Posted from inside the loop, as a screen reader's request arrives while the menu shows.
    struct Chooser final : platform::AccessibleListener {
        HWND top;
        HMENU menu;
        bool done = false;
        void accessibleEvent(const platform::AccessibleEventRecord& record) override
        {
            // The flag lets only the first pop-up trigger the choice, so exactly one command can
            // be expected below.
            if (record.event == platform::AccessibleEvent::PopupOpened && !done) {
                done = true;
                platform::chooseAccessibleMenuItem(top, menu, 3);
            }
        }
    } chooser;
    chooser.top = top;
    chooser.menu = fileMenu;
    chooser.listening = true;
    // Replaces the recorder that listen() put in, as there is one listener at a time.
    platform::accessibleListener() = &chooser;
    pump();
    // No Escape was queued, so pump() can return only if the choice itself closed the menu.
    EXPECT_FALSE(platform::menuLoopActive());
    ASSERT_EQ(commands.size(), 1u);
    // Position 3 of the File menu is Keep on Top, 103.
    EXPECT_EQ(commands[0].first, 103u);
}

// --- Editing a field's text ---------------------------------------------------------

std::string textOf(HWND hwnd)
{
    // Holds at most 255 bytes of text and the closing zero, enough for the short texts used here.
    char text[256] = {};
    GetWindowText(hwnd, text, static_cast<int>(sizeof text));
    return text;
}

TEST_F(AccessibilityTest, EditingATextFieldTypesIntoTheRangeThroughTheQueue)
{
    // The range runs from start up to but not including end. In "/home/a/Nubrik", 14 characters
    // long, 8 to 14 is "Nubrik" and 7 to 14 takes the slash before it too. Equal ends insert
    // without deleting, and ends in the wrong order mean the same range as in the right one.
    struct Case {
        std::size_t start, end;
        std::u16string text;
        const char* after;
    };
    const Case cases[] = {
        { 8, 14, u"Tools", "/home/a/Tools" },                   // replaced
        { 0, 14, u"/opt/\u20ac \U0001D11E", "/opt/\u20ac \U0001D11E" },  // beyond the BMP: a surrogate pair
        { 7, 14, u"", "/home/a" },                              // deleted
        { 14, 14, u"/x", "/home/a/Nubrik/x" },                  // inserted at the end
        { 14, 8, u"N", "/home/a/N" },                           // a range given backwards
    };
    for (const Case& c : cases) {
        // Each case gets a new field, so that no edit builds on the one before.
        HWND edit = create("Edit", "/home/a/Nubrik", ES_AUTOHSCROLL, RECT { 0, 0, 200, 20 }, 7);
        // Drops what the parent heard while the field was made, so an EN_CHANGE found below comes
        // from the edit.
        commands.clear();
        ASSERT_TRUE(platform::editAccessibleText(edit, c.start, c.end, c.text)) << c.after;
        EXPECT_EQ(textOf(edit), "/home/a/Nubrik") << "nothing runs inside the bridge's call";
        pump();
        EXPECT_EQ(textOf(edit), c.after);
        // The dialog hears of the change as it does of typing.
        EXPECT_NE(std::find(commands.begin(), commands.end(), std::pair<WPARAM, WORD> { 7, EN_CHANGE }), commands.end())
            << c.after;
        // The next case makes a field with the same id.
        DestroyWindow(edit);
    }
}

TEST_F(AccessibilityTest, WhatCannotBeEditedRefuses)
{
    HWND readOnly = create("Edit", "fixed", ES_READONLY, RECT { 0, 0, 100, 20 }, 1);
    HWND disabled = create("Edit", "off", WS_DISABLED, RECT { 0, 30, 100, 50 }, 2);
    HWND label = create("Static", "From:", SS_LEFT, RECT { 0, 60, 50, 80 }, 3);
    HWND edit = create("Edit", "", 0, RECT { 0, 90, 100, 110 }, 4);
    for (HWND refusing : { readOnly, disabled, label, HWND(0) })
        EXPECT_FALSE(platform::editAccessibleText(refusing, 0, 0, u"x"));
    // This field can be edited, so only the length is refused: 0x10000 is 65536 units, one more
    // than a 16-bit count can hold.
    EXPECT_FALSE(platform::editAccessibleText(edit, 0, 0, std::u16string(0x10000, u'x')));
    pump();
    // Read after pumping, so an edit that was queued in spite of the refusal would show here.
    EXPECT_EQ(textOf(readOnly), "fixed");
    EXPECT_EQ(textOf(disabled), "off");
    EXPECT_EQ(textOf(edit), "");
}

}  // namespace
