/*
 * Checks the tape's linked list through its cursor: walking, removing and appending must leave
 * links, count and cursor in agreement. A removed entry belongs to the caller, who deletes it. The
 * last test covers how an entry gets its mark.
 */
#include "TapeTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Walks with the list's own cursor, so the cursor is past the end afterwards.
std::vector<double> values(EntryList& list)
{
    std::vector<double> out;
    for (TapeEntry* entry = list.first(); entry; entry = list.next())
        out.push_back(entry->value);
    return out;
}

TEST(EntryListTest, RemovingAtTheCursorKeepsTheLinksAndMovesToTheSuccessor)
{
    OwnedEntries owned;
    owned.add(1, '+').add(2, '+').add(3, '+').add(4, '+');
    EntryList& list = owned.list;

    list.first();
    list.next();
    TapeEntry* second = list.removeAt(EntryList::Move::Current);
    EXPECT_DOUBLE_EQ(second->value, 2);
    delete second;
    EXPECT_DOUBLE_EQ(list.current()->value, 3);

    // The cursor goes to the removed entry's successor; the last entry has none, so it becomes
    // null. From 1, 3, 4 this leaves 1, 3.
    delete list.removeAt(EntryList::Move::Last);
    EXPECT_EQ(list.current(), nullptr);
    delete list.removeAt(EntryList::Move::First);
    EXPECT_EQ(values(list), std::vector<double>({ 3 }));
    EXPECT_EQ(list.count(), 1);
    EXPECT_DOUBLE_EQ(list.last()->value, 3);

    // Appending shows that the end of the list was relinked after the removals.
    list.append(new TapeEntry(5, '+', 0, ' '));
    EXPECT_EQ(values(list), std::vector<double>({ 3, 5 }));
}

TEST(EntryListTest, RemovingFromAnEmptyListOrPastTheEndGivesNull)
{
    EntryList list;
    EXPECT_EQ(list.removeAt(EntryList::Move::First), nullptr);
    EXPECT_EQ(list.next(), nullptr);
    OwnedEntries owned;
    owned.add(1, '+');
    owned.list.first();
    // The only entry has no next one, so nothing is removed.
    EXPECT_EQ(owned.list.removeAt(EntryList::Move::Next), nullptr);
    EXPECT_EQ(owned.list.count(), 1);
}

TEST(TapeEntryTest, TheMarkIsDerivedFromTheOpcodeWhenGivenAsZero)
{
    TapeEntry plus(5, '+', 0, ' ');
    // Opcode 10 gets a blank as its mark, not the line feed character itself.
    TapeEntry newLine(0, 10, 0, ' ');
    TapeEntry explicitMark(5, '-', '%', '-');
    EXPECT_EQ(plus.mark, '+');
    EXPECT_EQ(newLine.mark, ' ');
    EXPECT_EQ(newLine.text.text(), nullptr);
    EXPECT_EQ(explicitMark.mark, '%');
    EXPECT_EQ(explicitMark.prefix, '-');
}

}  // namespace
