// A program's connection to its session. Every request waits for its
// answer; while it waits, calls the server forwards to this program are
// served at once through the CallHandler (nested to any depth) and posted
// messages are queued in order, to be taken with takePosted. The socket is
// also to be watched by the program's own wait: when it is readable, pump().
//
// When the session is lost (the server ended or broke the protocol), every
// request fails from then on (0, false, empty) and the program carries on
// alone.
#pragma once

#include "CallHandler.h"
#include "Protocol.h"
#include "Result.h"
#include "SharedMemory.h"
#include "UniqueFd.h"

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace session {

// Never: join a running server only. AlreadyStarted: a server was started
// already (startServerEarly) and is waited for, not started again.
enum class StartServer { WhenMissing, Never, AlreadyStarted };

struct ConnectOptions {
    std::string serverProgram; // empty: nubrik-session beside the executable
    StartServer start = StartServer::WhenMissing;
    int startWaitMs = 2000;    // how long a server just started may take to answer
};

// A message another program posted to one of this program's windows.
using PostedMessage = IncomingPost;

// Which posted messages to take: window 0 takes any window's, and a range
// of 0..0 any message.
struct PostFilter {
    uint16_t window = 0;
    uint16_t first = 0;
    uint16_t last = 0;
};

enum class Removal { Keep, Remove };

// Starts the server when none answers, without waiting for it, so that it
// gets ready while the program does its own start; AlreadyStarted for open
// when it did, WhenMissing when a server answered (or none could be started).
StartServer startServerEarly(const std::string& serverProgram = {});

class SessionConnection {
public:
    static Result<std::unique_ptr<SessionConnection>> open(const ConnectOptions& options = {});
    ~SessionConnection();

    void setCallHandler(CallHandler* handler) { m_handler = handler; }
    int socket() const { return m_socket.get(); }
    bool connected() const { return m_socket.valid(); }
    uint32_t serverPid() const { return m_serverPid; }

    // Handles and windows
    HandleLease leaseHandles(uint16_t count);
    bool publishWindow(const PublishWindow& window);
    bool unpublishWindow(uint16_t window);
    // The same without waiting for the answer: the server takes a program's
    // requests in order, so every later request sees the change.
    void announceWindow(const PublishWindow& window);
    void withdrawWindow(uint16_t window);
    uint16_t findWindow(const std::optional<std::string>& className, const std::optional<std::string>& title);
    std::vector<uint16_t> topLevelWindows();
    WindowInfo queryWindow(uint16_t window);

    // Atoms
    uint16_t addAtom(const std::string& name);
    uint16_t findAtom(const std::string& name);
    uint16_t deleteAtom(uint16_t atom);
    std::string atomName(uint16_t atom);

    // Shared memory
    uint16_t allocShared(uint32_t size);
    void* lockShared(uint16_t handle);
    bool unlockShared(uint16_t handle);
    uint32_t sharedSize(uint16_t handle);
    bool freeShared(uint16_t handle);

    // Focus and activation: a change returns once the other programs
    // concerned have handled it.
    uint16_t focus();
    uint16_t activeWindow();
    uint16_t setFocus(uint16_t window);
    uint16_t setActiveWindow(uint16_t window);
    // The same for a window of this program, without waiting: the other
    // programs are told in the server's own time, and every later request
    // sees the change.
    void announceFocus(uint16_t window);
    void announceActiveWindow(uint16_t window);

    // Calls and posts
    CallResult call(const CallRequest& request);
    // The window procedure's result, or 0 when the call failed.
    int32_t sendMessage(uint16_t window, uint16_t message, uint16_t wParam, int32_t lParam);
    bool postMessage(uint16_t window, uint16_t message, uint16_t wParam, int32_t lParam);

    // Takes what has arrived, without waiting.
    void pump();
    // Waits up to timeoutMs for something to arrive and takes it; false when
    // nothing came.
    bool waitForInput(int timeoutMs);
    std::optional<PostedMessage> takePosted(const PostFilter& filter = {}, Removal removal = Removal::Remove);

    // Which program sent the call being served now (its process id), 0 when
    // none is, or the server asked.
    uint32_t senderOfServedCall() const { return m_servedSender; }
    // Asks to be told when that program ends; each time the server says one
    // has, takeEndedProgram returns it once.
    void watchProgram(uint32_t pid);
    std::optional<uint32_t> takeEndedProgram();
    // How long the program's own wait may last before pump() must run again
    // (while a call is being served, to tell the server this program is
    // alive); -1 for no limit.
    int pumpTimeoutMs() const;

private:
    struct Reply {
        Message body;
        UniqueFd file;
    };

    explicit SessionConnection(UniqueFd socket);
    bool greet(int waitMs);
    template <typename T> std::optional<T> ask(const Message& request, UniqueFd* file = nullptr);
    void tell(const Message& request);
    int32_t askValue(const Message& request);
    std::optional<Reply> awaitReply(uint32_t id, int waitMs = -1);
    // Whether a request may run the window procedures of calls that arrive
    // while it waits: a send, and a focus or activation change (whose old
    // holder may send to us before the server answers), may; a question the
    // server answers by itself (the focus, an atom, a window's registration)
    // may not, since the program asks those from anywhere, in the middle of
    // painting too, and a window procedure must run only in the program's
    // message loop or its own send.
    static bool servesCallsWhileWaiting(const Message& request);
    void serveDeferredCalls();
    bool readOne(int timeoutMs);
    void take(uint32_t id, Message& body, UniqueFd file);
    void serve(uint32_t callId, const IncomingCall& call);
    bool sendNow(uint32_t id, const Message& message);
    void keepAlive();
    void lose(const std::string& why);

    UniqueFd m_socket;
    CallHandler* m_handler { nullptr };
    uint32_t m_serverPid { 0 };
    uint32_t m_nextId { 1 };
    int m_aliveIntervalMs { 1000 };
    int64_t m_lastAlive { 0 };
    int m_serving { 0 };
    std::map<uint32_t, Reply> m_replies;
    std::set<uint32_t> m_unawaited; // requests whose answers are dropped
    std::deque<PostedMessage> m_posted;
    int m_deferring { 0 };  // > 0 while a request that may not serve calls waits
    std::deque<std::pair<uint32_t, IncomingCall>> m_deferredCalls;
    uint32_t m_servedSender { 0 };
    std::deque<uint32_t> m_endedPrograms;
    SharedMemory m_memory;
};

}
