/*
 * Checks ListBoxModel without a window: where caret, anchor and selection go when items are
 * inserted or removed, and what clicks and keys do in each selection mode. Models are usually
 * built by modelWith(), changed by one step or gesture, and read back as indices.
 */
#include "controls/ListBoxModel.h"

#include <gtest/gtest.h>

namespace {

using platform::ListBoxModel;
using platform::ListItem;
using platform::SelectionKeys;
using platform::SelectionMode;

// The mode is set before the items go in. Index -1 appends, so item i carries i as its data.
ListBoxModel modelWith(int count, SelectionMode mode)
{
    ListBoxModel model;
    model.setMode(mode);
    for (int i = 0; i < count; ++i)
        model.insert(-1, ListItem { "", static_cast<ULONG_PTR>(i) });
    return model;
}

TEST(ListBoxModel, CaretAndAnchorFollowTheirItems)
{
    struct Case {
        const char* what;
        bool insert;
        int index;
        int caret;
    };
    // The caret stands on item 3 of five. When that item itself is removed, the index stays 3 and
    // so names the item that followed it.
    const Case cases[] = {
        { "insert before the caret", true, 1, 4 },
        { "insert after the caret", true, 4, 3 },
        { "remove before the caret", false, 0, 2 },
        { "remove the caret item", false, 3, 3 },
        { "remove after the caret", false, 4, 3 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ListBoxModel model = modelWith(5, SelectionMode::Extended);
        model.setCaret(3);
        model.setAnchor(3);
        if (c.insert)
            model.insert(c.index, ListItem {});
        else
            model.remove(c.index);
        EXPECT_EQ(model.caret(), c.caret);
        EXPECT_EQ(model.anchor(), c.caret);
    }
    ListBoxModel model = modelWith(3, SelectionMode::Extended);
    model.setCaret(2);
    model.remove(2);
    EXPECT_EQ(model.caret(), 1) << "removing the last item moves the caret up";
}

TEST(ListBoxModel, ANewItemIsNeverSelected)
{
    ListBoxModel model = modelWith(2, SelectionMode::Multiple);
    model.selectAll(true);
    ListItem item;
    item.selected = true;
    const int index = model.insert(1, item);
    EXPECT_FALSE(model.isSelected(index));
    // The former item 1 is now item 2 and has kept its selection; the flag set on the new item is
    // ignored.
    EXPECT_EQ(model.selectedIndices(), (std::vector<int> { 0, 2 }));
}

TEST(ListBoxModel, SortedInsertionIgnoresCase)
{
    ListBoxModel model;
    for (const char* text : { "b", "C", "a" })
        model.insertSorted(ListItem { text });
    // By plain byte order "C" would come before "a"; without regard to case it is last.
    EXPECT_EQ(model.item(0).text, "a");
    EXPECT_EQ(model.item(2).text, "C");
}

TEST(ListBoxModel, GesturesOfTheThreeModes)
{
    struct Case {
        const char* what;
        SelectionMode mode;
        int keyTo;
        SelectionKeys keys;
        std::vector<int> selected;
        int anchor;
    };
    const SelectionKeys none {};
    const SelectionKeys shift { true, false };
    const SelectionKeys control { false, true };
    const Case cases[] = {
        { "single: the key selects", SelectionMode::Single, 3, shift, { 3 }, 3 },
        { "multiple: the key moves only the caret", SelectionMode::Multiple, 3, none, { 1 }, 1 },
        { "extended: the key selects alone", SelectionMode::Extended, 3, none, { 3 }, 3 },
        { "extended: Shift selects from the anchor", SelectionMode::Extended, 3, shift, { 1, 2, 3 }, 1 },
        { "extended: Ctrl moves only the caret", SelectionMode::Extended, 3, control, { 1 }, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ListBoxModel model = modelWith(5, c.mode);
        // A plain click on item 1 gives each mode the same start: item 1 selected, with the caret
        // and the anchor on it. From there Shift to 3 takes 1 to 3 in extended mode, while single
        // mode ignores Shift.
        model.clickItem(1, none);
        model.keyTo(c.keyTo, c.keys);
        EXPECT_EQ(model.selectedIndices(), c.selected);
        EXPECT_EQ(model.caret(), c.keyTo);
        EXPECT_EQ(model.anchor(), c.anchor);
    }
}

TEST(ListBoxModel, GesturesOnAnEmptyListDoNothing)
{
    ListBoxModel model = modelWith(0, SelectionMode::Extended);
    model.clickItem(0, {});
    model.keyTo(0, {});
    model.toggleCaretItem({});
    EXPECT_EQ(model.selectedCount(), 0);
    EXPECT_EQ(model.caret(), 0);
}

}  // namespace
