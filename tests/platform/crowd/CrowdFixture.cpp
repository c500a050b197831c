/*
 * Starts real programs as child processes, finds their windows through the server's registry, and
 * checks that they can all reach each other. The test posts a request to a member with the report
 * window in lParam; the member carries it out and posts its result back, and takeReports collects
 * the results from the queue. The expected counts come from m_calculators, m_installer and
 * m_members, so these must list exactly the living programs before a check runs. SetUp has to come
 * first, since it creates both the report window and the registry connection.
 */
#include "CrowdFixture.h"

#include "CrowdMessages.h"

#include <algorithm>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <thread>

extern char** environ;

namespace crowd {

namespace {

// Handles the broadcast greeting, whose wParam is the window to answer; the acknowledgement
// carries this window's own handle. The members' reports are not handled here, because takeReports
// picks them out of the queue.
LRESULT reportProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == CrowdHello) {
        SendMessage(static_cast<HWND>(wParam), CrowdAck, hwnd, 0);
        return 1;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

void CrowdTest::SetUp()
{
    BetweenTest::SetUp();
    // A failed ASSERT in the base SetUp returns only from that function, so without this check the
    // set-up would carry on here.
    if (HasFatalFailure())
        return;
    // The calculators find themselves installed here and close without
    // asking about their tapes (Ignore Tape).
    writeFile(pathInWindowsDirectory("win.ini"), "[Nubrik]\nPath=" + windowsDirectory() + "\n");
    writeFile(pathInWindowsDirectory("nubrik.ini"), "[Nubrik]\nExit Style=1\n");

    WNDCLASS wc;
    wc.lpfnWndProc = reportProc;
    wc.lpszClassName = "CrowdReports";
    ASSERT_NE(RegisterClass(&wc), 0);
    m_reports = CreateWindow("CrowdReports", "Reports", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, 0, 0, 0, nullptr);
    ASSERT_NE(m_reports, 0);

    session::ConnectOptions options;
    options.start = session::StartServer::Never;
    auto registry = session::SessionConnection::open(options);
    ASSERT_TRUE(registry) << registry.error();
    m_registry = std::move(registry.value());
}

void CrowdTest::TearDown()
{
    m_registry.reset();
    BetweenTest::TearDown();
    // The pid must be above zero: kill with pid 0 would signal the test's own process group. The
    // field stays 0 unless a test sets it.
    if (m_newServer > 0)
        ::kill(m_newServer, SIGTERM);
}

CrowdTest::Program CrowdTest::start(const std::string& program, const std::string& name,
                                    const std::vector<std::string>& arguments)
{
    std::vector<std::string> words { program };
    words.insert(words.end(), arguments.begin(), arguments.end());
    // The pointers are taken only once words is complete, because a later insertion could move the
    // strings and leave argv dangling.
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string errors = m_runtime + "/" + name + ".err";
    // Descriptor 2 is redirected in the child only. O_TRUNC empties an existing file, so two
    // programs of one test need different names to keep their error output apart.
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    Program started;
    started.name = name;
    const int failed = ::posix_spawn(&started.pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed) {
        ADD_FAILURE() << "cannot start " << program;
        return started;
    }
    m_peers.push_back(started.pid);
    return started;
}

CrowdTest::Program CrowdTest::startCalculator(const std::string& name)
{
    // The calculators are all looked up by the same title, so the pid is what tells them apart. On
    // a timeout the program is still returned, with window 0 and a recorded failure.
    Program calculator = start(CALCULATOR_PROGRAM, name, {});
    calculator.window = waitForWindowOf(calculator.pid, CalculatorTitle);
    EXPECT_NE(calculator.window, 0) << name << "'s window did not appear";
    return calculator;
}

CrowdTest::Program CrowdTest::startMember(const std::string& name)
{
    Program member = start(CROWD_MEMBER, name, { name, m_runtime + "/" + name + ".beats" });
    member.window = waitForWindowOf(member.pid, name.c_str());
    EXPECT_NE(member.window, 0) << name << "'s window did not appear";
    return member;
}

CrowdTest::Program CrowdTest::startInstaller()
{
    Program installer = start(INSTALLER_PROGRAM, "installer", {});
    installer.window = waitForWindowOf(installer.pid, nullptr);
    EXPECT_NE(installer.window, 0) << "the installer's window did not appear";
    return installer;
}

void CrowdTest::startCrowd(int calculators, int members)
{
    // Each start waits for its window before the next begins, so the programs come up one at a
    // time, and the members find the others already there.
    for (int i = 0; i < calculators; ++i)
        m_calculators.push_back(startCalculator("calculator" + std::to_string(i)));
    m_installer = startInstaller();
    for (int i = 0; i < members; ++i)
        m_members.push_back(startMember("Member" + std::to_string(i)));
}

// The window of that title (any when null) the server holds for the process.
HWND CrowdTest::waitForWindowOf(pid_t pid, const char* title)
{
    // Stays 0 if no matching visible window turns up within the 10 seconds, which callers report
    // as a failure.
    HWND found = 0;
    eventually(
        [&] {
            for (HWND window : windowsOf(pid)) {
                const session::WindowInfo info = m_registry->queryWindow(window);
                if (info.visible && (!title || info.title == title)) {
                    found = window;
                    return true;
                }
            }
            return false;
        },
        10000);
    return found;
}

std::vector<HWND> CrowdTest::windowsOf(pid_t pid)
{
    std::vector<HWND> owned;
    for (uint16_t window : m_registry->topLevelWindows())
        if (m_registry->queryWindow(window).ownerPid == static_cast<uint32_t>(pid))
            owned.push_back(window);
    return owned;
}

// waitMs limits each single wait, not the whole call: 3 reports at 5000 ms may take almost 15
// seconds. The first timeout ends the loop; the shortfall is recorded as a failure and the reports
// received so far are still returned. The message filter leaves reports of other kinds queued.
std::vector<MSG> CrowdTest::takeReports(UINT message, size_t count, int waitMs)
{
    std::vector<MSG> reports;
    MSG msg;
    while (reports.size() < count && waitForPosted(&msg, m_reports, message, message, waitMs))
        reports.push_back(msg);
    EXPECT_EQ(reports.size(), count) << "reports of message 0x" << std::hex << message;
    return reports;
}

int CrowdTest::linesSaying(const Program& program, const std::string& words) const
{
    std::ifstream errors(m_runtime + "/" + program.name + ".err");
    int count = 0;
    // Counts lines, not occurrences: a line that holds the words twice adds one. A file that
    // cannot be opened gives 0.
    for (std::string line; std::getline(errors, line);)
        count += line.find(words) != std::string::npos;
    return count;
}

std::string CrowdTest::errorOutput(const Program& program) const
{
    return readFile(m_runtime + "/" + program.name + ".err");
}

// Only drops the entry and does not stop the process. Erasing shifts the later entries, so copy a
// Program before forgetting it if it is needed afterwards.
void CrowdTest::forget(std::vector<Program>& programs, pid_t pid)
{
    std::erase_if(programs, [pid](const Program& program) { return program.pid == pid; });
}

void CrowdTest::expectEveryoneAnswersEveryone()
{
    std::vector<Program> targets = m_calculators;
    if (m_installer.pid)
        targets.push_back(m_installer);
    targets.insert(targets.end(), m_members.begin(), m_members.end());

    // Sends: from the test and from every member to every program.
    for (const Program& target : targets) {
        const LRESULT expected = static_cast<LRESULT>(m_registry->queryWindow(target.window).title.size());
        // A send to a window that is gone yields 0, so an expected length of 0 would let a dead
        // program pass the checks below.
        ASSERT_GT(expected, 0) << target.name;
        EXPECT_EQ(SendMessage(target.window, WM_GETTEXTLENGTH, 0, 0), expected) << target.name;
        for (const Program& member : m_members)
            ASSERT_TRUE(PostMessage(member.window, CrowdAsk, target.window, m_reports)) << member.name;
        for (const MSG& report : takeReports(CrowdAnswered, m_members.size()))
            EXPECT_EQ(report.lParam, expected) << "a member's send to " << target.name;
    }

    // Posts: every member to every other program; the members count theirs.
    std::vector<LRESULT> pingsBefore;
    // The ping counters keep running across calls, so only the increase over these values is
    // compared.
    for (const Program& member : m_members)
        pingsBefore.push_back(SendMessage(member.window, CrowdPings, 0, 0));
    for (const Program& member : m_members)
        for (const Program& target : targets)
            if (target.pid != member.pid)
                PostMessage(member.window, CrowdPost, target.window, m_reports);
    // With 2 calculators, the installer and 3 members there are 6 targets; each member posts to
    // the 5 others, which makes 15 reports. Each member then hears 2 pings, one from each other
    // member.
    for (const MSG& report : takeReports(CrowdPosted, m_members.size() * (targets.size() - 1)))
        EXPECT_EQ(report.lParam, TRUE) << "a post to window " << report.wParam;
    for (size_t i = 0; i < m_members.size(); ++i) {
        const LRESULT expected = pingsBefore[i] + static_cast<LRESULT>(m_members.size() - 1);
        // A reported post has only been queued, so the receiver may need a little longer to count
        // it.
        EXPECT_TRUE(eventually([&] { return SendMessage(m_members[i].window, CrowdPings, 0, 0) == expected; }))
            << m_members[i].name << " heard " << SendMessage(m_members[i].window, CrowdPings, 0, 0);
    }

    // Broadcasts reach exactly the living: each member and the report window acknowledge.
    for (const Program& member : m_members)
        PostMessage(member.window, CrowdShout, 0, m_reports);
    // With 3 members each shout must collect 4 acknowledgements: one from every member, the
    // shouter included, and one from the report window.
    for (const MSG& report : takeReports(CrowdShouted, m_members.size()))
        EXPECT_EQ(report.lParam, static_cast<LRESULT>(m_members.size() + 1)) << "acknowledgements of a broadcast";

    // FindWindow finds a living calculator, for the test and for every member.
    auto isLivingCalculator = [&](HWND window) {
        // Several calculators share class and title and FindWindow may return any of them, so a
        // match with one in the list is enough.
        return std::any_of(m_calculators.begin(), m_calculators.end(),
                           [window](const Program& calculator) { return calculator.window == window; });
    };
    EXPECT_TRUE(isLivingCalculator(FindWindow(CalculatorClass, CalculatorTitle)));
    for (const Program& member : m_members)
        PostMessage(member.window, CrowdFind, 0, m_reports);
    for (const MSG& report : takeReports(CrowdFound, m_members.size()))
        EXPECT_TRUE(isLivingCalculator(static_cast<HWND>(report.lParam))) << "window " << report.lParam;
}

void CrowdTest::expectGoneFromTheRegistry(const Program& program)
{
    // The registry may lag behind the end of the process, so this check waits; the ones after it
    // rely on the removal and test once. If the program was a member, forget it first, or a report
    // would be expected from it too.
    EXPECT_TRUE(eventually([&] { return windowsOf(program.pid).empty(); })) << program.name;
    EXPECT_FALSE(IsWindow(program.window)) << program.name;
    EXPECT_EQ(SendMessage(program.window, WM_GETTEXTLENGTH, 0, 0), 0) << program.name;
    EXPECT_FALSE(PostMessage(program.window, CrowdPing, 0, 0)) << program.name;
    for (const Program& member : m_members)
        PostMessage(member.window, CrowdCheck, program.window, m_reports);
    for (const MSG& report : takeReports(CrowdChecked, m_members.size()))
        EXPECT_EQ(report.lParam, FALSE) << "a member still sees " << program.name;
}

}  // namespace crowd
