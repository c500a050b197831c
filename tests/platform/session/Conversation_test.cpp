// The conversation the installer holds with a program-group server, built
// from the session's pieces alone: a broadcast initiate answered by two
// servers with sends back during the broadcast, atoms handed across and
// deleted by the receiver, and a command in a shared block acknowledged by a
// posted message.
#include "SessionFixture.h"

#include <chrono>
#include <cstring>

using namespace sessiontest;
using session::CallRequest;

namespace {

constexpr uint16_t DDE_INITIATE = 0x03E0;
constexpr uint16_t DDE_ACK = 0x03E4;
constexpr uint16_t DDE_EXECUTE = 0x03E8;

// Packs two words as lParam carries them: makeLong(0x8000, 0x0012) is 0x00128000. Shifting as
// unsigned keeps a high word of 0x8000 or more from overflowing a signed int, and highWord
// likewise shifts in zeros rather than the sign.
int32_t makeLong(uint16_t low, uint16_t high) { return int32_t(uint32_t(low) | (uint32_t(high) << 16)); }
uint16_t lowWord(int32_t value) { return uint16_t(uint32_t(value) & 0xFFFF); }
uint16_t highWord(int32_t value) { return uint16_t(uint32_t(value) >> 16); }

}

TEST_F(SessionTest, ABroadcastInitiateIsAnsweredByTwoServersAndACommandCrossesInSharedMemory)
{
    auto connection = connect();
    ASSERT_TRUE(connection);
    uint16_t main = publish(*connection, "Vesk's Install", "Install");
    uint16_t client = publish(*connection, "Vesk's DDE Client", "", main, false);
    Pipe commands;

    // Both servers run this handler. It ignores an initiate for another application and answers 0
    // in either case, since the real reply travels as a separate DDE_ACK.
    auto progman = [&](SessionConnection& c, const CallRequest& r) {
        if (r.message == DDE_INITIATE && c.atomName(lowWord(r.lParam)) == "PROGMAN") {
            // Sent while the client's own initiate is still open, so the client serves it inside
            // its broadcast. Each ack carries two fresh atom references, which the client must
            // delete.
            c.sendMessage(r.wParam, DDE_ACK, r.window, makeLong(c.addAtom("PROGMAN"), c.addAtom("PROGMAN")));
        } else if (r.message == DDE_EXECUTE) {
            uint16_t block = highWord(r.lParam);
            const char* command = static_cast<const char*>(c.lockShared(block));
            // Reports the comparison before the acknowledgement goes out: 1 for the exact text, 0
            // for a different text or a block that could not be locked.
            commands.put(command && std::strcmp(command, "[CreateGroup(Vesk's Applications)]") == 0 ? 1 : 0);
            c.unlockShared(block);
            // Posted rather than sent, so it waits in the client's queue until after the command
            // has returned. The block's handle goes back in the high word.
            c.postMessage(r.wParam, DDE_ACK, r.window, makeLong(0x8000, block));
        }
        return answer(0);
    };
    ServingPeer first = startServingPeer("Progman", progman);
    ServingPeer second = startServingPeer("Progman", progman);
    ASSERT_NE(first.window, 0);
    ASSERT_NE(second.window, 0);

    std::vector<uint16_t> answeredBy;
    FunctionHandler handler([&](const CallRequest& r) {
        if (r.message == DDE_ACK && r.window == client) {
            // wParam names the server window that answers, and later commands are addressed to it.
            answeredBy.push_back(r.wParam);
            connection->deleteAtom(lowWord(r.lParam));
            connection->deleteAtom(highWord(r.lParam));
        }
        return answer(0);
    });
    connection->setCallHandler(&handler);

    uint16_t application = connection->addAtom("PROGMAN");
    uint16_t topic = connection->addAtom("PROGMAN");
    for (uint16_t window : connection->topLevelWindows()) {
        if (window != main)
            connection->sendMessage(window, DDE_INITIATE, client, makeLong(application, topic));
    }
    // The broadcast is over, so no server still needs to look up the names behind these two
    // references.
    connection->deleteAtom(application);
    connection->deleteAtom(topic);
    EXPECT_EQ(answeredBy, (std::vector<uint16_t> { first.window, second.window })) << "in the order of creation";
    // The client added two references and each server two, six in all. The handler deletes four
    // and the lines above two, so the name must be gone.
    EXPECT_EQ(connection->findAtom("PROGMAN"), 0) << "every reference was deleted, by whichever program held it";

    const char command[] = "[CreateGroup(Vesk's Applications)]";
    // sizeof counts the closing zero, which the server's strcmp relies on.
    uint16_t block = connection->allocShared(sizeof command);
    ASSERT_NE(block, 0);
    std::memcpy(connection->lockShared(block), command, sizeof command);
    connection->unlockShared(block);
    EXPECT_EQ(connection->sendMessage(answeredBy.back(), DDE_EXECUTE, client, makeLong(0, block)), 0);
    EXPECT_EQ(commands.take(), 1u);

    std::optional<session::PostedMessage> ack;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!(ack = connection->takePosted({ client, DDE_ACK, DDE_ACK })) && std::chrono::steady_clock::now() < deadline)
        connection->waitForInput(20);
    ASSERT_TRUE(ack);
    EXPECT_EQ(ack->wParam, second.window);
    EXPECT_EQ(lowWord(ack->lParam), 0x8000);
    // The client allocated the block and frees it once the acknowledgement shows that the server
    // is done with it.
    EXPECT_TRUE(connection->freeShared(highWord(ack->lParam)));

    EXPECT_EQ(stopServingPeer(*connection, first), 0);
    EXPECT_EQ(stopServingPeer(*connection, second), 0);
}
