// Many programs of one session at once: real calculators and the real
// installer on the headless backend, crowd_member senders, and the test
// process, all joined to a server of the test's own runtime folder.
// The calculators and the installer send nothing of their own accord;
// the members and the test send to them and to each other.
#pragma once

#include "BetweenFixture.h"
#include "session/SessionConnection.h"

#include <memory>
#include <string>
#include <vector>

namespace crowd {

class CrowdTest : public between::BetweenTest {
protected:
    void SetUp() override;
    void TearDown() override;

    struct Program {
        pid_t pid = 0;
        HWND window = 0;
        std::string name;  // its error output is <runtime>/<name>.err
    };

    // Starts the programs and waits until the session shows each one's window.
    void startCrowd(int calculators, int members);
    Program startCalculator(const std::string& name);
    Program startMember(const std::string& name);
    Program startInstaller();

    // Every program of the crowd answers every sender, posts arrive, a
    // broadcast reaches exactly the living members, FindWindow finds a
    // living calculator.
    void expectEveryoneAnswersEveryone();
    // The program is gone from the registry: no window of its pid, and
    // neither the test nor a member sees its window any more.
    void expectGoneFromTheRegistry(const Program& program);

    // The top-level windows the server holds for a process.
    std::vector<HWND> windowsOf(pid_t pid);
    // Waits for `count` reports of that kind posted to the report window.
    std::vector<MSG> takeReports(UINT message, size_t count, int waitMs = 5000);
    int linesSaying(const Program& program, const std::string& words) const;
    std::string errorOutput(const Program& program) const;
    static void forget(std::vector<Program>& programs, pid_t pid);

    std::vector<Program> m_calculators;
    std::vector<Program> m_members;
    Program m_installer;  // pid 0 once it is gone
    // The window the members report to; it acknowledges CrowdHello.
    HWND m_reports = 0;
    // A connection of its own that reads the server's registry (owners).
    std::unique_ptr<session::SessionConnection> m_registry;
    pid_t m_newServer = 0;

    Program start(const std::string& program, const std::string& name, const std::vector<std::string>& arguments);
    HWND waitForWindowOf(pid_t pid, const char* title);
};

}  // namespace crowd
