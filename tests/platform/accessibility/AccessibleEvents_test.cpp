// The events the layer raises for assistive technology as its state changes.
#include "AccessibilityFixture.h"

#include "platform/Api.h"

namespace {

using platform::AccessibleEvent;

TEST_F(AccessibilityTest, NothingIsRaisedWhileNobodyListens)
{
    // Setting the slot by hand leaves out what listen() adds. Creating, focusing and renaming a
    // control each raise something once listening is on, so an empty record shows that attaching
    // alone starts nothing.
    platform::accessibleListener() = &recorder;  // attached, but not listening
    HWND button = create("Button", "OK", BS_PUSHBUTTON, RECT { 0, 0, 50, 20 }, 1);
    SetFocus(button);
    SetWindowText(button, "Done");
    EXPECT_TRUE(recorder.events.empty());
}

TEST_F(AccessibilityTest, TheFocusMovingIsRaisedForTheNewFocus)
{
    HWND first = create("Button", "7", BS_PUSHBUTTON, RECT { 0, 0, 20, 20 }, 1);
    HWND second = create("Button", "8", BS_PUSHBUTTON, RECT { 20, 0, 40, 20 }, 2);
    // The focus is put on the first button before listen(), so that this move is not recorded.
    // With the two lines swapped there would be two focus events and the size check would fail.
    SetFocus(first);
    listen();
    SetFocus(second);
    const auto focus = recorder.of(AccessibleEvent::FocusChanged);
    ASSERT_EQ(focus.size(), 1u);
    EXPECT_EQ(focus[0].window, second);
    EXPECT_TRUE(focus[0].described.states & platform::AccessibleFocused);
}

TEST_F(AccessibilityTest, ANewTextIsRaisedWithTheTextAlreadyInPlace)
{
    HWND entry = create("Static", "0.", SS_RIGHT | SS_NOPREFIX, RECT { 0, 0, 100, 20 }, 1);
    HWND edit = create("Edit", "", ES_AUTOHSCROLL, RECT { 0, 30, 100, 50 }, 2);
    listen();
    // The kind of control decides the event: a new text is a NameChanged for the label but a
    // ValueChanged for the edit field, whose text is its content.
    SetWindowText(entry, "12.");
    SetWindowText(edit, "tape");
    SetFocus(edit);
    // Sent, not posted, so the character is handled before the call returns and no message loop
    // has to run.
    SendMessage(edit, WM_CHAR, 's', 0);
    const auto names = recorder.of(AccessibleEvent::NameChanged);
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names[0].window, entry);
    EXPECT_EQ(names[0].described.text, "12.");
    const auto values = recorder.of(AccessibleEvent::ValueChanged);
    // One event comes from SetWindowText and one from the character. Each keeps the description
    // taken when it was raised, so the first still reads "tape" after the text has become "stape".
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[0].described.text, "tape");
    EXPECT_EQ(values[1].described.text, "stape");  // typed at the caret, which a new text puts first
}

TEST_F(AccessibilityTest, ItemsAddedAndRemovedAreRaisedWithTheirIndexAndNumber)
{
    HWND list = create("ListBox", "", LBS_EXTENDEDSEL, RECT { 0, 0, 200, 100 }, 1);
    listen();
    SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("a"));
    SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("b"));
    SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("c"));
    // Deleting index 0 leaves two items, so the reset that follows raises one removal with a count
    // of 2, not one event for each item.
    SendMessage(list, LB_DELETESTRING, 0, 0);
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    SendMessage(list, LB_RESETCONTENT, 0, 0);  // already empty: nothing goes
    const auto added = recorder.of(AccessibleEvent::ItemsAdded);
    ASSERT_EQ(added.size(), 3u);
    // The third string lands at index 2 with a count of 1, and its description already holds all
    // three items: the event follows the insertion.
    EXPECT_EQ(added[2].item, 2);
    EXPECT_EQ(added[2].count, 1);
    EXPECT_EQ(added[2].described.items.size(), 3u);
    const auto removed = recorder.of(AccessibleEvent::ItemsRemoved);
    ASSERT_EQ(removed.size(), 2u);
    EXPECT_EQ(removed[0].item, 0);
    EXPECT_EQ(removed[0].count, 1);
    EXPECT_EQ(removed[1].count, 2);
    // Removals too are raised after the fact, so a listener that reads the list then finds it
    // empty.
    EXPECT_TRUE(removed[1].described.items.empty());
}

TEST_F(AccessibilityTest, ASelectionChangeIsRaisedOnceTheSelectionHolds)
{
    HWND list = create("ListBox", "", LBS_EXTENDEDSEL, RECT { 0, 0, 200, 100 }, 1);
    for (const char* text : { "a", "b" })
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    listen();
    // LB_SETSEL takes the new state in wParam and the item's index in lParam, so this selects "b".
    SendMessage(list, LB_SETSEL, TRUE, 1);
    SendMessage(list, LB_SETSEL, TRUE, 1);  // no change: no event
    const auto changes = recorder.of(AccessibleEvent::SelectionChanged);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_TRUE(changes[0].described.items[1].selected);
}

TEST_F(AccessibilityTest, ACheckChangeIsRaisedAsAStateChange)
{
    HWND box = create("Button", "Wrap", BS_AUTOCHECKBOX, RECT { 0, 0, 100, 20 }, 1);
    listen();
    // BM_SETCHECK sets the mark without a click, so a change made by the program itself must raise
    // the event as well.
    SendMessage(box, BM_SETCHECK, BST_CHECKED, 0);
    const auto changes = recorder.of(AccessibleEvent::StateChanged);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_TRUE(changes[0].described.states & platform::AccessibleChecked);
}

TEST_F(AccessibilityTest, AWindowsLifeIsRaisedFromCreationToDestruction)
{
    listen();
    // WS_VISIBLE makes creation show the window too, which is why WindowShown is expected without
    // a call to ShowWindow.
    HWND other = CreateWindow("AccessibilityTestWindow", "Other", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 100, 100, 0, 0, 0,
                              nullptr);
    ShowWindow(other, SW_HIDE);
    DestroyWindow(other);
    std::vector<AccessibleEvent> life;
    // Events of other windows and focus moves are left out, since they are no part of this
    // window's life. Anything else raised for it stays in the list and would fail the exact
    // comparison.
    for (const RecordedEvent& event : recorder.events)
        if (event.window == other && event.event != AccessibleEvent::FocusChanged)
            life.push_back(event.event);
    EXPECT_EQ(life, (std::vector<AccessibleEvent> { AccessibleEvent::WindowCreated, AccessibleEvent::WindowShown,
                                                     AccessibleEvent::WindowHidden, AccessibleEvent::WindowDestroyed }));
    const auto destroyed = recorder.of(AccessibleEvent::WindowDestroyed);
    ASSERT_FALSE(destroyed.empty());
    // The destruction has to be raised before the window goes, because a handle that is already
    // gone is described with the role Unknown and could not give its title.
    EXPECT_EQ(destroyed[0].described.text, "Other");  // still there while it is told
}

TEST_F(AccessibilityTest, AnOpenedMenuIsRaisedWithItsPopUpAndTheHighlightedItem)
{
    listen();
    // All four messages are queued before pump() because an open menu takes its input from the
    // queue until it closes. The Escapes at the end close it again, so that pump() can return.
    PostMessage(top, WM_SYSCOMMAND, SC_KEYMENU, 'f');
    PostMessage(top, WM_KEYDOWN, VK_DOWN, 0);
    PostMessage(top, WM_KEYDOWN, VK_ESCAPE, 0);
    PostMessage(top, WM_KEYDOWN, VK_ESCAPE, 0);
    pump();
    ASSERT_EQ(recorder.of(AccessibleEvent::MenuOpened).size(), 1u);
    ASSERT_EQ(recorder.of(AccessibleEvent::MenuClosed).size(), 1u);
    const auto popups = recorder.of(AccessibleEvent::PopupOpened);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].described.role, platform::AccessibleRole::PopupMenu);
    EXPECT_EQ(popups[0].described.menu, fileMenu);
    // Down moves the highlight from the first item on; the pop-up tells where it is.
    const auto moves = recorder.of(AccessibleEvent::SelectionChanged);
    ASSERT_FALSE(moves.empty());
    // The highlight is reported for the pop-up's window, not for the program window that received
    // the keys.
    EXPECT_EQ(moves.back().window, popups[0].window);
    EXPECT_GE(moves.back().item, 1);
}

}  // namespace
