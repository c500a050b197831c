// Ten calculators, the installer, three senders and the test in one
// session: one of them killed while a send to it or from it is under way,
// and the session server killed and a new one started by the next program.
#include "CrowdFixture.h"

#include "CrowdMessages.h"

#include <csignal>
#include <fstream>
#include <sys/wait.h>
#include <thread>

namespace crowd {
namespace {

using between::Clock;
using between::millisecondsSince;

constexpr int Calculators = 10;
constexpr int Members = 3;

void killAfter(pid_t pid, int delayMs)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    ::kill(pid, SIGKILL);
}

bool hasEnded(pid_t pid)
{
    int status = 0;
    return ::waitpid(pid, &status, WNOHANG) == pid;
}

int linesOf(const std::string& path, const std::string& line)
{
    std::ifstream file(path);
    int count = 0;
    for (std::string read; std::getline(file, read);)
        count += read == line;
    return count;
}

TEST_F(CrowdTest, EveryProgramAnswersEveryOther)
{
    startCrowd(Calculators, Members);
    ASSERT_FALSE(HasFailure());
    expectEveryoneAnswersEveryone();
}

TEST_F(CrowdTest, ACalculatorKilledWhileSendsToItWaitLeavesTheOthersWorking)
{
    startCrowd(Calculators, Members);
    ASSERT_FALSE(HasFailure());
    const Program victim = m_calculators[3];
    // Its child windows (the tape, the entry line, the bars' buttons) follow
    // the main window in its block of handles.
    std::vector<HWND> children;
    for (HWND window = victim.window + 1; window < victim.window + 256; ++window)
        if (m_registry->queryWindow(window).ownerPid == static_cast<uint32_t>(victim.pid))
            children.push_back(window);
    ASSERT_FALSE(children.empty());
    // Stopped, it takes no call: every send to it is under way when it dies.
    ASSERT_EQ(::kill(victim.pid, SIGSTOP), 0);
    for (const Program& member : m_members)
        ASSERT_TRUE(PostMessage(member.window, CrowdAsk, victim.window, m_reports));
    std::thread killer(killAfter, victim.pid, 400);
    const auto start = Clock::now();
    EXPECT_EQ(SendMessage(victim.window, WM_GETTEXTLENGTH, 0, 0), 0);
    killer.join();
    EXPECT_LT(millisecondsSince(start), 1500) << "the send waited for the hung time, not for the end";
    for (const MSG& report : takeReports(CrowdAnswered, m_members.size())) {
        EXPECT_EQ(report.lParam, 0) << "a member's send to the dead calculator";
        EXPECT_LT(report.wParam, 1500u) << "a member's send waited for the hung time";
    }

    forget(m_calculators, victim.pid);
    expectGoneFromTheRegistry(victim);
    for (HWND child : children)
        EXPECT_FALSE(IsWindow(child)) << "child window 0x" << std::hex << child;
    expectEveryoneAnswersEveryone();
}

TEST_F(CrowdTest, ASenderKilledWhileItsSendWaitsLeavesTheReceiverAndTheOthersWorking)
{
    startCrowd(Calculators, Members);
    ASSERT_FALSE(HasFailure());
    const Program sender = m_members[1];
    const Program receiver = m_calculators[5];
    ASSERT_EQ(::kill(receiver.pid, SIGSTOP), 0);
    ASSERT_TRUE(PostMessage(sender.window, CrowdAsk, receiver.window, m_reports));
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    ASSERT_EQ(::kill(sender.pid, SIGKILL), 0);
    ASSERT_TRUE(eventually([&] { return hasEnded(sender.pid); }));
    // The receiver takes the call of a program that is gone; its answer goes nowhere.
    ASSERT_EQ(::kill(receiver.pid, SIGCONT), 0);
    EXPECT_EQ(SendMessage(receiver.window, WM_GETTEXTLENGTH, 0, 0), 13);

    forget(m_members, sender.pid);
    expectGoneFromTheRegistry(sender);
    expectEveryoneAnswersEveryone();
}

TEST_F(CrowdTest, AnInstallerKilledWhileASendToItWaitsIsGoneForEveryone)
{
    startCrowd(Calculators, Members);
    ASSERT_FALSE(HasFailure());
    const Program victim = m_installer;
    ASSERT_EQ(::kill(victim.pid, SIGSTOP), 0);
    std::thread killer(killAfter, victim.pid, 400);
    EXPECT_EQ(SendMessage(victim.window, WM_GETTEXTLENGTH, 0, 0), 0);
    killer.join();
    expectGoneFromTheRegistry(victim);
    m_installer = {};
    expectEveryoneAnswersEveryone();
}

// What a program does when the server dies: it carries on alone, says so
// once on its error output, and does not join a later server (its windows
// and handles are its own from then on). The next program to start starts
// a new server, and the programs started after that meet there.
TEST_F(CrowdTest, WhenTheServerDiesEachProgramCarriesOnAloneAndNewProgramsMeetAtANewServer)
{
    startCrowd(Calculators, 2);
    ASSERT_FALSE(HasFailure());
    ASSERT_EQ(::kill(m_server, SIGKILL), 0);
    ASSERT_TRUE(eventually([&] { return ::kill(m_server, 0) != 0; }));

    std::vector<Program> old = m_calculators;
    old.push_back(m_installer);
    old.insert(old.end(), m_members.begin(), m_members.end());
    for (const Program& program : old)
        EXPECT_TRUE(eventually([&] { return linesSaying(program, "left the session") == 1; }))
            << program.name << ": " << errorOutput(program);
    // Each says it under its own name, so a user can tell which program it was.
    EXPECT_EQ(linesSaying(m_installer, "install: left the session"), 1) << errorOutput(m_installer);
    EXPECT_EQ(linesSaying(m_calculators.front(), "nubrik: left the session"), 1) << errorOutput(m_calculators.front());

    // The members keep answering their own windows; nobody ends.
    auto beats = [&](const Program& member) { return linesOf(m_runtime + "/" + member.name + ".beats", "ok"); };
    std::vector<int> beatsBefore;
    for (const Program& member : m_members)
        beatsBefore.push_back(beats(member));
    for (size_t i = 0; i < m_members.size(); ++i)
        EXPECT_TRUE(eventually([&] { return beats(m_members[i]) >= beatsBefore[i] + 5; })) << m_members[i].name;

    // The next program starts a new server; the test meets it there.
    const Program newcomer = start(CALCULATOR_PROGRAM, "newcomer", {});
    session::ConnectOptions options;
    options.start = session::StartServer::Never;
    m_registry.reset();
    ASSERT_TRUE(eventually(
        [&] {
            auto opened = session::SessionConnection::open(options);
            if (opened)
                m_registry = std::move(opened.value());
            return m_registry != nullptr;
        },
        10000));
    m_newServer = static_cast<pid_t>(m_registry->serverPid());
    EXPECT_NE(m_newServer, m_server);
    const HWND newWindow = waitForWindowOf(newcomer.pid, CalculatorTitle);
    ASSERT_NE(newWindow, 0);
    const Program newMember = startMember("NewMember");
    ASSERT_NE(newMember.window, 0);
    // The new server holds the newcomers' windows and its own Program
    // Manager's, never one of a program that lost the old server.
    for (uint16_t window : m_registry->topLevelWindows()) {
        const uint32_t owner = m_registry->queryWindow(window).ownerPid;
        for (const Program& program : old)
            EXPECT_NE(owner, static_cast<uint32_t>(program.pid))
                << "window 0x" << std::hex << window << " of " << program.name << " on the new server";
    }
    EXPECT_EQ(m_registry->findWindow(std::string(CalculatorClass), std::string(CalculatorTitle)), newWindow);
    EXPECT_EQ(m_registry->sendMessage(newWindow, WM_GETTEXTLENGTH, 0, 0), 13);
    EXPECT_EQ(m_registry->sendMessage(newMember.window, CrowdPings, 0, 0), 0);

    for (const Program& program : old) {
        int status = 0;
        EXPECT_EQ(::waitpid(program.pid, &status, WNOHANG), 0)
            << program.name << " ended with status 0x" << std::hex << status << ": " << errorOutput(program);
        EXPECT_EQ(linesSaying(program, "left the session"), 1) << program.name;
    }
}

}  // namespace
}  // namespace crowd
