/*
 * Runs the shared session state through several programs at once: the test holds one connection,
 * and a peer process opens its own and acts as the other program. Pipes carry handles between the
 * two and also fix the order of steps, since a blocked take keeps the peer alive until the test
 * has looked at what it owns. A peer's return value becomes its exit code, so a check that fails
 * over there shows up in the test's last expectations. What a program leaves behind when it ends
 * is polled for rather than expected at once.
 */
#include "SessionFixture.h"

#include <chrono>
#include <cstring>
#include <thread>

using namespace sessiontest;
using session::CallRequest;
using session::CallType;

namespace {

// Asks again until the server has seen a program go (its socket closing
// races with our next request).
template <typename Check>
bool eventually(Check check)
{
    // The check runs before the clock is looked at, so it gets at least one try. After that it is
    // repeated about every 5 ms until it holds or two seconds are over.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!check()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

}

TEST_F(SessionTest, FindsAWindowOfAnotherProgramUntilThatProgramEnds)
{
    auto connection = connect();
    ASSERT_TRUE(connection);
    uint16_t mine = publish(*connection, "Installer", "Install");
    Pipe ready, done;
    pid_t peer = runPeer([&] {
        auto other = SessionConnection::open(m_options);
        if (!other)
            return 1;
        uint16_t hidden = publish(**other, "Vesk's DDE Client", "", 0, false);
        uint16_t main = publish(**other, "Vesk's Calculator", "Nubrik");
        publish(**other, "Tape", "", main);
        // The test reads the two handles in this same order, the main window first. A peer that
        // could not connect sends nothing, value_or(0) turns that into 0, and the ASSERT_NE below
        // stops the test.
        ready.put(main);
        ready.put(hidden);
        // Keeps the peer running while the test looks at its windows; they would go with it if it
        // returned here.
        done.take();
        return 0;
    });
    uint16_t theirs = static_cast<uint16_t>(ready.take().value_or(0));
    uint16_t hidden = static_cast<uint16_t>(ready.take().value_or(0));
    ASSERT_NE(theirs, 0);

    // A nullopt leaves that criterion out of the search, and letter case does not matter. When
    // both class and title are given, both must match, so the right class with the title "Other"
    // finds nothing.
    EXPECT_EQ(connection->findWindow(std::string("vesk's calculator"), std::nullopt), theirs);
    EXPECT_EQ(connection->findWindow(std::nullopt, std::string("NUBRIK")), theirs);
    EXPECT_EQ(connection->findWindow(std::string("Vesk's Calculator"), std::string("Other")), 0);
    EXPECT_EQ(connection->findWindow(std::string("Tape"), std::nullopt), 0) << "child windows are not top-level";
    session::WindowInfo info = connection->queryWindow(theirs);
    EXPECT_TRUE(info.alive);
    EXPECT_EQ(info.ownerPid, static_cast<uint32_t>(peer));
    EXPECT_EQ(info.title, "Nubrik");
    // What a broadcast walks: every top-level window, hidden ones too, in the
    // order they were made.
    EXPECT_EQ(connection->topLevelWindows(), (std::vector<uint16_t> { mine, hidden, theirs }));

    done.put(1);
    EXPECT_EQ(exitCodeOf(peer), 0);
    EXPECT_TRUE(eventually([&] { return !connection->queryWindow(theirs).alive; }));
    EXPECT_EQ(connection->findWindow(std::string("Vesk's Calculator"), std::nullopt), 0);
    EXPECT_EQ(connection->topLevelWindows(), (std::vector<uint16_t> { mine }));
}

TEST_F(SessionTest, AProgramPublishesOnlyWindowsOfItsOwnRange)
{
    auto connection = connect();
    ASSERT_TRUE(connection);
    uint16_t mine = publish(*connection, "Mine", "");
    ASSERT_NE(mine, 0);
    pid_t peer = runPeer([&] {
        auto other = SessionConnection::open(m_options);
        if (!other)
            return 1;
        // Both calls name a window the other program made and must be refused. If either one
        // succeeds the peer ends with 1.
        bool stolen = (*other)->publishWindow(session::PublishWindow { mine, 0, true, "Thief", "" });
        bool removed = (*other)->unpublishWindow(mine);
        return stolen || removed ? 1 : 0;
    });
    EXPECT_EQ(exitCodeOf(peer), 0);
    // The refusals alone would not show that the entry was left as it was; the class still being
    // "Mine" rather than "Thief" does.
    EXPECT_EQ(connection->queryWindow(mine).className, "Mine");
}

TEST_F(SessionTest, AtomsAndSharedMemoryMeanTheSameInTheOtherProgram)
{
    auto connection = connect();
    ASSERT_TRUE(connection);
    uint16_t progman = connection->addAtom("PROGMAN");
    ASSERT_NE(progman, 0);
    const char command[] = "[CreateGroup(Vesk's Applications)]";
    // sizeof counts the closing NUL, so the text takes 35 bytes and the block 67. The peer's
    // answer goes to offset 35, just behind the NUL, and leaves the command readable.
    uint16_t block = connection->allocShared(sizeof command + 32);
    ASSERT_NE(block, 0);
    char* bytes = static_cast<char*>(connection->lockShared(block));
    ASSERT_NE(bytes, nullptr);
    std::memcpy(bytes, command, sizeof command);
    // The pointer is read again after this unlock, once the peer has written, so the test relies
    // on the block staying mapped at the same address.
    connection->unlockShared(block);

    Pipe topic, done;
    pid_t peer = runPeer([&] {
        auto other = SessionConnection::open(m_options);
        if (!other)
            return 1;
        SessionConnection& c = **other;
        // The lower-case lookup must reach the same atom, while the name comes back in the
        // spelling it was added with. Each stage has its own exit code, so a failure tells how far
        // the peer got.
        if (c.findAtom("progman") != progman || c.atomName(progman) != "PROGMAN")
            return 2;
        char* theirs = static_cast<char*>(c.lockShared(block));
        if (!theirs || std::strcmp(theirs, command) != 0 || c.sharedSize(block) != sizeof command + 32)
            return 3;
        std::strcpy(theirs + sizeof command, "done");
        c.unlockShared(block);
        // Sent only after the answer is in the block. Once the test has taken this atom, it may
        // read "done" without any further waiting.
        topic.put(c.addAtom("Topic"));
        done.take();
        return 0;
    });
    uint16_t topicAtom = static_cast<uint16_t>(topic.take().value_or(0));
    ASSERT_NE(topicAtom, 0);
    EXPECT_STREQ(bytes + sizeof command, "done") << "the other program wrote into the same bytes";
    EXPECT_EQ(connection->atomName(topicAtom), "Topic");

    done.put(1);
    EXPECT_EQ(exitCodeOf(peer), 0);
    // The program's own reference to its atom goes with it; ours stay.
    EXPECT_TRUE(eventually([&] { return connection->findAtom("Topic") == 0; }));
    EXPECT_EQ(connection->findAtom("PROGMAN"), progman);
    // 0 means success here. This was the only reference left, so the name is no longer found
    // afterwards.
    EXPECT_EQ(connection->deleteAtom(progman), 0);
    EXPECT_EQ(connection->findAtom("PROGMAN"), 0);
    EXPECT_TRUE(connection->freeShared(block));
    EXPECT_FALSE(connection->freeShared(block));
    EXPECT_EQ(connection->lockShared(block), nullptr);
}

TEST_F(SessionTest, ABlockFreedByItsMakerCanNoLongerBeLockedElsewhere)
{
    auto connection = connect();
    ASSERT_TRUE(connection);
    uint16_t block = connection->allocShared(16);
    ASSERT_NE(block, 0);
    Pipe read, freed;
    pid_t peer = runPeer([&] {
        auto other = SessionConnection::open(m_options);
        if (!other)
            return 1;
        // One lock and unlock must work before the block is freed. Otherwise the nullptr at the
        // end could just as well mean that the peer was never able to reach the block.
        if (!(*other)->lockShared(block) || !(*other)->unlockShared(block))
            return 2;
        read.put(1);
        freed.take();
        return (*other)->lockShared(block) == nullptr ? 0 : 3;
    });
    ASSERT_TRUE(read.take());
    EXPECT_TRUE(connection->freeShared(block));
    freed.put(1);
    EXPECT_EQ(exitCodeOf(peer), 0);
}

TEST_F(SessionTest, ABlockGoesWithTheProgramThatMadeIt)
{
    auto connection = connect();
    ASSERT_TRUE(connection);
    Pipe made;
    pid_t peer = runPeer([&] {
        auto other = SessionConnection::open(m_options);
        if (!other)
            return 1;
        // The peer ends without freeing the block, so only the end of its program can take it
        // away.
        made.put((*other)->allocShared(100));
        return 0;
    });
    uint16_t block = static_cast<uint16_t>(made.take().value_or(0));
    ASSERT_NE(block, 0);
    EXPECT_EQ(exitCodeOf(peer), 0);
    // A size of 0 stands for a block that no longer exists.
    EXPECT_TRUE(eventually([&] { return connection->sharedSize(block) == 0; }));
    EXPECT_EQ(connection->allocShared(0), 0);
    EXPECT_EQ(connection->allocShared(64u << 20), 0) << "larger than a block may be";
}

TEST_F(SessionTest, FocusAndActivationMoveAcrossProgramsAndTheOldHolderIsToldFirst)
{
    auto connection = connect();
    ASSERT_TRUE(connection);
    uint16_t mine = publish(*connection, "Installer", "Install");
    Pipe told;
    ServingPeer peer = startServingPeer("Vesk's Calculator", [&](SessionConnection&, const CallRequest& r) {
        // Packs a call into one word for the pipe: the type in the upper 16 bits, the first
        // argument in the lower 16. The event helper below builds the expected words the same way,
        // so the two must change together.
        told.put((uint32_t(r.type) << 16) | uint16_t(r.args[0]));
        return answer(0);
    });
    uint16_t theirs = peer.window;
    ASSERT_NE(theirs, 0);
    auto event = [](CallType type, uint16_t other) { return (uint32_t(type) << 16) | other; };

    EXPECT_EQ(connection->setFocus(theirs), 0);
    // Told before setFocus returned: the word is already in the pipe.
    EXPECT_EQ(told.take(0), event(CallType::FocusGained, 0));
    EXPECT_EQ(connection->focus(), theirs);
    // The return value is the window that had the focus before. The argument of FocusLost is the
    // window that gets it now, just as the 0 in FocusGained above said that nobody had it.
    EXPECT_EQ(connection->setFocus(mine), theirs);
    EXPECT_EQ(told.take(0), event(CallType::FocusLost, mine));
    EXPECT_EQ(connection->focus(), mine);

    EXPECT_EQ(connection->setActiveWindow(theirs), 0);
    EXPECT_EQ(told.take(0), event(CallType::Activated, 0));
    EXPECT_EQ(connection->activeWindow(), theirs);
    // 0 is also what the first activation returned, when no window was active before. Only the
    // next line shows that this call was refused and changed nothing.
    EXPECT_EQ(connection->setActiveWindow(0x0A00), 0) << "no such window";
    EXPECT_EQ(connection->activeWindow(), theirs);

    EXPECT_EQ(stopServingPeer(*connection, peer), 0);
    EXPECT_TRUE(eventually([&] { return connection->activeWindow() == 0; })) << "the active window went with its program";
    // No fourth word: neither the refused activation nor the stopping of the peer was reported to
    // its window as a focus or activation call.
    EXPECT_EQ(told.take(0), std::nullopt);
}
