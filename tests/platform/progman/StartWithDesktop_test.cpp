// Starting with the desktop: the load= line of win.ini kept as an autostart
// entry, and the login starter that entry runs.
#include "support/LayerTest.h"
#include "system/LoadLineEntries.h"
#include "system/LoginAutostart.h"

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>

// POSIX leaves this declaration to the program. Handing it to posix_spawn gives the starter the
// variables set with setenv just before.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// Each kept line gets its newline back, the last one too if the text ended without one. Matching
// at position 0 alone means a prefix in the middle of a line does not count.
std::string linesStartingWith(const std::string& text, const std::string& prefix)
{
    std::string kept;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(prefix, 0) == 0)
            kept += line + "\n";
    return kept;
}

// A file that does not exist reads as an empty string, so a test may poll for a file before
// another program has created it.
std::string contentOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST(LoadLineEntries, SplitsAtCommaBlankAndSemicolon)
{
    using Entries = std::vector<std::string>;
    // Separators in a row yield no empty entries: "/a/x, /b/y;;/c/z " gives three paths. There is
    // no quoting here, so a path with a blank falls apart, as "/opt/Vesk Tools/nubrik" does into
    // two entries.
    const std::pair<const char*, Entries> cases[] = {
        { "", {} },
        { "/opt/a/nubrik.exe", { "/opt/a/nubrik.exe" } },
        { "/a/x,/b/y", { "/a/x", "/b/y" } },
        { "/a/x, /b/y;;/c/z ", { "/a/x", "/b/y", "/c/z" } },
        { " ,; ", {} },
        { "/opt/Vesk Tools/nubrik", { "/opt/Vesk", "Tools/nubrik" } },
    };
    for (const auto& [line, entries] : cases)
        EXPECT_EQ(platform::loadLineEntries(line), entries) << line;
}

// Gives each test its own configuration folder and puts the built starter's folder first on PATH.
// Both variables belong to the whole process, so TearDown has to put them back before the next
// test.
class StartWithDesktop : public LayerTest {
protected:
    void SetUp() override
    {
        LayerTest::SetUp();
        // mkdtemp writes the chosen name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/progman-login-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_home = pattern;
        ::setenv("XDG_CONFIG_HOME", (m_home + "/config").c_str(), 1);
        // The autostart entry names the starter found on PATH, as beside the programs.
        const char* path = std::getenv("PATH");
        // Copied before PATH is set, because setenv may invalidate the pointer getenv returned.
        m_oldPath = path ? path : "";
        ::setenv("PATH", (fs::path(NUBRIK_LOAD_PROGRAM).parent_path().string() + ":" + m_oldPath).c_str(), 1);
    }
    void TearDown() override
    {
        ::setenv("PATH", m_oldPath.c_str(), 1);
        ::unsetenv("XDG_CONFIG_HOME");
        // With an error code remove_all reports failure instead of throwing, so the base class is
        // still torn down.
        std::error_code error;
        fs::remove_all(m_home, error);
        LayerTest::TearDown();
    }

    std::string entryPath() const { return m_home + "/config/autostart/nubrik-load.desktop"; }
    bool entryExists() const { return fs::exists(entryPath()); }

    std::string m_home;
    std::string m_oldPath;
};

TEST_F(StartWithDesktop, WritingTheLoadLineWritesTheEntry)
{
    ASSERT_TRUE(WriteProfileString("windows", "load", "/opt/nubrik/nubrik.exe"));
    ASSERT_TRUE(entryExists());
    // The whole file is compared, so a changed, added or reordered key fails here. The starter and
    // its one argument, the Windows directory, are quoted separately, which keeps a blank in
    // either path from splitting it.
    EXPECT_EQ(contentOf(entryPath()),
              "[Desktop Entry]\n"
              "Type=Application\n"
              "Version=1.0\n"
              "Name=Nubrik programs at login\n"
              "Comment=Starts the programs of win.ini's load= line, minimised\n"
              "Exec=\"" NUBRIK_LOAD_PROGRAM "\" \"" + windowsDirectory() + "\"\n"
              "Terminal=false\n"
              "NoDisplay=true\n"
              "X-GNOME-Autostart-enabled=true\n");
}

// The installer runs from its distribution folder, which the user may delete
// afterwards; the starter installed beside the program on the line must win.
TEST_F(StartWithDesktop, TheEntryNamesTheStarterInstalledBesideAProgramOnTheLine)
{
    // The line below names three folders in turn: /opt/gone, which has no starter, the one whose
    // nubrik-load lacks execute permission, and this one. The search must pass over the first two;
    // copy_file carries the permission bits along, so the copy here can run.
    const std::string installed = m_home + "/Vesk/NUBRIK";
    fs::create_directories(installed);
    fs::copy_file(NUBRIK_LOAD_PROGRAM, installed + "/nubrik-load");
    const std::string notRunnable = m_home + "/Other";
    fs::create_directories(notRunnable);
    std::ofstream(notRunnable + "/nubrik-load") << "not a program\n";

    ASSERT_TRUE(WriteProfileString("windows", "load", ("/opt/gone/x " + notRunnable + "/tool;" + installed + "/nubrik").c_str()));
    EXPECT_NE(contentOf(entryPath()).find("Exec=\"" + installed + "/nubrik-load\" "), std::string::npos)
        << contentOf(entryPath());
}

TEST_F(StartWithDesktop, TheEntryFollowsTheLine)
{
    // The steps share one win.ini and run in order, so each expected entry depends on what the
    // steps before it left behind.
    struct Step {
        const char* section;
        const char* key;
        const char* value;
        bool entry;
    };
    // Section and key match in any case. Writing device leaves the entry as it was, and " , "
    // counts as an empty line because it holds separators alone. A null value deletes the key and
    // a null key the whole section; both take the entry away. A load key in another section
    // creates none.
    const Step steps[] = {
        { "Windows", "LOAD", "/opt/a/x", true },
        { "windows", "load", "", false },
        { "windows", "load", "/opt/a/x, /opt/b/y", true },
        { "windows", "device", "PDF,PDF,out.pdf", true },
        { "windows", "load", " , ", false },
        { "windows", "load", "/opt/a/x", true },
        { "windows", "load", nullptr, false },
        { "windows", "load", "/opt/a/x", true },
        { "windows", nullptr, nullptr, false },
        { "Nubrik", "load", "/opt/a/x", false },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.section) + " " + (step.key ? step.key : "-") + "="
                     + (step.value ? step.value : "-"));
        ASSERT_TRUE(WriteProfileString(step.section, step.key, step.value));
        EXPECT_EQ(entryExists(), step.entry);
    }
}

TEST_F(StartWithDesktop, APrivateProfileOrAFailedWriteLeavesTheEntryAlone)
{
    // Same section and key, but another file: the entry belongs to win.ini's line.
    WritePrivateProfileString("windows", "load", "/opt/a/x", "other.ini");
    EXPECT_FALSE(entryExists());
    // win.ini cannot be replaced while a folder stands in its place.
    fs::create_directories(pathInWindowsDirectory("win.ini"));
    EXPECT_FALSE(WriteProfileString("windows", "load", "/opt/a/x"));
    EXPECT_FALSE(entryExists());
}

// An entry that cannot be written or removed (a folder in its way) takes
// the line back and fails the write: win.ini and the desktop agree, and the
// caller can tell the user.
TEST_F(StartWithDesktop, AnEntryThatCannotFollowPutsTheLineBackAndFailsTheWrite)
{
    // The state to restore differs: a line that was missing must be missing again, and one that
    // was empty must be empty again.
    struct Case {
        const char* before;  // null: no load= line
        const char* written;
    };
    const Case cases[] = {
        { nullptr, "/opt/a/x" },
        { "", "/opt/a/x" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before ? c.before : "no line");
        // A null value deletes the key, which sets up the case without a line.
        ASSERT_TRUE(WriteProfileString("windows", "load", c.before));
        ASSERT_FALSE(entryExists());
        // The inner folder keeps the one at the entry's path from being empty, so neither
        // replacing it with a file nor a plain remove succeeds.
        fs::create_directories(entryPath() + "/in-the-way");
        EXPECT_FALSE(WriteProfileString("windows", "load", c.written));
        char line[64] = "";
        GetProfileString("windows", "load", "<none>", line, sizeof line);
        EXPECT_STREQ(line, c.before ? c.before : "<none>");
        fs::remove_all(entryPath());
    }
    // The way back: a line whose entry cannot go stays.
    ASSERT_TRUE(WriteProfileString("windows", "load", "/opt/a/x"));
    ASSERT_TRUE(entryExists());
    // The entry was written normally first; swapping it for a folder makes the removal fail, not
    // the writing.
    fs::remove(entryPath());
    fs::create_directories(entryPath() + "/in-the-way");
    EXPECT_FALSE(WriteProfileString("windows", "load", ""));
    char line[64] = "";
    GetProfileString("windows", "load", "<none>", line, sizeof line);
    EXPECT_STREQ(line, "/opt/a/x");
    fs::remove_all(entryPath());
}

// Runs the starter as the login would; its standard error goes to a file.
int runStarter(const std::string& windowsDirectory, const std::string& errors)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptor 2 is opened in the child alone, so the test's own standard error stays where it
    // was. Truncating drops what an earlier run wrote.
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // argv needs writable char pointers, hence the local copies. They must outlive the spawn call.
    std::string program = NUBRIK_LOAD_PROGRAM;
    std::string directory = windowsDirectory;
    char* const argv[] = { program.data(), directory.data(), nullptr };
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    // -1 stands for a failed spawn, a failed wait or an end by signal, and cannot be mistaken for
    // an exit code, which is 0 to 255.
    if (spawned != 0 || waitpid(child, &status, 0) != child)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(StartWithDesktop, TheStarterStartsTheLineMinimisedAndSkipsWhatCannotRun)
{
    const std::string report = m_home + "/report";
    const std::string notExecutable = m_home + "/notes.txt";
    std::ofstream(notExecutable) << "not a program\n";
    ::setenv("SHOW_REPORT_FILE", report.c_str(), 1);
    ::setenv("NUBRIK_BACKEND", "headless", 1);
    // A missing file, a runnable program and a file without execute permission. The good entry
    // sits in the middle, so the starter has to go on after a failure and still report the one
    // that follows.
    const std::string line = "/no/such/nubrik.exe;" SHOW_REPORT_PROGRAM ", " + notExecutable;
    ASSERT_TRUE(WritePrivateProfileString("windows", "load", line.c_str(), "win.ini"));

    const std::string errors = m_home + "/errors";
    const int status = runStarter(windowsDirectory(), errors);
    ::unsetenv("NUBRIK_BACKEND");
    ::unsetenv("SHOW_REPORT_FILE");
    // The exit code tells of the skipped entries even though one program was started.
    EXPECT_EQ(status, 1);

    // The report comes from the started program, which may still be running when the starter has
    // ended. Its line is written with a newline at the end, so finding one means the line is
    // complete.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (contentOf(report).find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // The window must be minimised yet visible and not active. The last field shows that
    // NUBRIK_SHOW_COMMAND was no longer in the program's environment when it wrote the report.
    EXPECT_EQ(contentOf(report), "show=7 iconic=1 visible=1 active=0 inherited=0\n");
    // What the starter itself says; the started program may add lines of its own.
    EXPECT_EQ(linesStartingWith(contentOf(errors), "nubrik-load: "),
              "nubrik-load: /no/such/nubrik.exe is not an executable file; skipped\n"
              "nubrik-load: " + notExecutable + " is not an executable file; skipped\n");
}

}  // namespace
