// The whole install with every file call failing in turn: the copies, the
// Path entry, the load= line with its autostart entry and the settings
// file. Whatever fails, each file is its old self or its whole new one, no
// temporary file stays, the user is told of anything left undone, and the
// next install does it all.
#include "InstallerTest.h"

#include "InstallerIds.h"
#include "support/FaultyFileSystem.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Call = FaultyFileSystem::Call;

constexpr const char* Overwrite = "File already exists -- overwrite?";

struct CallKind {
    Call call;
    const char* name;
};

const CallKind Calls[] = {
    { Call::Open, "open" },     { Call::Read, "read" },   { Call::Write, "write" },   { Call::Fsync, "fsync" },
    { Call::Fchmod, "fchmod" }, { Call::Close, "close" }, { Call::Rename, "rename" }, { Call::Lock, "lock" },
    { Call::Fstat, "fstat" },
};

struct Error {
    int code;  // 0: a short write
    const char* name;
};

const Error Errors[] = { { ENOSPC, "ENOSPC" }, { EIO, "EIO" }, { EINTR, "EINTR" }, { 0, "a short write" } };

class InstallFaultsTest : public InstallerTest {
protected:
    void SetUp() override
    {
        InstallerTest::SetUp();
        makeSource({ { "nubrik", "calculator", 0755 }, { "broken", "new content", 0644 } }, "1 nubrik\n0 broken\n");
        ASSERT_EQ(::mkdir(destination.c_str(), 0755), 0);
        ::setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
        headless::setUnexpectedMessageBoxHandler([](const headless::MessageBoxCall&) { return IDOK; });
    }

    void TearDown() override
    {
        ::unsetenv("XDG_CONFIG_HOME");
        InstallerTest::TearDown();
    }

    // An earlier installation's file, no settings, nothing in load= and so
    // no autostart entry.
    void prepare()
    {
        std::filesystem::remove(destination + "/nubrik");
        std::filesystem::remove(destination + "/nubrik.ini");
        std::filesystem::remove_all(root + "/config");
        writeFile(destination + "/broken", "old content");
        writeFile(pathInWindowsDirectory("win.ini"), "[windows]\nload=\n");
        headless::clearMessageBoxes();
    }

    int install() { return runInstallDialog({ fillFolders(source, destination), check(ID_START_WITH_DESKTOP), press(IDOK) }); }

    std::string autostartEntry() const { return readFile(root + "/config/autostart/nubrik-load.desktop"); }

    // What a whole install leaves; empty when all of it is there.
    std::string undone() const
    {
        std::string missing;
        if (readFile(destination + "/nubrik") != "calculator")
            missing += " nubrik";
        if (readFile(destination + "/broken") != "new content")
            missing += " broken";
        if (profileValue("Nubrik", "Path") != destination)
            missing += " Path";
        if (profileValue("windows", "load") != destination + "/nubrik")
            missing += " load=";
        if (autostartEntry().empty())
            missing += " autostart entry";
        if (readFile(destination + "/nubrik.ini").find("Syntax=") == std::string::npos)
            missing += " Syntax";
        return missing;
    }

    // Each file old or whole, the load= line and the autostart entry agreeing.
    void expectNothingHalfDone() const
    {
        const std::string broken = readFile(destination + "/broken");
        EXPECT_TRUE(broken == "old content" || broken == "new content") << broken;
        const std::string program = readFile(destination + "/nubrik");
        EXPECT_TRUE(program.empty() || program == "calculator") << program;
        const bool added = !profileValue("windows", "load").empty();
        EXPECT_EQ(added, !autostartEntry().empty()) << "load=" << profileValue("windows", "load");
    }

    // Files that are neither the installation's nor the test's: temporary ones.
    std::vector<std::string> leftovers() const
    {
        std::vector<std::string> left;
        const std::vector<std::string> folders { destination, windowsDirectory(), root + "/config/autostart" };
        for (const std::string& folder : folders) {
            if (!std::filesystem::is_directory(folder))
                continue;
            for (const auto& entry : std::filesystem::directory_iterator(folder)) {
                const std::string name = entry.path().filename().string();
                const bool lock = name.size() > 5 && name.compare(name.size() - 5, 5, ".lock") == 0;
                if (!lock && name[0] == '.')
                    left.push_back(folder + "/" + name);
            }
        }
        return left;
    }

    // A file of the list that is not in place was named in a message of the
    // copy, or the copy stopped before it: at the list, or at the required
    // program before it.
    bool toldWhyNotCopied(const std::string& name) const
    {
        const std::string copyMessages[] = { "Error writing file!", "Could not open file!",
                                             "Could not open list of files to copy!" };
        const std::string captions[] = { destination + "/" + name, source + "/" + name, destination + "/nubrik",
                                         source + "/nubrik", source + "/PACKING.LST" };
        for (const headless::MessageBoxCall& box : headless::messageBoxes())
            if (std::find(std::begin(copyMessages), std::end(copyMessages), box.text) != std::end(copyMessages)
                && std::find(std::begin(captions), std::end(captions), box.caption) != std::end(captions))
                return true;
        return false;
    }

    // Something the user was told besides the overwrite question and the
    // note about the Program Manager, which the headless layer has not.
    bool told() const
    {
        for (const std::string& text : boxTexts())
            if (text != Overwrite && text != noProgramManagerText(destination))
                return true;
        return false;
    }
};

TEST_F(InstallFaultsTest, EachFailingCallLeavesOldOrWholeFilesAndTellsWhatIsUndone)
{
    prepare();
    std::vector<int> counts;
    {
        FaultyFileSystem counting;
        ASSERT_EQ(install(), 1);
        for (const CallKind& kind : Calls)
            counts.push_back(counting.calls(kind.call));
    }
    ASSERT_EQ(undone(), "");
    ASSERT_FALSE(told()) << boxTexts()[0];

    for (size_t k = 0; k < std::size(Calls); ++k) {
        const CallKind& kind = Calls[k];
        const int count = counts[k];
        for (const Error& error : Errors) {
            if (error.code == 0 && kind.call != Call::Write)
                continue;
            for (int nth = 1; nth <= count; ++nth) {
                SCOPED_TRACE(std::string(kind.name) + " " + std::to_string(nth) + " of " + std::to_string(count) +
                             " failing with " + error.name);
                prepare();
                {
                    FaultyFileSystem disk;
                    if (error.code)
                        disk.failCall(kind.call, nth, error.code);
                    else
                        disk.shortenWrite(nth);
                    install();
                }
                expectNothingHalfDone();
                EXPECT_EQ(leftovers(), std::vector<std::string> {});
                const std::string missing = undone();
                EXPECT_TRUE(missing.empty() || told()) << "undone and not told:" << missing;
                if (readFile(destination + "/broken") != "new content") {
                    EXPECT_TRUE(toldWhyNotCopied("broken"))
                        << "broken stayed old; told: " << testing::PrintToString(boxTexts());
                }

                // The installer keeps working: the next install does it all.
                headless::clearMessageBoxes();
                install();
                EXPECT_EQ(undone(), "") << "after the next install";
                if (HasFailure())
                    return;
            }
        }
    }
}

// Killed before each of its file calls in turn, the whole install with the
// load= line: each file old or whole, and the next install does it all and
// takes away what the dead one left (a load= line written just before the
// kill gets its autostart entry then).
TEST_F(InstallFaultsTest, AKillAtEachStepLeavesOldOrWholeFilesAndTheNextInstallFinishes)
{
    bool completed = false;
    for (int step = 1; step < 1000 && !completed; ++step) {
        SCOPED_TRACE("killed at step " + std::to_string(step));
        prepare();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            FaultyFileSystem faults;
            faults.stopAtStep(step);
            _exit(install() == 1 ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        completed = WIFEXITED(status);
        const std::string broken = readFile(destination + "/broken");
        EXPECT_TRUE(broken == "old content" || broken == "new content") << broken;
        const std::string program = readFile(destination + "/nubrik");
        EXPECT_TRUE(program.empty() || program == "calculator") << program;

        headless::clearMessageBoxes();
        install();
        EXPECT_EQ(undone(), "") << "after the next install";
        EXPECT_EQ(leftovers(), std::vector<std::string> {});
        if (HasFailure())
            return;
    }
    EXPECT_TRUE(completed);
}

}  // namespace
