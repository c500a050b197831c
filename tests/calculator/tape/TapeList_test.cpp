/*
 * Checks that the list box on screen and the entries behind it stay in step while lines are added,
 * selected, deleted, hidden and changed in bulk. The item data of each row is the address of its
 * entry, so comparing listItems() with a walk over tape.entries finds rows that are missing, left
 * over or out of order. A tape holds at most 150 entries, and many of the expected numbers follow
 * from that and from the count of visible lines. Walking the entries moves a cursor inside the
 * list, so first() comes before next().
 */
#include "TapeWindowFixture.h"

#include "common/CommandIds.h"
#include "common/ModuleState.h"

namespace {

using TapeListTest = TapeWindowTest;

TEST_F(TapeListTest, TheListBoxSitsInsideTheTapesRectangle)
{
    showList(5);
    int by = GetSystemMetrics(SM_CYBORDER);
    // Dialog base units 8 x 16: 4 horizontal units are 8 pixels, a line 16.
    EXPECT_EQ(tape.x, 8);
    EXPECT_EQ(tape.y, 0);
    EXPECT_EQ(tape.width, 216);
    EXPECT_EQ(tape.height, 5 * 16 + 2 * by);
    RECT window {};
    GetWindowRect(tape.componentWindow, &window);
    POINT topLeft { window.left, window.top };
    // GetWindowRect answers in screen coordinates, while the tape keeps its position relative to
    // the parent window.
    ScreenToClient(GetParent(tape.componentWindow), &topLeft);
    EXPECT_EQ(topLeft.x, tape.x);
    EXPECT_EQ(topLeft.y, tape.y);
    EXPECT_EQ(window.right - window.left, 216);
    EXPECT_EQ(window.bottom - window.top, 5 * 16 + 2 * by);
    // The layout reserves six pixels more than the list box itself takes up.
    EXPECT_EQ(tape.layoutHeight(), 5 * 16 + 2 * by + 6);
}

// A new list box stands where a moved one stands, so its last line is
// whole from the first display on.
TEST_F(TapeListTest, ANewListBoxTakesTheSameRectangleAsAMovedOne)
{
    showList(5);
    auto rectangleOf = [this] {
        RECT window {};
        GetWindowRect(tape.componentWindow, &window);
        return window;
    };
    RECT created = rectangleOf();
    // Moving to the y it already has changes nothing but the way the rectangle is set, so any
    // difference in size comes from create and moveTo computing it differently.
    tape.moveTo(tape.y);
    RECT moved = rectangleOf();
    EXPECT_EQ(created.bottom - created.top, moved.bottom - moved.top);
    EXPECT_EQ(created.right - created.left, moved.right - moved.left);
    EXPECT_EQ(created.bottom - created.top, tape.height);
}

TEST_F(TapeListTest, The151stEntryPushesTheOldestOutOfTapeAndList)
{
    showList(5);
    for (int i = 0; i < 151; ++i)
        append(i, '+');
    EXPECT_EQ(tape.entries.count(), 150);
    // Values 0 to 150 were appended and 0 was dropped, so the tape starts at 1. With five visible
    // lines the top row is 150 - 5 = 145.
    EXPECT_DOUBLE_EQ(values().front(), 1);
    std::vector<ULONG_PTR> items = listItems();
    ASSERT_EQ(items.size(), 150u);
    size_t i = 0;
    for (TapeEntry* entry = tape.entries.first(); entry; entry = tape.entries.next(), ++i)
        EXPECT_EQ(items[i], reinterpret_cast<ULONG_PTR>(entry));
    EXPECT_EQ(SendMessage(tape.componentWindow, LB_GETTOPINDEX, 0, 0), 145);
}

// A series of appended lines and the marks the tape must then show, with a blank for an empty
// line.
struct TotalCase {
    const char* what;
    std::vector<std::pair<double, INT16>> appended;
    std::vector<char> marks;
};

TEST_F(TapeListTest, ATotalIsFollowedByOneEmptyLineBeforeTheNextRealLine)
{
    const TotalCase cases[] = {
        { "total then plus", { { 8, 'T' }, { 2, '+' } }, { 'T', ' ', '+' } },
        { "total then empty line", { { 8, 'T' }, { 0, 10 }, { 2, '+' } }, { 'T', ' ', '+' } },
        { "no total", { { 8, '=' }, { 2, '+' } }, { '=', '+' } },
        { "two totals", { { 8, 'T' }, { 9, 'T' } }, { 'T', ' ', 'T' } },
    };
    for (const TotalCase& c : cases) {
        SCOPED_TRACE(c.what);
        tape.removeAllEntries();
        // Cleared by hand so that no case depends on how the one before it ended.
        tape.afterTotal = false;
        for (auto [value, opcode] : c.appended)
            append(value, opcode);
        std::vector<char> marks;
        for (TapeEntry* entry = tape.entries.first(); entry; entry = tape.entries.next())
            marks.push_back(entry->mark);
        EXPECT_EQ(marks, c.marks);
        // The flag stays set only while a total is the last line: the empty line is added when the
        // next line arrives, not together with the total. An appended opcode 10 serves as that
        // empty line, so no second one follows.
        EXPECT_EQ(tape.afterTotal, c.marks.back() == 'T');
    }
}

TEST_F(TapeListTest, CollectedLinesComeInTapeOrderWhateverTheOrderOfSelection)
{
    showList(8);
    for (int i = 0; i < 6; ++i)
        append(i, '+');
    // Picked out of order on purpose: rows 4, 1, 2 must come back as 1, 2, 4.
    select(4);
    select(1);
    select(2);
    EntryList selected;
    EXPECT_EQ(tape.collectSelected(selected), 3);
    std::vector<double> got;
    for (TapeEntry* entry = selected.first(); entry; entry = selected.next())
        got.push_back(entry->value);
    EXPECT_EQ(got, std::vector<double>({ 1, 2, 4 }));
}

TEST_F(TapeListTest, DeletingLinesTwoAndFourOfSixRemovesExactlyThose)
{
    showList(3);
    for (int i = 1; i <= 6; ++i)
        append(i, '+');
    tape.file.modified = 0;
    // Rows count from 0, so 1 and 3 are the second and fourth lines, with the values 2 and 4.
    select(1);
    select(3);
    EXPECT_FALSE(menuItemGrayed(CMD_COPY));
    tape.deleteSelected();
    EXPECT_EQ(values(), std::vector<double>({ 1, 3, 5, 6 }));
    std::vector<ULONG_PTR> items = listItems();
    ASSERT_EQ(items.size(), 4u);
    // Row 1 must now lead to the entry with value 3, which shows that the rows closed up together
    // with the entries.
    EXPECT_EQ(reinterpret_cast<TapeEntry*>(items[1])->value, 3);
    EXPECT_EQ(tape.file.modified, 0);
    for (WORD command : { CMD_CUT, CMD_COPY, CMD_DELETE, CMD_COPY_NUMBERS })
        EXPECT_TRUE(menuItemGrayed(command)) << command;
}

TEST_F(TapeListTest, DeletingDownToTheShownLinesScrollsToTheTopAndSelectsNothing)
{
    showList(5);
    for (int i = 0; i < 9; ++i)
        append(i, '+');
    select(0);
    select(1);
    select(2);
    select(3);
    tape.deleteSelected();
    EXPECT_EQ(tape.entries.count(), 5);
    // Nine lines in five had row 4 on top. The five that remain fit completely, so the list has to
    // scroll back to 0.
    EXPECT_EQ(SendMessage(tape.componentWindow, LB_GETTOPINDEX, 0, 0), 0);
    EXPECT_EQ(SendMessage(tape.componentWindow, LB_GETSELCOUNT, 0, 0), 0);
}

TEST_F(TapeListTest, SelectAllEnablesTheEditItemsAndDeselectingTheLastGraysThem)
{
    showList(5);
    append(1, '+');
    append(2, '+');
    tape.selectLines(CMD_SELECT_ALL);
    // The queue is emptied before each look at the menu, so that whatever the selection change
    // posted has been handled.
    headless::pumpMessages();
    EXPECT_EQ(SendMessage(tape.componentWindow, LB_GETSELCOUNT, 0, 0), 2);
    for (WORD command : { CMD_CUT, CMD_COPY, CMD_DELETE, CMD_COPY_NUMBERS })
        EXPECT_FALSE(menuItemGrayed(command)) << command;
    SendMessage(tape.componentWindow, LB_SETSEL, FALSE, 0);
    headless::pumpMessages();
    // One line is still selected, so the edit items stay available until that one goes too.
    EXPECT_FALSE(menuItemGrayed(CMD_COPY));
    SendMessage(tape.componentWindow, LB_SETSEL, FALSE, 1);
    headless::pumpMessages();
    EXPECT_TRUE(menuItemGrayed(CMD_COPY));
}

TEST_F(TapeListTest, TabSelectsTheTopVisibleLineOnlyAndFocusesTheList)
{
    showList(3);
    for (int i = 0; i < 6; ++i)
        append(i, '+');
    select(0);
    tape.selectLines(9);
    EXPECT_EQ(SendMessage(tape.componentWindow, LB_GETSELCOUNT, 0, 0), 1);
    // Six lines in a list of three put row 3 on top. The count of 1 shows that the earlier
    // selection of row 0 was dropped.
    EXPECT_EQ(SendMessage(tape.componentWindow, LB_GETSEL, 3, 0), 1);
    EXPECT_EQ(GetFocus(), tape.componentWindow);
}

TEST_F(TapeListTest, HidingAndShowingKeepsEveryEntryAndShowsTheLastLines)
{
    showList(4);
    for (int i = 0; i < 3; ++i)
        append(i, '+');
    tape.destroy();
    // These seven lines arrive while there is no list box. The entries alone keep them, and create
    // fills the new box with all ten, the last four in view from row 6.
    for (int i = 3; i < 10; ++i)
        append(i, '+');
    ASSERT_NE(tape.create(0), 0);
    EXPECT_EQ(listItems().size(), 10u);
    EXPECT_EQ(SendMessage(tape.componentWindow, LB_GETTOPINDEX, 0, 0), 6);
}

TEST_F(TapeListTest, ClearingEmptiesTheListAndCountsAsAChange)
{
    showList(4);
    append(1, '+');
    select(0);
    tape.file.modified = 0;
    tape.clearTape();
    EXPECT_EQ(tape.entries.count(), 0);
    EXPECT_TRUE(listItems().empty());
    // Unlike deleting selected lines, clearing sets the flag.
    EXPECT_EQ(tape.file.modified, 1);
    EXPECT_TRUE(menuItemGrayed(CMD_COPY));
}

TEST_F(TapeListTest, FittingToTheHeightHidesTheTapeOrSetsItsLines)
{
    tape.shown = 1;
    int by = GetSystemMetrics(SM_CYBORDER);
    int overhead = 6 + 2 * by;
    // One pixel short of a 16-pixel line: no line fits, so the tape hides and takes no height.
    EXPECT_EQ(tape.fitToHeight(overhead + 15), 0);
    EXPECT_EQ(tape.shown, 0);
    EXPECT_EQ(tape.layoutHeight(), 0);
    // 30 whole lines fit into 487 pixels, and the 7 left over are not claimed. The call also shows
    // the tape again after the hiding above.
    EXPECT_EQ(tape.fitToHeight(overhead + 30 * 16 + 7), overhead + 30 * 16);
    EXPECT_EQ(tape.shown, 1);
    EXPECT_EQ(tape.lines, 30);
}

TEST_F(TapeListTest, ReformattingFollowsTheDecimalsSetting)
{
    append(5, '+');
    append(0, 10);
    decimals = 0;
    tape.reformatAll();
    EXPECT_STREQ(tape.entries.first()->text.text(), "5");
    // Reformatting must not give an empty line a text such as "0".
    EXPECT_EQ(tape.entries.next()->text.text(), nullptr);
}

TEST_F(TapeListTest, ABulkChangeFormatsOnlyTheLinesKeptAndRepaintsOnce)
{
    showList(5);
    for (int i = 0; i < 150; ++i)
        append(i, '+');
    // Painting still pending from the appends is done first, or it would count towards the bulk
    // change.
    headless::pumpMessages();
    int drawnBefore = drawnItems();
    tape.beginBulkChange();
    for (int i = 0; i < 400; ++i)
        append(1000 + i, '#');
    // No text yet: formatting waits for endBulkChange, so lines pushed out in the meantime never
    // cost any.
    EXPECT_EQ(tape.entries.last()->text.text(), nullptr);
    tape.endBulkChange();
    headless::pumpMessages();
    EXPECT_STREQ(tape.entries.last()->text.text(), "1,399.00");
    // Of 1000 to 1399 the last 150 remain, which start at 1250.
    EXPECT_STREQ(tape.entries.first()->text.text(), "1,250.00");
    // One repaint of the five visible lines, not one per appended number.
    EXPECT_LE(drawnItems() - drawnBefore, 2 * 5);
}

}  // namespace

namespace {

// How many lines the tape holds before the bulk change and how many are appended during it.
struct BulkCase {
    int before;
    int appended;
};

TEST_F(TapeListTest, AfterABulkChangeTheListShowsExactlyTheEntries)
{
    showList(5);
    // The cases lie around the limit of 150: below it, crossing it (148 + 5 drops three), one old
    // line left (150 + 149), all replaced (150 + 150), and more appended than fit (20 + 400).
    const BulkCase cases[] = { { 0, 3 }, { 10, 5 }, { 148, 5 }, { 150, 1 }, { 150, 149 }, { 150, 150 }, { 20, 400 } };
    for (const BulkCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << " then " << c.appended);
        tape.clearTape();
        for (int i = 0; i < c.before; ++i)
            append(i, '+');
        tape.beginBulkChange();
        for (int i = 0; i < c.appended; ++i)
            append(1000 + i, '#');
        tape.endBulkChange();
        // Addresses are compared and not values, so a row that still points to a dropped entry is
        // found.
        std::vector<ULONG_PTR> expected;
        for (TapeEntry* entry = tape.entries.first(); entry; entry = tape.entries.next())
            expected.push_back(reinterpret_cast<ULONG_PTR>(entry));
        EXPECT_EQ(listItems(), expected);
        int count = tape.entries.count();
        EXPECT_EQ(SendMessage(tape.componentWindow, LB_GETTOPINDEX, 0, 0), count > 5 ? count - 5 : 0);
    }
}

TEST_F(TapeListTest, CollectingDuringABulkChangeSeesTheCurrentLines)
{
    showList(5);
    for (int i = 0; i < 150; ++i)
        append(i, '+');
    tape.beginBulkChange();
    append(500, '#');
    // The list box has to catch up here although the bulk change is still open: 0 has been pushed
    // out and 500 added, so the selection must run from 1 to 500.
    tape.selectLines(CMD_SELECT_ALL);
    EntryList selected;
    EXPECT_EQ(tape.collectSelected(selected), 150);
    EXPECT_DOUBLE_EQ(selected.first()->value, 1);
    EXPECT_DOUBLE_EQ(selected.last()->value, 500);
    tape.endBulkChange();
    // Ending the change after the early update must not add the same line twice.
    EXPECT_EQ(listItems().size(), 150u);
}

}  // namespace
