// The session of a program that reached the session server: window handles
// leased from it, this program's windows published in its registry, atoms
// and shared memory kept by it, and calls to other programs' windows
// carried through it. Calls from other programs are served here too, on the
// main thread, whenever the program waits: in its message loop (the socket
// ends the backend's wait) or in a send of its own (nested to any depth).
#pragma once

#include "session/SessionAtoms.h"
#include "session/SessionConnection.h"
#include "session/SessionLink.h"
#include "session/SessionMemory.h"
#include "windows/FocusState.h"
#include "windows/HandleSpace.h"

#include <memory>

namespace platform {

class ServerSession : public SessionLink, private session::CallHandler {
public:
    // None when the server cannot be reached (nor started): the program then
    // runs alone for its whole life.
    static std::unique_ptr<ServerSession> join(session::StartServer start);
    ~ServerSession() override;
    uint32_t serverPid() const { return m_connection->serverPid(); }

    HandleSpace& handles() override { return m_handles; }
    FocusState& focus() override { return m_focus; }
    AtomTable& atoms() override { return m_atoms; }
    GlobalMemory& sharedMemory() override { return m_memory; }

    void windowChanged(const WindowNotice& notice) override;
    void windowGone(HWND hwnd) override;
    void focusMoved(HWND hwnd) override;
    void activationMoved(HWND hwnd) override;

    std::optional<LRESULT> sendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    bool postMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    std::optional<std::vector<HWND>> sessionTopLevels() override;
    HWND findWindow(const char* className, const char* title) override;
    bool isWindow(HWND hwnd) override;
    HWND sessionFocus() override;
    HWND sessionActive() override;
    HWND focusOther(HWND hwnd) override;
    HWND activateOther(HWND hwnd) override;
    bool otherWindowRect(HWND hwnd, RECT* rect) override;
    bool moveOther(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) override;
    void watchProgram(DWORD program) override;

    void dispatchIncoming() override;
    bool inSendFromOtherProgram() const override { return m_serving > 0; }
    int wakeDescriptor() const override;
    int longestWaitMs() const override;

private:
    explicit ServerSession(std::unique_ptr<session::SessionConnection> connection);
    bool connected() const { return m_connection->connected(); }

    // session::CallHandler: what other programs ask of this one's windows.
    session::CallResult serveCall(const session::CallRequest& request) override;
    session::CallResult serveRequest(const session::CallRequest& request);
    session::CallResult serveMessage(const session::CallRequest& request);
    void followFocus(const session::CallRequest& request);
    void followActivation(const session::CallRequest& request);
    session::CallResult serveWindowRect(const session::CallRequest& request);
    session::CallResult serveWindowPos(const session::CallRequest& request);
    void reportEndedPrograms();
    void tellFocus();

    std::unique_ptr<session::SessionConnection> m_connection;
    HandleSpace m_handles;
    FocusState m_focus;
    SessionAtoms m_atoms;
    SessionMemory m_memory;
    int m_serving { 0 };
    // Set while this program carries out a change the session made (a
    // focus or activation moved by another program): the session knows it
    // already and is not told again.
    bool m_followingFocus { false };
    bool m_followingActivation { false };
    HWND m_toldFocus { 0 };
    // Where the focus went since the session was last told, if anywhere.
    HWND m_focusToTell { 0 };
    HWND m_toldActive { 0 };
};

}  // namespace platform
