// A Program Manager server in the test's own process, with its window and a
// client window of the test, and a temporary home: XDG_CONFIG_HOME and
// XDG_DATA_HOME point into it, and so does the program folder whose files
// the items name. The client speaks DDE as an installer does: atoms for the
// initiate, shareable memory for each command.
#pragma once

#include "MenuWriter.h"
#include "ProgmanServer.h"
#include "support/LayerTest.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class ProgmanFixture : public LayerTest {
protected:
    void SetUp() override;
    void TearDown() override;

    struct Ack {
        HWND from = 0;
        WORD status = 0;
        WORD handle = 0;
    };

    // Broadcasts the initiate; the server's window when it answered.
    HWND initiate(const char* application = "PROGMAN", const char* topic = "PROGMAN");
    // Sends one command string and returns the acknowledgement posted for it.
    std::optional<Ack> execute(HWND server, const std::string& command);
    // Posts the terminate; true when the server answered with its own.
    bool terminate(HWND server);

    // A file of the program folder, made executable or not.
    std::string makeProgram(const std::string& name, bool executable = true);
    void makeFile(const std::string& path, const std::string& content);
    // Every file below the temporary home, relative to it, in name order.
    std::vector<std::string> filesBelow(const std::string& folder) const;

    std::string m_home;
    std::string m_programs;  // the program folder, with a blank and a '$' in its name
    HWND m_client = 0;
    HWND m_server = 0;
    std::unique_ptr<ProgmanServer> m_progman;

    static LRESULT CALLBACK clientProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    static std::vector<Ack> s_acks;
    static std::vector<Ack> s_initiateAcks;
    static std::vector<HWND> s_terminates;
};
