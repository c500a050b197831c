// Tests between real programs: the test process is one program of the
// session (the headless layer, joined to a server of the test's own
// runtime folder), and its peers are between_peer processes it starts.
// Every peer and the server are ended by their ids when the test ends.
#pragma once

#include "PeerMessages.h"
#include "support/LayerTest.h"

#include <chrono>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace between {

class BetweenTest : public LayerTest {
public:
    // What the test's window heard: PeerHello (its own handle) and each PeerAck (the peer's).
    static std::vector<HWND> s_acks;

protected:
    void SetUp() override;
    void TearDown() override;

    struct Peer {
        pid_t pid = 0;
        HWND window = 0;
    };
    // Starts a peer with a window of that class (title = class unless given)
    // and waits until the session shows the window.
    Peer startPeer(const std::string& className, bool hidden = false);
    static HWND waitForWindow(const char* className, const char* title, int waitMs = 5000);
    // Takes posted messages (PeekMessage, PM_REMOVE) with the filter until one comes.
    static bool waitForPosted(MSG* msg, HWND hwnd, UINT first, UINT last, int waitMs = 5000);
    static bool eventually(const std::function<bool()>& condition, int waitMs = 5000);

    // The test's own top-level window; its procedure answers PeerNest as a
    // peer does and records in s_acks.
    HWND m_window = 0;
    std::string m_runtime;
    std::vector<pid_t> m_peers;
    pid_t m_server = 0;
};

using Clock = std::chrono::steady_clock;
int millisecondsSince(Clock::time_point start);

}  // namespace between
