// One conversation with a DDE server, carried by a hidden child window:
// connect, execute one command or more, disconnect.
//
// The protocol, as the client sees it:
//   initiate  sent to every top-level window; a server answers with a
//             WM_DDE_ACK sent back during the broadcast, carrying the two
//             atoms, which the client deletes.
//   execute   sent to the server with a shareable memory block holding the
//             command. The block is freed exactly once: by the handler of
//             an acknowledgement that arrives during the send, or else by
//             execute itself when the send returns.
//   terminate posted to the server; the client waits at most 3000 ms for
//             the server's terminate and takes nothing else from the queue.
#pragma once

#include "framework/Window.h"

class DdeClient : public Window {
public:
    DdeClient() = default;
    ~DdeClient() override;

    // Nonzero when a server answered; the conversation is then open.
    BOOL connect(HWND parent, LPCSTR application, LPCSTR topic);
    // Nonzero when the command was handed to the server.
    BOOL execute(LPCSTR command);
    // Ends the conversation; with waiting, gives the server up to 3000 ms
    // to answer. Always nonzero.
    BOOL disconnect(BOOL wait);

    // Whether the server acknowledged the last command and said no. A
    // command acknowledged only after the send counts as accepted: its
    // answer is never seen.
    bool lastCommandRefused() const { return m_acknowledged && (m_status & ACK_POSITIVE) == 0; }
    HWND server() const { return m_server; }

    // Window
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    LPCSTR className() override;

    static constexpr WORD ACK_POSITIVE = 0x8000;
    static constexpr DWORD TERMINATE_WAIT_MS = 3000;

private:
    void waitForTerminate(DWORD started);

    WORD m_pending { 0 };
    WORD m_status { 0 };
    HWND m_server { 0 };
    HGLOBAL m_command { 0 };
    bool m_acknowledged { false };
    bool m_disconnecting { false };
    bool m_beingDestroyed { false };
};
