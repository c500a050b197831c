// The replacement every small file of the desktop's goes through (the
// Program Manager server's menu, directory and launcher files, the
// autostart entry of the load= line): each file-system call failing in
// turn, and the process killed at each step. The old file stays whole or
// the new one is there whole, and nothing of the attempt is left for good.
#include "support/FaultyFileSystem.h"
#include "support/LayerTest.h"
#include "system/AtomicFile.h"

#include <cerrno>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Call = FaultyFileSystem::Call;

using AtomicFileFaultsTest = LayerTest;

const char* const Targets[] = { "nubrik-vesk-s-nubrik.menu", "nubrik-load.desktop" };
const std::string OldContent = "[Desktop Entry]\nName=the old one\n";
const std::string NewContent = "[Desktop Entry]\nName=the new one, somewhat longer than the old\n";

struct FaultCase {
    const char* what;
    Call call;
    int error;  // 0: a short write
    bool written;
};

TEST_F(AtomicFileFaultsTest, AFailingCallKeepsTheOldFileAndLeavesNothingBehind)
{
    const FaultCase cases[] = {
        { "disk full on the write", Call::Write, ENOSPC, false },
        { "input/output error on the write", Call::Write, EIO, false },
        { "interrupted write is repeated", Call::Write, EINTR, true },
        { "short write is carried on", Call::Write, 0, true },
        { "the temporary file cannot be made", Call::Open, ENOSPC, false },
        { "flush to the disk fails", Call::Fsync, EIO, false },
        { "close reports a lost write", Call::Close, EIO, false },
        { "rename fails", Call::Rename, EIO, false },
    };
    for (const char* target : Targets) {
        const std::string path = pathInWindowsDirectory(target);
        for (const FaultCase& c : cases) {
            SCOPED_TRACE(std::string(target) + ": " + c.what);
            writeFile(path, OldContent);
            const std::vector<std::string> before = windowsDirectoryContent();
            bool written = false;
            {
                FaultyFileSystem faults;
                if (c.error)
                    faults.failCall(c.call, 1, c.error);
                else
                    faults.shortenWrite(1);
                written = platform::AtomicFile::replace(path, NewContent);
            }
            EXPECT_EQ(written, c.written);
            EXPECT_EQ(readFile(path), c.written ? NewContent : OldContent);
            EXPECT_EQ(windowsDirectoryContent(), before);
        }
    }
}

// Killed before its n-th call, for every n until a replacement runs
// through: the file is the old one or the new one, and what the killed
// process left goes with the next replacement in that folder.
TEST_F(AtomicFileFaultsTest, AKillAtAnyStepLeavesTheOldOrTheNewFile)
{
    for (const char* target : Targets) {
        const std::string path = pathInWindowsDirectory(target);
        writeFile(path, OldContent);
        const std::vector<std::string> before = windowsDirectoryContent();
        bool completed = false;
        for (int step = 1; step < 100 && !completed; ++step) {
            SCOPED_TRACE(std::string(target) + ": killed at step " + std::to_string(step));
            writeFile(path, OldContent);
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                FaultyFileSystem faults;
                faults.stopAtStep(step);
                _exit(platform::AtomicFile::replace(path, NewContent) ? 0 : 1);
            }
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            completed = WIFEXITED(status);
            const std::string content = readFile(path);
            EXPECT_TRUE(content == OldContent || content == NewContent) << content;
            if (completed) {
                EXPECT_EQ(WEXITSTATUS(status), 0);
                EXPECT_EQ(content, NewContent);
            }
            ASSERT_TRUE(platform::AtomicFile::replace(path, OldContent));
            EXPECT_EQ(windowsDirectoryContent(), before);
        }
        EXPECT_TRUE(completed);
    }
}

}  // namespace
