// The real help viewer protocol: a stand-in viewer on PATH records its
// arguments and every line it is sent.
#include "platform/Api.h"
#include "support/LayerTest.h"
#include "system/ServiceSettings.h"

#include <chrono>
#include <cstdlib>
#include <sys/stat.h>
#include <thread>

namespace {

class HelpLauncherTest : public LayerTest {
protected:
    void SetUp() override
    {
        LayerTest::SetUp();
        // Without a recorder the calls go to a real viewer process instead of being noted down in
        // the test.
        platform::setHelpRecorder(nullptr);
        const std::string bin = pathInWindowsDirectory("bin");
        mkdir(bin.c_str(), 0755);
        m_log = pathInWindowsDirectory("viewer.log");
        // The script logs its arguments, then each line of its input, and "end" once that input is
        // closed. It does not act on "quit" itself, so "end" shows that the sender has closed the
        // pipe.
        writeFile(bin + "/nubrik-help",
                  "#!/bin/sh\necho \"args $*\" >> '" + m_log + "'\nwhile read line; do echo \"$line\" >> '" + m_log
                      + "'; done\necho end >> '" + m_log + "'\n");
        chmod((bin + "/nubrik-help").c_str(), 0755);
        m_oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        setenv("PATH", (bin + ":" + m_oldPath).c_str(), 1);
    }
    void TearDown() override
    {
        setenv("PATH", m_oldPath.c_str(), 1);
        LayerTest::TearDown();
    }
    // Waits until the log holds the expected text, or a few seconds have passed.
    std::string logOnceItHolds(const std::string& expected) const
    {
        std::string log;
        // Up to 100 tries with 30 ms between them, about three seconds. The last text read is
        // returned even if it never matched, so a failing test shows what the log held.
        for (int tries = 0; tries < 100; ++tries) {
            log = readFile(m_log);
            if (log == expected)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
        }
        return log;
    }

    std::string m_log;
    std::string m_oldPath;
};

TEST_F(HelpLauncherTest, OneViewerTakesLaterTopicsAndQuitOnItsInput)
{
    const char* file = "/opt/nubrik/nubrik.hlp";
    // The first topic travels as an argument, the later ones as lines on the input. A second
    // viewer would add another "args" line to the log.
    ASSERT_TRUE(WinHelp(1, file, HELP_KEY, reinterpret_cast<ULONG_PTR>("Keyboard")));
    ASSERT_TRUE(WinHelp(1, file, HELP_KEY, reinterpret_cast<ULONG_PTR>("Paper Tape")));
    ASSERT_TRUE(WinHelp(1, file, HELP_QUIT, 0));
    EXPECT_EQ(logOnceItHolds("args /opt/nubrik/nubrik.hlp Keyboard\nkey Paper Tape\nquit\nend\n"),
              "args /opt/nubrik/nubrik.hlp Keyboard\nkey Paper Tape\nquit\nend\n");
}

TEST_F(HelpLauncherTest, MissingViewerFailsTheCall)
{
    // Replaces the whole search path, so no viewer can be found; TearDown puts the old one back.
    setenv("PATH", "/nonexistent", 1);
    EXPECT_FALSE(WinHelp(1, "/x.hlp", HELP_KEY, reinterpret_cast<ULONG_PTR>("k")));
}

}  // namespace
