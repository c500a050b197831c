/*
 * Exercises the server's handle blocks, atoms and window list directly, without a server process
 * or a connection. Programs are plain numbers here, and the time is an argument of the calls that
 * need it, so a rest period passes without any waiting. The tests share no state: each builds its
 * own table.
 */
#include "AtomTable.h"
#include "HandleSpace.h"
#include "WindowRegistry.h"

#include <gtest/gtest.h>

using namespace session;

TEST(SessionHandleSpace, ProgramsGetBlocksOfTheirOwn)
{
    HandleSpace space(1000);
    HandleRange first = space.lease(1, 10, 0);
    HandleRange second = space.lease(2, 300, 0);
    EXPECT_EQ(first.first, 0x0100);
    // Leases are rounded up to whole blocks of 256 handles. 10 handles take one block, 0x0100 to
    // 0x01FF; 300 take two, 0x0200 to 0x03FF, so 0x0400 is the first handle without an owner.
    EXPECT_EQ(first.count, 256);
    EXPECT_EQ(second.first, 0x0200);
    EXPECT_EQ(second.count, 512);
    EXPECT_EQ(space.ownerOf(0x01FF), 1u);
    EXPECT_EQ(space.ownerOf(0x0200), 2u);
    EXPECT_EQ(space.ownerOf(0x03FF), 2u);
    EXPECT_EQ(space.ownerOf(0x0400), 0u);
    EXPECT_EQ(space.ownerOf(0x0005), 0u);
    EXPECT_EQ(space.ownerOf(0xC001), 0u);
}

TEST(SessionHandleSpace, BlocksOfAGoneProgramRestBeforeTheyAreLeasedAgain)
{
    HandleSpace space(1000);
    // Take every block, then let the first program go.
    HandleRange gone = space.lease(1, 256, 0);
    // A count of 0 tells that no block is left. With program 2 holding all the others, program 3
    // can only get the block that program 1 gives up.
    while (space.lease(2, 256, 0).count != 0) {
    }
    space.releaseAll(1, 100);
    // Ownership ends at once, but the block rests for 1000 from its release at 100. At 500 it is
    // still refused; at 1100 it may be leased.
    EXPECT_EQ(space.ownerOf(gone.first), 0u);
    EXPECT_EQ(space.lease(3, 1, 500).count, 0) << "still held back";
    HandleRange reused = space.lease(3, 1, 1100);
    EXPECT_EQ(reused.first, gone.first);
    EXPECT_EQ(space.ownerOf(gone.first), 3u);
}

TEST(SessionHandleSpace, FreshBlocksGoBeforeRestedOnes)
{
    HandleSpace space(10);
    HandleRange first = space.lease(1, 1, 0);
    space.releaseAll(1, 0);
    // The first block has long rested by now (10 needed, 1000 passed), yet an unused one is
    // preferred, which keeps old handles from soon meaning something new.
    HandleRange next = space.lease(2, 1, 1000);
    EXPECT_NE(next.first, first.first);
}

TEST(SessionAtoms, NamesAreCountedAndCaseInsensitive)
{
    AtomTable atoms;
    uint16_t progman = atoms.add("PROGMAN", 1);
    EXPECT_GE(progman, AtomTable::FirstAtom);
    EXPECT_EQ(atoms.add("progman", 2), progman);
    EXPECT_EQ(atoms.find("ProgMan"), progman);
    // The spelling of the first add stays, whatever later programs write.
    EXPECT_EQ(atoms.name(progman), "PROGMAN");
    // Removing gives 0 on success and the atom itself on failure, as the last check of this test
    // shows.
    EXPECT_EQ(atoms.remove(progman, 1), 0);
    EXPECT_EQ(atoms.find("PROGMAN"), progman) << "one reference left";
    EXPECT_EQ(atoms.remove(progman, 2), 0);
    EXPECT_EQ(atoms.find("PROGMAN"), 0);
    EXPECT_EQ(atoms.remove(progman, 2), progman) << "deleting a gone atom fails";
}

TEST(SessionAtoms, AnotherProgramMayDeleteAnAtomItWasHanded)
{
    AtomTable atoms;
    uint16_t topic = atoms.add("Topic", 1);
    // Program 2 never added the name, so its removal uses up the reference of program 1.
    EXPECT_EQ(atoms.remove(topic, 2), 0);
    EXPECT_EQ(atoms.find("Topic"), 0);
}

TEST(SessionAtoms, AGoneProgramsReferencesAreDropped)
{
    AtomTable atoms;
    uint16_t shared = atoms.add("Shared", 1);
    atoms.add("Shared", 2);
    uint16_t own = atoms.add("Own", 1);
    atoms.add("Own", 1);
    // Both references to "Own" go in one call, while "Shared" lives on through the reference of
    // program 2.
    atoms.releaseAll(1);
    EXPECT_EQ(atoms.find("Shared"), shared);
    EXPECT_EQ(atoms.find("Own"), 0);
    EXPECT_EQ(atoms.name(own), "");
}

TEST(SessionAtoms, IntegerAtomsAndRefusedNames)
{
    AtomTable atoms;
    struct Case {
        std::string name;
        uint16_t atom;
    };
    std::vector<Case> cases {
        { "#1", 1 }, { "#49151", 0xBFFF }, { "", 0 }, { std::string(256, 'a'), 0 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(atoms.add(c.name, 1), c.atom) << c.name;
        EXPECT_EQ(atoms.find(c.name), c.atom) << c.name;
    }
    // Out of the integers' range, or not a number, it is a name.
    for (const char* name : { "#0", "#49152", "#99999999999", "#12a" }) {
        uint16_t atom = atoms.add(name, 1);
        EXPECT_GE(atom, AtomTable::FirstAtom) << name;
        EXPECT_EQ(atoms.name(atom), name);
    }
    // Integer atoms need no entry: 5 was never added, yet it has a name and its removal succeeds.
    EXPECT_EQ(atoms.name(5), "#5");
    EXPECT_EQ(atoms.remove(5, 1), 0);
}

TEST(SessionWindows, TopLevelWindowsKeepTheOrderOfCreation)
{
    WindowRegistry windows;
    windows.publish(0x0300, RegisteredWindow { 1, 11, 0, true, "B", "Second" });
    windows.publish(0x0100, RegisteredWindow { 2, 22, 0, false, "A", "First hidden" });
    windows.publish(0x0101, RegisteredWindow { 2, 22, 0x0100, true, "Child", "" });
    // Publishing a known handle again replaces its data but keeps its place, so 0x0300 stays first
    // although it is the higher number.
    windows.publish(0x0300, RegisteredWindow { 1, 11, 0, true, "B", "Renamed" });
    EXPECT_EQ(windows.topLevel(), (std::vector<uint16_t> { 0x0300, 0x0100 }));
    EXPECT_EQ(windows.findTopLevel(std::string("b"), std::nullopt), 0x0300);
    EXPECT_EQ(windows.findTopLevel(std::nullopt, std::string("FIRST HIDDEN")), 0x0100);
    EXPECT_EQ(windows.findTopLevel(std::string("Child"), std::nullopt), std::nullopt);
    // With neither class nor title given, the first top-level window matches.
    EXPECT_EQ(windows.findTopLevel(std::nullopt, std::nullopt), 0x0300);
    EXPECT_FALSE(windows.unpublish(0x0300, 2)) << "only the owner removes a window";
    // Child windows of the program go too, though they are not listed as top-level.
    EXPECT_EQ(windows.removeAll(2), (std::vector<uint16_t> { 0x0100, 0x0101 }));
    EXPECT_EQ(windows.topLevel(), (std::vector<uint16_t> { 0x0300 }));
}
