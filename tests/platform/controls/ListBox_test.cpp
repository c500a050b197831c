/*
 * Runs a ListBox control through its messages, the mouse, the keyboard and its painting. A test
 * creates a list in the fixture's parent window, fills it, sends input or messages, and reads the
 * state back with LB_ messages or from what the parent recorded. Input and invalidated areas wait
 * until pump() runs, whereas send() gets its answer directly. Many tests use an owner-drawn list
 * of five rows, each 20 high, and their expected indices and top positions follow from those
 * numbers.
 */
#include "ControlsFixture.h"

#include <algorithm>

namespace {

// The tape's list: owner-drawn items that are entry pointers, extended selection.
constexpr DWORD TapeStyle = WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_MULTIPLESEL | LBS_OWNERDRAWFIXED | LBS_EXTENDEDSEL;
// Without LBS_EXTENDEDSEL a click toggles one item and leaves the others alone.
constexpr DWORD MultipleStyle = WS_VSCROLL | LBS_NOTIFY | LBS_MULTIPLESEL | LBS_OWNERDRAWFIXED;
// With neither multiple-selection style the list has at most one current item, and the lParam of
// LB_ADDSTRING is a string instead of data.
constexpr DWORD StringStyle = WS_VSCROLL | LBS_NOTIFY | LBS_HASSTRINGS;
// Must agree with measuredItemHeight, the parent's answer when the list is created, or
// createList() would not make room for whole rows.
constexpr int ItemHeight = 20;
constexpr int ListId = 7;

class ListBoxTest : public ControlsTest {
protected:
    HWND createList(DWORD style, int visibleItems = 5)
    {
        // Room for whole items inside the border.
        const int border = (style & WS_BORDER) ? 2 * GetSystemMetrics(SM_CYBORDER) : 0;
        list = create("ListBox", nullptr, style, RECT { 10, 10, 210, 10 + visibleItems * ItemHeight + border }, ListId);
        return list;
    }
    // Item i carries 1000 + i as its data, so a test can still tell which item it was after others
    // have moved. The pump gets the painting of the new items done before the test goes on.
    void addItems(int count)
    {
        for (int i = 0; i < count; ++i)
            send(LB_ADDSTRING, 0, static_cast<LPARAM>(1000 + i));
        pump();
    }
    LRESULT send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) { return SendMessage(list, message, wParam, lParam); }
    // The first call gives the size of the buffer, the second fills it and answers how many
    // indices it wrote. LB_ERR as the count is taken as 0.
    std::vector<int> selectedItems()
    {
        std::vector<int> out(static_cast<size_t>(std::max<LRESULT>(0, send(LB_GETSELCOUNT))));
        out.resize(static_cast<size_t>(send(LB_GETSELITEMS, static_cast<WPARAM>(out.size()), reinterpret_cast<LPARAM>(out.data()))));
        return out;
    }
    std::vector<ULONG_PTR> itemData()
    {
        std::vector<ULONG_PTR> out;
        for (LRESULT i = 0; i < send(LB_GETCOUNT); ++i)
            out.push_back(static_cast<ULONG_PTR>(send(LB_GETITEMDATA, static_cast<WPARAM>(i))));
        return out;
    }
    // The rectangle is asked for on each call, so the point follows the list's scrolling. It lies
    // 10 from the left edge, away from the scroll bar.
    POINT pointOnItem(int index)
    {
        RECT rect {};
        send(LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect));
        return POINT { rect.left + 10, (rect.top + rect.bottom) / 2 };
    }
    void clickItem(int index, unsigned modifiers = 0)
    {
        headless::click(list, pointOnItem(index), modifiers);
        pump();
    }
    std::vector<DrawnItem> drawnWith(UINT action) const
    {
        std::vector<DrawnItem> out;
        std::copy_if(drawn.begin(), drawn.end(), std::back_inserter(out), [&](const DrawnItem& d) { return d.action == action; });
        return out;
    }

    HWND list = 0;
};

// --- Items --------------------------------------------------------------------------------

TEST_F(ListBoxTest, AddInsertAndDeleteKeepTheItemsInOrder)
{
    // The index travels in wParam and the data in lParam. The result is what the message must
    // answer: the new index for an insertion, the count left for a deletion, or LB_ERR.
    struct Step {
        UINT message;
        int index;
        ULONG_PTR data;
        LRESULT result;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::vector<ULONG_PTR> items;
    };
    const Case cases[] = {
        { "add appends", { { LB_ADDSTRING, 0, 1, 0 }, { LB_ADDSTRING, 0, 2, 1 } }, { 1, 2 } },
        { "insert at the front", { { LB_ADDSTRING, 0, 1, 0 }, { LB_INSERTSTRING, 0, 2, 0 } }, { 2, 1 } },
        { "insert -1 appends", { { LB_ADDSTRING, 0, 1, 0 }, { LB_INSERTSTRING, -1, 2, 1 } }, { 1, 2 } },
        { "insert past the end fails", { { LB_ADDSTRING, 0, 1, 0 }, { LB_INSERTSTRING, 5, 2, LB_ERR } }, { 1 } },
        { "delete answers the count left",
          { { LB_ADDSTRING, 0, 1, 0 }, { LB_ADDSTRING, 0, 2, 1 }, { LB_ADDSTRING, 0, 3, 2 }, { LB_DELETESTRING, 1, 0, 2 } },
          { 1, 3 } },
        { "delete of a missing item fails", { { LB_ADDSTRING, 0, 1, 0 }, { LB_DELETESTRING, 1, 0, LB_ERR } }, { 1 } },
        { "reset empties", { { LB_ADDSTRING, 0, 1, 0 }, { LB_ADDSTRING, 0, 2, 1 }, { LB_RESETCONTENT, 0, 0, LB_OKAY } }, {} },
    };
    createList(TapeStyle);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one list, so each begins by emptying it.
        send(LB_RESETCONTENT);
        for (const Step& step : c.steps)
            EXPECT_EQ(send(step.message, static_cast<WPARAM>(step.index), static_cast<LPARAM>(step.data)), step.result);
        EXPECT_EQ(itemData(), c.items);
    }
}

TEST_F(ListBoxTest, OwnerDrawnItemsWithoutStringsAreTheirData)
{
    createList(TapeStyle);
    int entries[2] = {};
    send(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(&entries[0]));
    send(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(&entries[1]));
    ULONG_PTR data = 0;
    // For such an item LB_GETTEXT writes the data itself into the buffer, here the address of the
    // second entry, and answers its size rather than a string length. The buffer must therefore
    // have room for a ULONG_PTR.
    EXPECT_EQ(send(LB_GETTEXT, 1, reinterpret_cast<LPARAM>(&data)), static_cast<LRESULT>(sizeof(ULONG_PTR)));
    EXPECT_EQ(data, reinterpret_cast<ULONG_PTR>(&entries[1]));
    EXPECT_EQ(send(LB_GETTEXTLEN, 0), static_cast<LRESULT>(sizeof(ULONG_PTR)));
    EXPECT_EQ(send(LB_GETTEXT, 2, reinterpret_cast<LPARAM>(&data)), LB_ERR);
    EXPECT_EQ(send(LB_SETITEMDATA, 0, 77), LB_OKAY);
    EXPECT_EQ(send(LB_GETITEMDATA, 0), 77);
}

TEST_F(ListBoxTest, DeletingOwnerDrawnItemsTellsTheOwner)
{
    createList(TapeStyle);
    addItems(3);
    send(LB_DELETESTRING, 1);
    EXPECT_EQ(deleted, (std::vector<int> { 1 }));
    send(LB_RESETCONTENT);
    // Item 1 went first; the reset then reports the two that are left, as items 0 and 1.
    EXPECT_EQ(deleted, (std::vector<int> { 1, 0, 1 }));
}

TEST_F(ListBoxTest, StringsAreKeptCopiedAndSorted)
{
    createList(StringStyle | LBS_SORT);
    for (const char* text : { "pear", "Apple", "fig" })
        send(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    char buffer[32] = {};
    std::vector<std::string> texts;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(send(LB_GETTEXT, i, reinterpret_cast<LPARAM>(buffer)), send(LB_GETTEXTLEN, i));
        texts.push_back(buffer);
    }
    EXPECT_EQ(texts, (std::vector<std::string> { "Apple", "fig", "pear" }));
    EXPECT_EQ(platform::accessibleInfo(list).items.at(2).text, "pear");
}

TEST_F(ListBoxTest, ItemHeightComesFromTheOwnerAtCreation)
{
    // Set before the list exists, since the owner is asked for the height at creation.
    measuredItemHeight = 17;
    createList(TapeStyle);
    addItems(3);
    EXPECT_EQ(send(LB_GETITEMHEIGHT), 17);
    RECT first {}, second {};
    send(LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
    send(LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second));
    EXPECT_EQ(first.bottom - first.top, 17);
    EXPECT_EQ(second.top, first.bottom);
}

// --- Selection by message -------------------------------------------------------------------

TEST_F(ListBoxTest, SelectionMessagesOfAMultipleList)
{
    createList(TapeStyle);
    addItems(12);
    for (int index : { 4, 1, 2 })
        EXPECT_EQ(send(LB_SETSEL, TRUE, index), LB_OKAY);
    EXPECT_EQ(selectedItems(), (std::vector<int> { 1, 2, 4 })) << "ascending whatever the order of selection";
    EXPECT_EQ(send(LB_GETSEL, 2), 1);
    EXPECT_EQ(send(LB_GETSEL, 3), 0);
    EXPECT_EQ(send(LB_GETSEL, 12), LB_ERR);

    int room[2] = {};
    EXPECT_EQ(send(LB_GETSELITEMS, 2, reinterpret_cast<LPARAM>(room)), 2) << "never more than the room given";

    // What the installer's demonstration sends to the calculator's tape.
    send(LB_SETSEL, FALSE, MAKELPARAM(0xFFFF, 0));
    // 0xFFFF in the low word stands for all items, as the full -1 does further down.
    EXPECT_EQ(send(LB_GETSELCOUNT), 0);
    // The first index is in the low word and the last in the high word, both included: 8 and 10
    // select 8, 9 and 10.
    EXPECT_EQ(send(LB_SELITEMRANGE, TRUE, MAKELPARAM(8, 10)), LB_OKAY);
    EXPECT_EQ(selectedItems(), (std::vector<int> { 8, 9, 10 }));
    send(LB_SELITEMRANGE, FALSE, MAKELPARAM(9, 9));
    EXPECT_EQ(selectedItems(), (std::vector<int> { 8, 10 }));
    send(LB_SETSEL, TRUE, -1);
    EXPECT_EQ(send(LB_GETSELCOUNT), 12);
    EXPECT_EQ(send(LB_SETSEL, TRUE, 12), LB_ERR);
}

TEST_F(ListBoxTest, TheSelectionStaysWithItsItemsWhenOthersGo)
{
    createList(TapeStyle);
    addItems(5);
    send(LB_SETSEL, TRUE, 1);
    send(LB_SETSEL, TRUE, 3);
    send(LB_DELETESTRING, 2);
    // Items 1 and 3 were selected. With item 2 gone the second of them is at index 2, and an item
    // put in front moves both up by one. The data 1003 proves that index 3 is the item added as
    // number 3.
    EXPECT_EQ(selectedItems(), (std::vector<int> { 1, 2 }));
    send(LB_INSERTSTRING, 0, 99);
    EXPECT_EQ(selectedItems(), (std::vector<int> { 2, 3 }));
    EXPECT_EQ(send(LB_GETITEMDATA, 3), 1003);
}

TEST_F(ListBoxTest, SelectingOneItemByMessageMakesItTheCaret)
{
    // The tape selects its top line and gives the list the focus: the keys go on from there.
    createList(TapeStyle);
    addItems(6);
    send(LB_SETSEL, FALSE, -1);
    send(LB_SETSEL, TRUE, 3);
    EXPECT_EQ(send(LB_GETCARETINDEX), 3);
    SetFocus(list);
    // Shift+Down extends from the anchor, so a selection of 3 and 4 shows that the message moved
    // the anchor to 3 along with the caret.
    headless::pressKey(VK_DOWN, headless::Shift);
    pump();
    EXPECT_EQ(selectedItems(), (std::vector<int> { 3, 4 }));
}

TEST_F(ListBoxTest, ASingleSelectionListHasOneCurrentItem)
{
    createList(StringStyle);
    for (const char* text : { "a", "b", "c" })
        send(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    EXPECT_EQ(send(LB_GETCURSEL), LB_ERR);
    EXPECT_EQ(send(LB_SETCURSEL, 1), 1);
    EXPECT_EQ(send(LB_SETCURSEL, 2), 2);
    EXPECT_EQ(send(LB_GETCURSEL), 2);
    EXPECT_EQ(send(LB_GETSEL, 1), 0);
    EXPECT_EQ(send(LB_SETSEL, TRUE, 0), LB_ERR) << "LB_SETSEL belongs to multiple-selection lists";
    EXPECT_EQ(send(LB_GETSELCOUNT), LB_ERR);
    // Clearing the current item answers LB_ERR although it works, as the next line shows.
    EXPECT_EQ(send(LB_SETCURSEL, static_cast<WPARAM>(-1)), LB_ERR);
    EXPECT_EQ(send(LB_GETCURSEL), LB_ERR);
}

TEST_F(ListBoxTest, SelectionByMessageSendsNoNotification)
{
    createList(TapeStyle);
    addItems(3);
    clearRecords();
    send(LB_SETSEL, TRUE, 1);
    send(LB_SELITEMRANGE, TRUE, MAKELPARAM(0, 2));
    EXPECT_TRUE(codesFrom(list).empty());
}

// --- Selection by the user ------------------------------------------------------------------

struct ClickStep {
    int index;
    unsigned modifiers;
};

// The clicks of a case run in order on the same list, each building on the selection and the
// anchor that the one before it left.
struct ClickCase {
    const char* what;
    DWORD style;
    std::vector<ClickStep> clicks;
    std::vector<int> selected;
};

TEST_F(ListBoxTest, ClicksSelectAsTheStyleSays)
{
    using headless::Control;
    using headless::Shift;
    // In the Ctrl+Shift case the Ctrl click adds 2 and moves the anchor there; the last click then
    // adds 2 to 4 and keeps item 0.
    const ClickCase cases[] = {
        { "extended: a click selects one", TapeStyle, { { 1, 0 }, { 3, 0 } }, { 3 } },
        { "extended: Shift extends from the anchor", TapeStyle, { { 1, 0 }, { 3, Shift } }, { 1, 2, 3 } },
        { "extended: Shift extends upwards too", TapeStyle, { { 3, 0 }, { 1, Shift } }, { 1, 2, 3 } },
        { "extended: Ctrl adds", TapeStyle, { { 1, 0 }, { 3, Control } }, { 1, 3 } },
        { "extended: Ctrl takes away", TapeStyle, { { 1, 0 }, { 3, Control }, { 1, Control } }, { 3 } },
        { "extended: Ctrl+Shift adds a range", TapeStyle, { { 0, 0 }, { 2, Control }, { 4, Control | Shift } }, { 0, 2, 3, 4 } },
        { "multiple: clicks toggle", MultipleStyle, { { 1, 0 }, { 3, 0 } }, { 1, 3 } },
        { "multiple: a second click deselects", MultipleStyle, { { 1, 0 }, { 1, 0 } }, {} },
    };
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.what);
        createList(c.style);
        addItems(5);
        for (const ClickStep& click : c.clicks)
            clickItem(click.index, click.modifiers);
        EXPECT_EQ(selectedItems(), c.selected);
        DestroyWindow(list);
    }
}

TEST_F(ListBoxTest, DraggingSelectsTheItemsPassed)
{
    createList(TapeStyle);
    addItems(5);
    headless::mouseDown(list, pointOnItem(1));
    // The button stays down from item to item, and after the release the capture must be free
    // again.
    headless::mouseMove(list, pointOnItem(2));
    headless::mouseMove(list, pointOnItem(3));
    headless::mouseUp(list, pointOnItem(3));
    pump();
    EXPECT_EQ(selectedItems(), (std::vector<int> { 1, 2, 3 }));
    EXPECT_EQ(GetCapture(), 0);
}

TEST_F(ListBoxTest, HoldingADragBelowTheListGoesOnScrolling)
{
    createList(TapeStyle, 5);
    addItems(20);
    headless::mouseDown(list, pointOnItem(1));
    RECT client {};
    GetClientRect(list, &client);
    // The pointer rests 10 below the list with the button down. This move may scroll by itself, so
    // the top index is read after it and only the timed steps are counted from there.
    headless::mouseMove(list, POINT { 20, client.bottom + 10 });
    pump();
    const LRESULT firstTop = send(LB_GETTOPINDEX);
    for (int tick = 0; tick < 5; ++tick) {
        headless::advanceClock(100);
        pump();
    }
    EXPECT_EQ(send(LB_GETTOPINDEX), firstTop + 5) << "one item a tick";
    headless::mouseUp(list, POINT { 20, client.bottom + 10 });
    pump();
    const std::vector<int> selected = selectedItems();
    ASSERT_FALSE(selected.empty());
    EXPECT_EQ(selected.front(), 1);
    EXPECT_EQ(selected.back(), send(LB_GETCARETINDEX));
    // With five rows, item 10 is the bottom one when the top index is 6.
    EXPECT_EQ(selected.back(), 10);
    const LRESULT stoppedAt = send(LB_GETTOPINDEX);
    for (int tick = 0; tick < 3; ++tick) {
        headless::advanceClock(100);
        pump();
    }
    EXPECT_EQ(send(LB_GETTOPINDEX), stoppedAt) << "the release stops the scrolling";
}

TEST_F(ListBoxTest, AJitterAfterCtrlClickKeepsTheItemDeselected)
{
    createList(TapeStyle);
    addItems(5);
    clickItem(1);
    clickItem(3, headless::Control);
    POINT point = pointOnItem(3);
    // Ctrl on the selected item 3 takes it out again. The move of 2 stays on the same item and
    // must not select it anew, so only item 1 is left.
    headless::mouseDown(list, point, headless::Control);
    point.x += 2;
    headless::mouseMove(list, point, headless::Control);
    headless::mouseUp(list, point, headless::Control);
    pump();
    EXPECT_EQ(selectedItems(), (std::vector<int> { 1 }));
}

TEST_F(ListBoxTest, UserSelectionNotifiesTheParentAndTakesTheFocus)
{
    createList(TapeStyle);
    addItems(3);
    clearRecords();
    clickItem(1);
    EXPECT_EQ(GetFocus(), list);
    const std::vector<WORD> codes = codesFrom(list);
    EXPECT_NE(std::find(codes.begin(), codes.end(), LBN_SETFOCUS), codes.end());
    EXPECT_NE(std::find(codes.begin(), codes.end(), LBN_SELCHANGE), codes.end());
}

TEST_F(ListBoxTest, DoubleClickTellsTheParentInTheHighWord)
{
    createList(TapeStyle);
    addItems(4);
    clearRecords();
    headless::doubleClick(list, pointOnItem(2));
    pump();
    // The parent also hears of other events of the same gesture, so the double click is looked for
    // among the records instead of expected at a fixed place.
    const auto dblclk = std::find_if(notifications.begin(), notifications.end(), [](const Notification& n) { return n.code == LBN_DBLCLK; });
    ASSERT_NE(dblclk, notifications.end());
    EXPECT_EQ(dblclk->id, ListId);
    EXPECT_EQ(dblclk->control, list);
    EXPECT_EQ(selectedItems(), (std::vector<int> { 2 })) << "the double-clicked line is the one selected";
}

TEST_F(ListBoxTest, WithoutNotifyStyleTheParentHearsNothing)
{
    createList(TapeStyle & ~LBS_NOTIFY);
    addItems(3);
    clearRecords();
    headless::doubleClick(list, pointOnItem(1));
    pump();
    EXPECT_TRUE(codesFrom(list).empty());
}

// Each case begins with item 0 clicked, which sets the first selection, caret and anchor. The
// selection and the caret are checked apart because Ctrl+Down, and Down in a multiple list, move
// the caret alone.
struct KeyCase {
    const char* what;
    DWORD style;
    std::vector<std::pair<unsigned, unsigned>> keys;  // key, modifiers
    std::vector<int> selected;
    int caret;
};

TEST_F(ListBoxTest, KeysMoveTheCaretAndSelect)
{
    using headless::Control;
    using headless::Shift;
    // Page Down goes from 0 to 4, since with five rows a page less one is 4. Shift+Up after two
    // Shift+Down brings the caret from 2 back to 1 and drops item 2, as the range is measured from
    // the anchor at 0.
    const KeyCase cases[] = {
        { "extended: Down selects the next item", TapeStyle, { { VK_DOWN, 0 }, { VK_DOWN, 0 } }, { 2 }, 2 },
        { "extended: Shift+Down extends", TapeStyle, { { VK_DOWN, Shift }, { VK_DOWN, Shift } }, { 0, 1, 2 }, 2 },
        { "extended: Shift+Up shrinks back", TapeStyle, { { VK_DOWN, Shift }, { VK_DOWN, Shift }, { VK_UP, Shift } }, { 0, 1 }, 1 },
        { "extended: Ctrl+Down moves only the caret", TapeStyle, { { VK_DOWN, Control } }, { 0 }, 1 },
        { "extended: End and Home", TapeStyle, { { VK_END, 0 }, { VK_HOME, 0 } }, { 0 }, 0 },
        { "extended: Page Down moves a page less one", TapeStyle, { { VK_NEXT, 0 } }, { 4 }, 4 },
        { "extended: Up at the top stays", TapeStyle, { { VK_UP, 0 } }, { 0 }, 0 },
        { "multiple: Down moves only the caret", MultipleStyle, { { VK_DOWN, 0 }, { VK_DOWN, 0 } }, { 0 }, 2 },
        { "multiple: Space toggles the caret item", MultipleStyle, { { VK_DOWN, 0 }, { VK_SPACE, 0 } }, { 0, 1 }, 1 },
        { "extended: Space toggles too", TapeStyle, { { VK_SPACE, 0 } }, {}, 0 },
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.what);
        createList(c.style);
        addItems(12);
        clickItem(0);
        for (auto [key, modifiers] : c.keys) {
            // Space takes effect through its character, so its text is passed along.
            // charToItemAnswer keeps its -1, which leaves the handling to the list.
            headless::pressKey(key, modifiers, key == VK_SPACE ? U" " : U"");
            pump();
        }
        EXPECT_EQ(selectedItems(), c.selected);
        EXPECT_EQ(send(LB_GETCARETINDEX), c.caret);
        DestroyWindow(list);
    }
}

// --- Typed characters and the parent ---------------------------------------------------------

TEST_F(ListBoxTest, TypedCharactersGoToTheParentFirst)
{
    struct Case {
        const char* what;
        LRESULT answer;
        std::vector<int> selected;
    };
    // The cases start from item 1, selected and with the caret. The default handling of Space
    // toggles it off, while the answer 3 selects item 3 alone.
    const Case cases[] = {
        { "-2: the parent handled it, nothing more happens", -2, { 1 } },
        { "-1: the list does its default (Space toggles)", -1, {} },
        { "an index: the list goes there", 3, { 3 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        createList(TapeStyle);
        addItems(5);
        clickItem(1);
        clearRecords();
        charToItemAnswer = c.answer;
        headless::pressKey(VK_SPACE, 0, U" ");
        pump();
        ASSERT_EQ(charsToItem.size(), 1u);
        EXPECT_EQ(charsToItem[0].character, ' ');
        EXPECT_EQ(charsToItem[0].list, list);
        EXPECT_EQ(charsToItem[0].caret, 1);
        EXPECT_EQ(selectedItems(), c.selected);
        DestroyWindow(list);
    }
}

TEST_F(ListBoxTest, ALetterFindsTheNextStringStartingWithIt)
{
    createList(StringStyle);
    for (const char* text : { "apple", "banana", "avocado", "cherry" })
        send(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    SetFocus(list);
    headless::typeText("a");
    pump();
    EXPECT_EQ(send(LB_GETCURSEL), 0);
    // The search starts behind the current item: from "apple" at 0 it passes "banana" and finds
    // "avocado" at 2.
    headless::typeText("a");
    pump();
    EXPECT_EQ(send(LB_GETCURSEL), 2);
    EXPECT_TRUE(charsToItem.empty()) << "a list with strings keeps its characters";
}

// --- Scrolling ----------------------------------------------------------------------------------

TEST_F(ListBoxTest, TopIndexStaysWithinTheItems)
{
    createList(TapeStyle, 5);
    addItems(20);
    EXPECT_EQ(send(LB_SETTOPINDEX, 7), LB_OKAY);
    EXPECT_EQ(send(LB_GETTOPINDEX), 7);
    // With 20 items and five rows the top index can be 15 at most, so 19 is brought down to that.
    // An index that names no item, such as 20, is an error instead.
    send(LB_SETTOPINDEX, 19);
    EXPECT_EQ(send(LB_GETTOPINDEX), 15) << "the last item stays the bottom one";
    EXPECT_EQ(send(LB_SETTOPINDEX, 20), LB_ERR);
    // 19 items leave 14 as the highest top index, so the list must scroll back by itself.
    send(LB_DELETESTRING, 19);
    EXPECT_EQ(send(LB_GETTOPINDEX), 14);
}

TEST_F(ListBoxTest, ScrollMessagesFromTheProgram)
{
    // The position matters only for the two thumb codes; from is the top index before the message
    // and top the one after it.
    struct Case {
        WPARAM code;
        int position;
        int from;
        int top;
    };
    // A page is the full five rows here, 3 to 8, unlike the Page Down key, which moves by four.
    // Steps past either end stop there: a page up from 3 gives 0, a page down from 14 gives 15.
    const Case cases[] = {
        { SB_TOP, 0, 9, 0 },          { SB_BOTTOM, 0, 0, 15 },   { SB_LINEDOWN, 0, 3, 4 },
        { SB_LINEUP, 0, 3, 2 },       { SB_LINEUP, 0, 0, 0 },    { SB_PAGEDOWN, 0, 3, 8 },
        { SB_PAGEUP, 0, 3, 0 },       { SB_PAGEDOWN, 0, 14, 15 }, { SB_THUMBPOSITION, 7, 0, 7 },
        { SB_THUMBTRACK, 12, 0, 12 }, { SB_ENDSCROLL, 0, 6, 6 },
    };
    createList(TapeStyle, 5);
    addItems(20);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " from " << c.from);
        send(LB_SETTOPINDEX, static_cast<WPARAM>(c.from));
        // The code goes alone in wParam and the thumb position in the low word of lParam.
        send(WM_VSCROLL, c.code, MAKELPARAM(static_cast<WORD>(c.position), 0));
        EXPECT_EQ(send(LB_GETTOPINDEX), c.top);
    }
}

TEST_F(ListBoxTest, TheScrollBarScrollsByClickAndWheel)
{
    createList(TapeStyle, 5);
    addItems(20);
    RECT client {};
    GetClientRect(list, &client);
    // The scroll bar lies within the client area, so a point 4 in from the right edge hits it.
    const int barX = client.right - 4;
    headless::click(list, POINT { barX, client.bottom - 4 });  // the down arrow
    pump();
    EXPECT_EQ(send(LB_GETTOPINDEX), 1);
    headless::click(list, POINT { barX, client.bottom - 30 });  // the track below the thumb
    pump();
    // A click on the track moves by a page of five: 1 to 6.
    EXPECT_EQ(send(LB_GETTOPINDEX), 6);
    headless::click(list, POINT { barX, 3 });  // the up arrow
    pump();
    EXPECT_EQ(send(LB_GETTOPINDEX), 5);
    send(WM_MOUSEWHEEL, static_cast<WPARAM>(-120), 0);
    EXPECT_EQ(send(LB_GETTOPINDEX), 8) << "one notch is three lines";
    EXPECT_TRUE(selectedItems().empty()) << "clicks on the bar select nothing";
}

// The wheel and a touchpad's small steps scroll the list under the pointer
// while the keyboard stays with the window that has it, as the calculator
// keeps it; over a button beside the list nothing scrolls.
TEST_F(ListBoxTest, TheWheelScrollsTheListUnderThePointerWithoutTheFocus)
{
    createList(TapeStyle, 5);
    addItems(20);
    HWND button = create("Button", "Go", BS_PUSHBUTTON | WS_VISIBLE, RECT { 250, 10, 300, 30 }, 77);
    SetFocus(parent);
    RECT client {};
    GetClientRect(list, &client);
    const POINT middle { client.right / 3, client.bottom / 2 };
    headless::wheel(list, middle, -120);
    pump();
    EXPECT_EQ(send(LB_GETTOPINDEX), 3) << "one notch is three lines";
    // Four steps of 10 make 40, a third of a notch of 120, and a notch is three lines. What each
    // step leaves over has to be kept until a line is full.
    for (int step = 0; step < 4; ++step)
        headless::wheel(list, middle, -10);
    pump();
    EXPECT_EQ(send(LB_GETTOPINDEX), 4) << "a touchpad's steps add up to a line";
    // Two notches up would be six lines; from 4 the list stops at 0.
    headless::wheel(list, middle, 240);
    pump();
    EXPECT_EQ(send(LB_GETTOPINDEX), 0);
    EXPECT_EQ(GetFocus(), parent);
    // Turned downwards on purpose: a list that took this notch would move from 0 to 3.
    headless::wheel(button, POINT { 5, 5 }, -120);
    pump();
    EXPECT_EQ(send(LB_GETTOPINDEX), 0);
}

TEST_F(ListBoxTest, DraggingTheThumbScrolls)
{
    createList(TapeStyle, 5);
    addItems(20);
    RECT client {};
    GetClientRect(list, &client);
    const int barX = client.right - 4;
    // The thumb starts just below the up arrow.
    const int arrow = std::min(GetSystemMetrics(SM_CXVSCROLL) > 0 ? GetSystemMetrics(SM_CXVSCROLL) : 16,
                               static_cast<int>(client.bottom) / 3);
    // The top index is 0, so a point 2 below the up arrow is on the thumb. Pulling it to the
    // bottom of the window passes the end of its way, which gives the highest top index, 20 - 5.
    headless::mouseDown(list, POINT { barX, arrow + 2 });
    headless::mouseMove(list, POINT { barX, client.bottom });
    headless::mouseUp(list, POINT { barX, client.bottom });
    pump();
    EXPECT_EQ(send(LB_GETTOPINDEX), 15);
}

TEST_F(ListBoxTest, DeletingTheTapesLinesScrollsBackAndSelectsNothing)
{
    // The tape's own sequence after deleting down to what fits.
    createList(TapeStyle, 5);
    addItems(8);
    // 3 is the highest top index for 8 items in five rows. After four deletions everything fits,
    // so it has to end at 0.
    send(LB_SETTOPINDEX, 3);
    send(LB_SETSEL, TRUE, 6);
    for (int i = 0; i < 4; ++i)
        send(LB_DELETESTRING, 0);
    send(WM_VSCROLL, SB_TOP, 0);
    send(WM_KEYDOWN, VK_UP, 0);
    // Comes last because the Up key selects the item it goes to in an extended list.
    send(LB_SETSEL, FALSE, -1);
    EXPECT_EQ(send(LB_GETTOPINDEX), 0);
    EXPECT_EQ(send(LB_GETSELCOUNT), 0);
}

// --- Owner drawing and redrawing ---------------------------------------------------------------

TEST_F(ListBoxTest, APaintDrawsEveryItemInViewWhole)
{
    createList(TapeStyle, 5);
    addItems(8);
    send(LB_SETTOPINDEX, 2);
    send(LB_SETSEL, TRUE, 3);
    pump();
    // Drops the draws of the setup, so only those caused by InvalidateRect are checked.
    drawn.clear();
    InvalidateRect(list, nullptr, TRUE);
    pump();
    std::vector<int> ids;
    for (const DrawnItem& d : drawn) {
        EXPECT_EQ(d.action, ODA_DRAWENTIRE);
        EXPECT_EQ(d.data, static_cast<ULONG_PTR>(1000 + d.itemID));
        EXPECT_EQ((d.state & ODS_SELECTED) != 0, d.itemID == 3) << d.itemID;
        ids.push_back(d.itemID);
    }
    // Five rows from the top index 2, in ascending order. Items 0, 1 and 7 are out of view, so the
    // owner is not asked to draw them.
    EXPECT_EQ(ids, (std::vector<int> { 2, 3, 4, 5, 6 }));
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn[0].rect.bottom - drawn[0].rect.top, ItemHeight);
}

TEST_F(ListBoxTest, ASelectionChangeDrawsOnlyTheItemsItTouches)
{
    createList(TapeStyle, 5);
    addItems(5);
    drawn.clear();
    send(LB_SETSEL, TRUE, 2);
    // No pump comes before this check: the item is drawn while the message is handled.
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].itemID, 2);
    EXPECT_EQ(drawn[0].action, ODA_SELECT);
    EXPECT_EQ(drawn[0].state & ODS_SELECTED, ODS_SELECTED);
    drawn.clear();
    send(LB_SETSEL, FALSE, 2);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].state & ODS_SELECTED, 0u);
    drawn.clear();
    send(LB_SETSEL, FALSE, 2);
    EXPECT_TRUE(drawn.empty()) << "nothing changed, nothing drawn";
}

TEST_F(ListBoxTest, TheFocusIsDrawnOnTheCaretItem)
{
    createList(TapeStyle, 5);
    addItems(3);
    send(LB_SETCARETINDEX, 1);
    drawn.clear();
    SetFocus(list);
    pump();
    // The caret was put on item 1 beforehand, and that is the item the owner is asked to draw with
    // the focus. Losing the focus sends ODA_FOCUS again, now without ODS_FOCUS, so the owner can
    // remove the mark.
    const std::vector<DrawnItem> focus = drawnWith(ODA_FOCUS);
    ASSERT_FALSE(focus.empty());
    EXPECT_EQ(focus[0].itemID, 1);
    EXPECT_EQ(focus[0].state & ODS_FOCUS, ODS_FOCUS);
    drawn.clear();
    SetFocus(parent);
    pump();
    ASSERT_FALSE(drawnWith(ODA_FOCUS).empty());
    EXPECT_EQ(drawnWith(ODA_FOCUS)[0].state & ODS_FOCUS, 0u);
}

TEST_F(ListBoxTest, AnEmptyListDrawsItsFocusAsItemMinusOne)
{
    createList(TapeStyle, 5);
    drawn.clear();
    SetFocus(list);
    pump();
    const std::vector<DrawnItem> focus = drawnWith(ODA_FOCUS);
    ASSERT_FALSE(focus.empty());
    // There is no item to carry the focus, so the owner gets -1 and must not use it as an index.
    EXPECT_EQ(focus[0].itemID, -1);
    EXPECT_EQ(focus[0].state & ODS_FOCUS, ODS_FOCUS);
}

TEST_F(ListBoxTest, RedrawOffDrawsNothingUntilTurnedOnAgain)
{
    createList(TapeStyle, 5);
    addItems(3);
    drawn.clear();
    // While redrawing is off even an explicit InvalidateRect draws nothing. One item is added and
    // one deleted, so the three draws at the end are the whole list.
    send(WM_SETREDRAW, FALSE);
    send(LB_ADDSTRING, 0, 2000);
    send(LB_DELETESTRING, 0);
    send(LB_SETSEL, TRUE, 1);
    InvalidateRect(list, nullptr, TRUE);
    pump();
    EXPECT_TRUE(drawn.empty());
    send(WM_SETREDRAW, TRUE);
    pump();
    EXPECT_EQ(drawnWith(ODA_DRAWENTIRE).size(), 3u) << "the missed changes are painted once redrawing is on";
}

TEST_F(ListBoxTest, RedrawOnWithoutChangesPaintsNothing)
{
    createList(TapeStyle, 5);
    addItems(3);
    drawn.clear();
    // Turning redrawing on again must repaint only if something changed in the meantime.
    send(WM_SETREDRAW, FALSE);
    send(WM_SETREDRAW, TRUE);
    pump();
    EXPECT_TRUE(drawn.empty());
}

TEST_F(ListBoxTest, TheBackgroundIsTheWindowColourUnderOwnerDrawnItems)
{
    createList(TapeStyle, 5);
    addItems(2);
    const headless::Image image = headless::paintWindow(list);
    ASSERT_GT(image.width, 0);
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    // COLORREF has red in its low byte, the image in bits 16 to 23. Alpha is set to FF on both
    // sides so that it plays no part.
    const std::uint32_t expected = 0xFF000000u | (GetRValue(window) << 16) | (GetGValue(window) << 8) | GetBValue(window);
    EXPECT_EQ(image.at(20, 10) | 0xFF000000u, expected) << "the owner drew nothing, the list erased";
}

TEST_F(ListBoxTest, AccessibleInfoListsItemsAndSelection)
{
    createList(TapeStyle, 5);
    addItems(3);
    send(LB_SETSEL, TRUE, 1);
    const platform::AccessibleInfo info = platform::accessibleInfo(list);
    EXPECT_EQ(info.role, platform::AccessibleRole::List);
    ASSERT_EQ(info.items.size(), 3u);
    EXPECT_TRUE(info.items[1].selected);
    // The test never gives the list the focus: focused marks the caret item, and selecting by
    // message has made that item 1.
    EXPECT_TRUE(info.items[1].focused);
    EXPECT_TRUE(info.states & platform::AccessibleMultiSelectable);
}

}  // namespace
