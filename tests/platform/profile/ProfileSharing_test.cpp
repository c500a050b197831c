// Profile files shared by several processes at once, batches of writes,
// and what faults and kills leave of a profile file.
#include "platform/Api.h"
#include "support/FaultyFileSystem.h"
#include "support/LayerTest.h"

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Call = FaultyFileSystem::Call;

class ProfileSharingTest : public LayerTest {
protected:
    std::string profile() const { return pathInWindowsDirectory("shared.ini"); }
    std::string read(LPCSTR section, LPCSTR key)
    {
        char buffer[256] = {};
        GetPrivateProfileString(section, key, "", buffer, sizeof buffer, profile().c_str());
        return buffer;
    }
    static int exitCodeOf(pid_t child)
    {
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::vector<std::string> temporaries() const
    {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(windowsDirectory())) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(".nubrik-save-", 0) == 0)
                found.push_back(name);
        }
        return found;
    }
};

// Every writer's every key survives: the read-modify-write of one process
// never overwrites the update another made meanwhile.
TEST_F(ProfileSharingTest, TenProcessesWritingAtOnceLoseNoKey)
{
    constexpr int processes = 10;
    constexpr int keysEach = 50;
    std::vector<pid_t> children;
    for (int p = 0; p < processes; ++p) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int failures = 0;
            for (int k = 0; k < keysEach; ++k) {
                const std::string key = "P" + std::to_string(p) + "K" + std::to_string(k);
                failures += WritePrivateProfileString("Keys", key.c_str(), key.c_str(), profile().c_str()) ? 0 : 1;
            }
            _exit(failures);
        }
        children.push_back(child);
    }
    for (pid_t child : children)
        EXPECT_EQ(exitCodeOf(child), 0);
    int kept = 0;
    for (int p = 0; p < processes; ++p) {
        for (int k = 0; k < keysEach; ++k) {
            const std::string key = "P" + std::to_string(p) + "K" + std::to_string(k);
            kept += read("Keys", key.c_str()) == key ? 1 : 0;
        }
    }
    EXPECT_EQ(kept, processes * keysEach);
    EXPECT_TRUE(temporaries().empty());
}

// The parsed form is kept between calls, but a file that another program
// replaced or rewrote is read afresh.
TEST_F(ProfileSharingTest, AChangeMadeByAnotherProgramIsSeenAtTheNextRead)
{
    writeFile(profile(), "[S]\nA=one\n");
    EXPECT_EQ(read("S", "A"), "one");
    // Replaced whole, the same size: a new inode.
    const std::string other = pathInWindowsDirectory("other.ini");
    writeFile(other, "[S]\nA=two\n");
    ASSERT_EQ(rename(other.c_str(), profile().c_str()), 0);
    EXPECT_EQ(read("S", "A"), "two");
    // Rewritten in place with another size.
    writeFile(profile(), "[S]\nA=three\n");
    EXPECT_EQ(read("S", "A"), "three");
    unlink(profile().c_str());
    EXPECT_EQ(read("S", "A"), "");
}

// A named pipe (nobody writing to it) or a file larger than any profile is
// neither waited on nor read, and never written over.
TEST_F(ProfileSharingTest, AProfileThatIsNoRegularFileOrTooLargeIsLeftAlone)
{
    const std::string pipe = pathInWindowsDirectory("pipe.ini");
    const std::string huge = pathInWindowsDirectory("huge.ini");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    writeFile(huge, "[S]\nA=1\n" + std::string(4 << 20, ';'));
    for (const std::string& name : { pipe, huge }) {
        SCOPED_TRACE(name);
        char buffer[16] = {};
        GetPrivateProfileString("S", "A", "default", buffer, sizeof buffer, name.c_str());
        EXPECT_STREQ(buffer, "default");
        EXPECT_FALSE(WritePrivateProfileString("S", "A", "2", name.c_str()));
    }
    struct stat info {};
    ASSERT_EQ(lstat(pipe.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_EQ(std::filesystem::file_size(huge), 8u + (4u << 20));
}

TEST_F(ProfileSharingTest, ABatchWritesTheFileOnceAtItsEndAndItsReadsSeeItsValues)
{
    writeFile(profile(), "[S]\nA=old\n");
    BeginProfileBatch(profile().c_str());
    ASSERT_TRUE(WritePrivateProfileString("S", "A", "new", profile().c_str()));
    ASSERT_TRUE(WritePrivateProfileString("S", "B", "added", profile().c_str()));
    EXPECT_EQ(read("S", "A"), "new");
    EXPECT_EQ(readFile(profile()), "[S]\nA=old\n");
    EXPECT_TRUE(EndProfileBatch(profile().c_str()));
    EXPECT_EQ(readFile(profile()), "[S]\nA=new\nB=added\n");
}

// A writer waits for another process's batch to end: its update is made
// on top of the batch's, not lost under it.
TEST_F(ProfileSharingTest, AWriterWaitsForAnotherProcesssBatch)
{
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        BeginProfileBatch(profile().c_str());
        WritePrivateProfileString("S", "Theirs", "1", profile().c_str());
        const char signal = 1;
        if (write(ready[1], &signal, 1) != 1)
            _exit(2);
        usleep(300 * 1000);
        _exit(EndProfileBatch(profile().c_str()) ? 0 : 1);
    }
    char signal = 0;
    ASSERT_EQ(::read(ready[0], &signal, 1), 1);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_TRUE(WritePrivateProfileString("S", "Mine", "2", profile().c_str()));
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(200));
    EXPECT_EQ(exitCodeOf(child), 0);
    EXPECT_EQ(read("S", "Theirs"), "1");
    EXPECT_EQ(read("S", "Mine"), "2");
    close(ready[0]);
    close(ready[1]);
}

TEST_F(ProfileSharingTest, ABatchThatCannotBeWrittenLeavesTheFileAsItWas)
{
    writeFile(profile(), "[S]\nA=old\n");
    FaultyFileSystem faults;
    faults.failCall(Call::Write, 1, ENOSPC);
    BeginProfileBatch(profile().c_str());
    WritePrivateProfileString("S", "A", "new", profile().c_str());
    EXPECT_FALSE(EndProfileBatch(profile().c_str()));
    EXPECT_EQ(readFile(profile()), "[S]\nA=old\n");
    EXPECT_TRUE(temporaries().empty());
}

// A writer killed at any step leaves the old file or the new one; the
// next write removes the dead writer's temporary file.
TEST_F(ProfileSharingTest, AKillAtAnyStepOfABatchLeavesAllOrNothing)
{
    const std::string old = "[S]\nA=1\nB=1\nC=1\n";
    const std::string updated = "[S]\nA=2\nB=2\nC=2\n";
    bool completed = false;
    for (int step = 1; step < 100 && !completed; ++step) {
        SCOPED_TRACE("killed at step " + std::to_string(step));
        writeFile(profile(), old);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            FaultyFileSystem faults;
            faults.stopAtStep(step);
            BeginProfileBatch(profile().c_str());
            for (const char* key : { "A", "B", "C" })
                WritePrivateProfileString("S", key, "2", profile().c_str());
            _exit(EndProfileBatch(profile().c_str()) ? 0 : 1);
        }
        const int code = exitCodeOf(child);
        completed = code == 0;
        const std::string content = readFile(profile());
        EXPECT_TRUE(content == old || content == updated) << content;
        if (completed) {
            EXPECT_EQ(content, updated);
        }
        ASSERT_TRUE(WritePrivateProfileString("Other", "Key", "x", profile().c_str()));
        EXPECT_TRUE(temporaries().empty());
    }
    EXPECT_TRUE(completed);
}

}  // namespace
