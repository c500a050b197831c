// A DDE server window of the test itself, standing in for Program Manager:
// it answers an initiate for its application and topic, records each
// command and acknowledges it as the case asks, and answers a terminate
// by posting its own.
#pragma once

#include "platform/Api.h"

#include <string>
#include <vector>

class DdeTestServer {
public:
    enum class Acknowledge { DuringSend, Posted, Never };

    explicit DdeTestServer(std::string application = "PROGMAN", std::string topic = "PROGMAN");
    ~DdeTestServer();
    DdeTestServer(const DdeTestServer&) = delete;
    DdeTestServer& operator=(const DdeTestServer&) = delete;

    HWND window() const { return m_window; }

    Acknowledge acknowledge = Acknowledge::DuringSend;
    WORD status = 0x8000;  // accepted
    // Posts its terminate as soon as a command came, so the client's wait finds it.
    bool terminatesAfterEachCommand = false;
    // After acknowledging during the send, takes the freed block's handle
    // again for a block of its own, which the client must leave alone.
    bool reclaimsFreedHandle = false;

    std::vector<std::string> commands;
    std::vector<HGLOBAL> blocks;
    HWND client = 0;
    int terminatesReceived = 0;
    bool blockAliveDuringSend = false;
    HGLOBAL reclaimed = 0;

    // Every live server, in the order they answered the last initiate.
    static std::vector<HWND>& answered();

private:
    static LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void onExecute(HWND from, HGLOBAL block);

    std::string m_application;
    std::string m_topic;
    HWND m_window { 0 };
};

// Allocates and frees blocks until the handle comes round again, and keeps
// that one: a second free of the old block would then free this one.
HGLOBAL reclaimHandle(HGLOBAL handle);
