// The DDE client against servers of the test's own: who answers, who frees
// the command's memory, and how the conversation ends.
#include "DdeTestServer.h"
#include "InstallerTest.h"

#include "DdeClient.h"

namespace {

class DdeClientTest : public InstallerTest {
protected:
    void SetUp() override
    {
        InstallerTest::SetUp();
        // The list is shared by all servers and outlives each test, so handles from an earlier
        // test would upset the counts.
        DdeTestServer::answered().clear();
        parent = CreateWindow("Static", "parent", WS_POPUP, 0, 0, 50, 50, 0, 0, 1, nullptr);
        ASSERT_NE(parent, 0);
    }
    void TearDown() override
    {
        DestroyWindow(parent);
        InstallerTest::TearDown();
    }

    HWND parent { 0 };
};

TEST_F(DdeClientTest, WithoutAServerConnectFailsQuietlyAndLeavesNoWindow)
{
    DdeClient client;
    EXPECT_FALSE(client.connect(parent, "PROGMAN", "PROGMAN"));
    EXPECT_EQ(client.windowHandle(), 0);
    EXPECT_EQ(GetWindow(parent, GW_CHILD), 0);
    // Application and topic have the same text and so share one atom, which is counted twice. It
    // is gone only when both references have been deleted.
    EXPECT_EQ(GlobalFindAtom("PROGMAN"), 0);
    EXPECT_FALSE(client.execute("[CreateGroup(x)]"));
    EXPECT_TRUE(boxTexts().empty());
}

TEST_F(DdeClientTest, TheClientIsAHiddenChildOfItsParent)
{
    DdeTestServer server;
    DdeClient client;
    ASSERT_TRUE(client.connect(parent, "PROGMAN", "PROGMAN"));
    HWND window = client.windowHandle();
    EXPECT_EQ(GetParent(window), parent);
    EXPECT_FALSE(IsWindowVisible(window));
    char name[64];
    GetClassName(window, name, sizeof name);
    EXPECT_STREQ(name, "Vesk's DDE Client");
    // Each side holds the other's window: the client learns it from the acknowledgement, the
    // server from the initiate message.
    EXPECT_EQ(client.server(), server.window());
    EXPECT_EQ(server.client, window);
}

TEST_F(DdeClientTest, OnlyAServerOfThatApplicationAndTopicAnswers)
{
    // The topic fits but the application does not, so this server stays silent and its client
    // remains 0.
    DdeTestServer other("OTHER", "PROGMAN");
    DdeClient client;
    EXPECT_FALSE(client.connect(parent, "PROGMAN", "PROGMAN"));
    EXPECT_EQ(other.client, 0);
}

TEST_F(DdeClientTest, OfTwoServersTheLastToAnswerIsUsedAndEveryAtomIsDeleted)
{
    DdeTestServer first;
    DdeTestServer second;
    DdeClient client;
    ASSERT_TRUE(client.connect(parent, "PROGMAN", "PROGMAN"));
    ASSERT_EQ(DdeTestServer::answered().size(), 2u);
    EXPECT_EQ(client.server(), DdeTestServer::answered().back());
    // Each server sends two new references to the shared atom with its acknowledgement. With two
    // servers, four have to be deleted besides the client's own, including those of the server
    // that is not used.
    EXPECT_EQ(GlobalFindAtom("PROGMAN"), 0);
    EXPECT_TRUE(client.execute("[CreateGroup(Vesk's Applications)]"));
    // Which server answers last depends on the order in which the windows get the message, so the
    // test looks it up and does not assume it.
    DdeTestServer& used = client.server() == first.window() ? first : second;
    DdeTestServer& unused = client.server() == first.window() ? second : first;
    EXPECT_EQ(used.commands.size(), 1u);
    EXPECT_TRUE(unused.commands.empty());
}

TEST_F(DdeClientTest, ACommandAcknowledgedDuringTheSendIsFreedByTheAcknowledgementOnly)
{
    DdeTestServer server;
    // Makes the server allocate a block with the same handle as soon as the command's is freed, so
    // that a second free would hit the new block.
    server.reclaimsFreedHandle = true;
    DdeClient client;
    ASSERT_TRUE(client.connect(parent, "PROGMAN", "PROGMAN"));
    EXPECT_TRUE(client.execute("[CreateGroup(Vesk's Applications)]"));
    EXPECT_EQ(server.commands, (std::vector<std::string> { "[CreateGroup(Vesk's Applications)]" }));
    // The client freed the block while it handled the acknowledgement, before execute got control
    // back.
    EXPECT_FALSE(server.blockAliveDuringSend);
    // The handle went to another block after the acknowledgement freed the
    // command's: execute did not free it a second time.
    ASSERT_NE(server.reclaimed, 0);
    // The new block still has its 4 bytes; freed by mistake, it would report 0.
    EXPECT_EQ(GlobalSize(server.reclaimed), 4u);
    EXPECT_FALSE(client.lastCommandRefused());
    GlobalFree(server.reclaimed);
}

TEST_F(DdeClientTest, ACommandAcknowledgedLaterIsFreedByExecuteOnly)
{
    DdeTestServer server;
    // A posted acknowledgement waits in the queue until messages are pumped, so execute returns
    // without having seen it and has to free the block itself.
    server.acknowledge = DdeTestServer::Acknowledge::Posted;
    DdeClient client;
    ASSERT_TRUE(client.connect(parent, "PROGMAN", "PROGMAN"));
    EXPECT_TRUE(client.execute("[AddItem(/x/nubrik,Vesk's Nubrik)]"));
    ASSERT_EQ(server.blocks.size(), 1u);
    EXPECT_EQ(GlobalSize(server.blocks[0]), 0u);
    // Takes the freed handle again, so that a wrong free by the late acknowledgement would show.
    HGLOBAL reclaimed = reclaimHandle(server.blocks[0]);
    ASSERT_NE(reclaimed, 0);
    // The late acknowledgement arrives and frees nothing.
    headless::pumpMessages();
    EXPECT_EQ(GlobalSize(reclaimed), 4u);
    GlobalFree(reclaimed);
    EXPECT_FALSE(client.lastCommandRefused());
}

TEST_F(DdeClientTest, ACommandNeverAcknowledgedIsFreedByExecute)
{
    DdeTestServer server;
    server.acknowledge = DdeTestServer::Acknowledge::Never;
    DdeClient client;
    ASSERT_TRUE(client.connect(parent, "PROGMAN", "PROGMAN"));
    EXPECT_TRUE(client.execute("[DeleteGroup(Vesk's Applications)]"));
    EXPECT_EQ(GlobalSize(server.blocks[0]), 0u);
}

TEST_F(DdeClientTest, ARefusalIsSeenButTheCommandStillCountsAsHandedOver)
{
    DdeTestServer server;
    // A status without the 0x8000 bit is a negative acknowledgement. execute still returns true,
    // because it reports delivery; the refusal is asked for separately.
    server.status = 0;
    DdeClient client;
    ASSERT_TRUE(client.connect(parent, "PROGMAN", "PROGMAN"));
    EXPECT_TRUE(client.execute("[AddItem(x)]"));
    EXPECT_TRUE(client.lastCommandRefused());
    // The next command must clear the refusal left by the one before.
    server.status = 0x8000;
    EXPECT_TRUE(client.execute("[AddItem(y)]"));
    EXPECT_FALSE(client.lastCommandRefused());
}

TEST_F(DdeClientTest, WhenTheServerEndsTheConversationTheClientAnswersAndGoes)
{
    DdeTestServer server;
    DdeClient client;
    ASSERT_TRUE(client.connect(parent, "PROGMAN", "PROGMAN"));
    HWND window = client.windowHandle();
    // A terminate from a window that is not the server ends nothing.
    SendMessage(window, WM_DDE_TERMINATE, parent, 0);
    EXPECT_TRUE(IsWindow(window));
    SendMessage(window, WM_DDE_TERMINATE, server.window(), 0);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(client.server(), 0);
    // The client's answer is posted, so the server counts it only once the queue is pumped.
    headless::pumpMessages();
    EXPECT_EQ(server.terminatesReceived, 1);
    EXPECT_FALSE(client.execute("[CreateGroup(Vesk's Applications)]"));
    EXPECT_TRUE(server.commands.empty());
}

TEST_F(DdeClientTest, DisconnectWithoutAConversationReturnsAtOnce)
{
    DdeClient client;
    DWORD before = GetCurrentTime();
    EXPECT_TRUE(client.disconnect(TRUE));
    EXPECT_EQ(GetCurrentTime(), before);
}

TEST_F(DdeClientTest, DisconnectTakesTheServersTerminateFromTheQueue)
{
    DdeTestServer server;
    // The server posts its acknowledgement and then the terminate, so disconnect has to pick the
    // terminate out from behind another message.
    server.terminatesAfterEachCommand = true;
    server.acknowledge = DdeTestServer::Acknowledge::Posted;
    DdeClient client;
    ASSERT_TRUE(client.connect(parent, "PROGMAN", "PROGMAN"));
    HWND window = client.windowHandle();
    EXPECT_TRUE(client.execute("[CreateGroup(Vesk's Applications)]"));
    DWORD before = GetCurrentTime();
    EXPECT_TRUE(client.disconnect(TRUE));
    // Far below the three seconds allowed for a silent server, so the waiting terminate was found
    // at once.
    EXPECT_LT(GetCurrentTime() - before, 100u);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(GetWindow(parent, GW_CHILD), 0);
    // The posted acknowledgement stayed queued and goes nowhere now.
    headless::pumpMessages();
    EXPECT_EQ(server.terminatesReceived, 1);
}

TEST_F(DdeClientTest, AServerThatNeverAnswersTheTerminateIsGivenThreeSeconds)
{
    DdeTestServer server;
    DdeClient client;
    ASSERT_TRUE(client.connect(parent, "PROGMAN", "PROGMAN"));
    HWND window = client.windowHandle();
    DWORD before = GetCurrentTime();
    EXPECT_TRUE(client.disconnect(TRUE));
    DWORD waited = GetCurrentTime() - before;
    // The wait must last the full limit but end within a tenth of a second after it.
    EXPECT_GE(waited, 3000u);
    EXPECT_LT(waited, 3100u);
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(DdeClientTest, AParentDestroyedDuringTheConversationTakesTheClientAlong)
{
    DdeTestServer server;
    // Held by pointer so that the test can delete the client while the server still lives, after
    // the window is already gone.
    auto client = std::make_unique<DdeClient>();
    ASSERT_TRUE(client->connect(parent, "PROGMAN", "PROGMAN"));
    HWND window = client->windowHandle();
    DestroyWindow(parent);
    // Keeps TearDown from destroying the old handle a second time.
    parent = 0;
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(client->server(), 0);
    client.reset();
    headless::pumpMessages();
    // The window's end sent the one terminate; deleting the client afterwards must not send
    // another.
    EXPECT_EQ(server.terminatesReceived, 1);
}

}  // namespace
