// The demonstration between the real programs, each a process of its own
// in a session of the test's own on the test's display: the installer, the
// calculator it starts from the installed folder, and a driver program that
// presses the buttons as a user would and writes what the calculator shows
// after every step. It runs with the desktop tests (scripts/test-desktop),
// which set NUBRIK_DEMO_ON_DESKTOP; elsewhere it is skipped, so that no
// window of it appears on a user's own desktop.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

const std::string UserSettings = "[Nubrik]\nSyntax=261\nDecimals=-1\n";

class DemoBetweenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::getenv("NUBRIK_DEMO_ON_DESKTOP") || !std::getenv("DISPLAY"))
            GTEST_SKIP() << "runs with the desktop tests";
        char pattern[] = "/tmp/nubrik-demo-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        for (const char* folder : { "/windows", "/runtime", "/home", "/Nubrik" })
            ASSERT_EQ(mkdir((root + folder).c_str(), 0700), 0);
        installed = root + "/Nubrik";
        // The calculator runs from the installed folder and finds the
        // session server beside its real file.
        ASSERT_EQ(symlink(CALCULATOR_PROGRAM, (installed + "/nubrik").c_str()), 0);
        write(root + "/windows/win.ini", "[Nubrik]\nPath=" + installed + "\n");
        // The display and the rest of the desktop's environment as given;
        // the programs' own folders and session are the test's.
        const std::vector<std::string> own { "WINDIR=" + root + "/windows", "XDG_RUNTIME_DIR=" + root + "/runtime",
                                             "HOME=" + root + "/home", "NUBRIK_SESSION_LINGER_MS=500" };
        for (char** entry = environ; *entry; ++entry) {
            std::string variable = *entry;
            std::string name = variable.substr(0, variable.find('='));
            if (name != "WINDIR" && name != "XDG_RUNTIME_DIR" && name != "HOME" && name != "NUBRIK_BACKEND" &&
                name != "NUBRIK_SESSION_LINGER_MS")
                environment.push_back(variable);
        }
        environment.insert(environment.end(), own.begin(), own.end());
    }

    void TearDown() override
    {
        for (pid_t pid : started) {
            if (waitpid(pid, nullptr, WNOHANG) == 0) {
                kill(pid, SIGKILL);
                waitpid(pid, nullptr, 0);
            }
        }
        std::error_code ignored;
        if (!root.empty())
            std::filesystem::remove_all(root, ignored);
    }

    static void write(const std::string& path, const std::string& content) { std::ofstream(path) << content; }
    static std::string read(const std::string& path)
    {
        std::ostringstream content;
        content << std::ifstream(path).rdbuf();
        return content.str();
    }

    // Starts a program with the test's environment; its output goes to the pipe when given.
    pid_t start(const char* program, int outputPipe = -1, std::string argument = "")
    {
        std::vector<char*> envp;
        for (std::string& entry : environment)
            envp.push_back(entry.data());
        envp.push_back(nullptr);
        std::string name = program;
        char* argv[] = { name.data(), argument.empty() ? nullptr : argument.data(), nullptr };
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (outputPipe >= 0)
            posix_spawn_file_actions_adddup2(&actions, outputPipe, STDOUT_FILENO);
        pid_t pid = 0;
        int failed = posix_spawn(&pid, program, &actions, nullptr, argv, envp.data());
        posix_spawn_file_actions_destroy(&actions);
        EXPECT_EQ(failed, 0) << program;
        if (failed == 0)
            started.push_back(pid);
        return pid;
    }

    // Everything the program writes until it ends, or until the time is up,
    // or until the output holds the marker when one is given.
    static std::string outputUntilEnd(int readEnd, int waitMs, const std::string& marker = "")
    {
        std::string output;
        const auto start = std::chrono::steady_clock::now();
        char buffer[4096];
        while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(waitMs)) {
            pollfd wait { readEnd, POLLIN, 0 };
            if (poll(&wait, 1, 200) <= 0)
                continue;
            ssize_t got = ::read(readEnd, buffer, sizeof buffer);
            if (got <= 0)
                break;
            output.append(buffer, static_cast<size_t>(got));
            if (!marker.empty() && output.find(marker) != std::string::npos)
                break;
        }
        return output;
    }

    static bool endsWithin(pid_t pid, int waitMs)
    {
        const auto start = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(waitMs)) {
            if (waitpid(pid, nullptr, WNOHANG) == pid)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    std::string root;
    std::string installed;
    std::vector<std::string> environment;
    std::vector<pid_t> started;
};

// A step's line of the driver: its fields by name (the texts last, blanks and all).
using StepReport = std::map<std::string, std::string>;

std::map<int, StepReport> stepsOf(const std::string& output)
{
    std::map<int, StepReport> steps;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string word;
        int step = -1;
        if (!(words >> word) || word != "step" || !(words >> step))
            continue;
        while (words >> word) {
            size_t equals = word.find('=');
            if (equals == std::string::npos)
                continue;
            std::string value = word.substr(equals + 1);
            // The texts come last and may hold blanks.
            if (word.compare(0, equals, "texts") == 0) {
                std::string rest;
                std::getline(words, rest);
                value += rest;
            }
            steps[step][word.substr(0, equals)] = value;
        }
    }
    return steps;
}

// Whether one of the calculator's windows shows exactly this text.
bool shows(const StepReport& report, const std::string& text)
{
    std::istringstream texts(report.count("texts") ? report.at("texts") : "");
    std::string one;
    while (std::getline(texts, one, '|'))
        if (one == text)
            return true;
    return false;
}

TEST_F(DemoBetweenTest, TheInstallerDrivesTheRealCalculatorToTheEnd)
{
    write(installed + "/nubrik.ini", UserSettings);
    pid_t installer = start(INSTALLER_PROGRAM);
    int output[2];
    ASSERT_EQ(pipe(output), 0);
    start(DEMO_DRIVER, output[1]);
    close(output[1]);
    const std::string driven = outputUntilEnd(output[0], 200000);
    close(output[0]);
    SCOPED_TRACE(driven);
    const std::map<int, StepReport> steps = stepsOf(driven);
    // Every step is reported but those followed by a timed one.
    ASSERT_EQ(steps.size(), 23u);

    EXPECT_EQ(steps.at(3).at("lines"), "5");
    EXPECT_TRUE(shows(steps.at(3), "15"));
    EXPECT_EQ(steps.at(5).at("lines"), "12");
    EXPECT_TRUE(shows(steps.at(5), "2"));
    EXPECT_LT(std::stoi(steps.at(6).at("height")), std::stoi(steps.at(4).at("height")));
    // Step 7's size, as it stands once the File menu of steps 8 and 9 has gone.
    EXPECT_EQ(steps.at(9).at("height"), steps.at(4).at("height"));
    EXPECT_EQ(steps.at(10).at("selected"), "8,9,10");
    EXPECT_EQ(steps.at(13).at("selected"), "8,9,10");
    EXPECT_TRUE(shows(steps.at(13), "11.666666666667"));
    EXPECT_TRUE(shows(steps.at(14), "11.67"));
    EXPECT_TRUE(shows(steps.at(22), "405.53"));
    EXPECT_EQ(driven.find("input changed"), std::string::npos);
    EXPECT_NE(driven.find("closed"), std::string::npos);

    EXPECT_TRUE(endsWithin(installer, 10000));
    EXPECT_EQ(read(installed + "/nubrik.ini"), UserSettings);
    EXPECT_FALSE(std::filesystem::exists(installed + "/qxuser.ini"));
}

// Killed in the middle of the demonstration, the installer cannot unlock
// the calculator: the calculator lifts the lock itself.
TEST_F(DemoBetweenTest, TheCalculatorTakesKeysAgainWhenTheInstallerIsKilledMidway)
{
    write(installed + "/nubrik.ini", UserSettings);
    pid_t installer = start(INSTALLER_PROGRAM);
    int output[2];
    ASSERT_EQ(pipe(output), 0);
    start(DEMO_DRIVER, output[1], "5");
    close(output[1]);
    std::string driven = outputUntilEnd(output[0], 60000, "waiting for the installer's end");
    const std::map<int, StepReport> steps = stepsOf(driven);
    ASSERT_TRUE(steps.count(5)) << driven;
    EXPECT_EQ(steps.at(5).at("lines"), "12") << "the demonstration had driven the calculator";
    EXPECT_EQ(driven.find("input changed"), std::string::npos) << "the lock did not hold";

    kill(installer, SIGKILL);
    driven += outputUntilEnd(output[0], 40000);
    close(output[0]);
    EXPECT_NE(driven.find("unlocked"), std::string::npos) << driven;
    EXPECT_NE(driven.find("closed"), std::string::npos) << driven;
}

}  // namespace
