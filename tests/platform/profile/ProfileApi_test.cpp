// The profile calls against real files in the test's Windows directory.
#include "platform/Api.h"
#include "support/LayerTest.h"

#include <cstring>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class ProfileApiTest : public LayerTest {
protected:
    std::string winIni() const { return pathInWindowsDirectory("win.ini"); }
    // Without a file name this goes through the win.ini calls, otherwise through the private ones.
    // The result is cut at 511 characters, so tests of longer values call the API directly.
    std::string read(LPCSTR section, LPCSTR key, LPCSTR fileName = nullptr, LPCSTR fallback = "default")
    {
        char buffer[512] = {};
        if (fileName)
            GetPrivateProfileString(section, key, fallback, buffer, sizeof buffer, fileName);
        else
            GetProfileString(section, key, fallback, buffer, sizeof buffer);
        return buffer;
    }
    // The buffer holds names that each end in a zero, with an empty name closing the list:
    // "load\0run\0\0" gives load and run. Without that second zero the loop would run past the
    // data.
    static std::vector<std::string> splitList(const char* buffer)
    {
        std::vector<std::string> names;
        for (const char* p = buffer; *p; p += std::strlen(p) + 1)
            names.emplace_back(p);
        return names;
    }
    // Runs the call in a child process without root's rights when the tests
    // run as root (root may write any file); returns its result.
    static int asOrdinaryUser(const std::function<int()>& call)
    {
        if (geteuid() != 0)
            return call();
        const pid_t child = fork();
        if (child == 0) {
            constexpr uid_t nobody = 65534;
            // The group has to go first, because after setuid the process no longer has the right
            // to change it. Status 100 marks a failed switch and matches no result the tests
            // expect.
            if (setgid(nobody) != 0 || setuid(nobody) != 0)
                _exit(100);
            // Leaves at once without running the parent's exit handlers in the copy. Only the low
            // 8 bits of the result survive, so calls must return small non-negative numbers.
            // Expectations failing inside the child would not reach the parent's test result, so
            // the outcome has to be returned.
            _exit(call());
        }
        int status = 0;
        waitpid(child, &status, 0);
        // -1 means that the child did not exit normally, for instance because a signal ended it.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    static std::vector<std::string> leftoverTemporaries(const std::string& directory)
    {
        std::vector<std::string> found;
        // The lock files beside the profiles stay; they hold no data.
        for (const auto& entry : std::filesystem::directory_iterator(directory)) {
            const std::string name = entry.path().filename().string();
            if (name.front() == '.' && !name.ends_with(".lock"))
                found.push_back(name);
        }
        return found;
    }
};

// Names are matched without regard to case, but the file keeps the spelling they were written
// with.
TEST_F(ProfileApiTest, WriteThenReadWinIniInTheWindowsDirectory)
{
    ASSERT_TRUE(WriteProfileString("Nubrik", "Path", "/home/u/Nubrik"));
    EXPECT_EQ(read("NUBRIK", "path"), "/home/u/Nubrik");
    EXPECT_EQ(readFile(winIni()), "[Nubrik]\nPath=/home/u/Nubrik\n");
}

TEST_F(ProfileApiTest, MissingFileAndMissingKeyGiveTheDefault)
{
    EXPECT_EQ(read("windows", "device"), "default");
    EXPECT_EQ(GetProfileInt("windows", "x", 42), 42);
    // The call returns an unsigned value, so a default of -1 is recognised only after narrowing to
    // 16 signed bits.
    EXPECT_EQ(static_cast<INT16>(GetPrivateProfileInt("Nubrik", "Decimals", -1, "nubrik.ini")), -1);
}

// The default applies only when the key is missing: "Junk=abc" exists and gives 0, not 15. Leading
// blanks and trailing text are ignored, so " 120px" is 120. Larger numbers keep their low 16 bits,
// so 70000 becomes 4464.
TEST_F(ProfileApiTest, IntegersReadTheLeadingNumberAndMinusOneAsSixteenBits)
{
    writeFile(pathInWindowsDirectory("n.ini"), "[Nubrik]\nDecimals=-1\nLeft= 120px\nJunk=abc\nBig=70000\n");
    const std::string file = pathInWindowsDirectory("n.ini");
    EXPECT_EQ(GetPrivateProfileInt("Nubrik", "Decimals", 100, file.c_str()), 0xFFFF);
    EXPECT_EQ(static_cast<INT16>(GetPrivateProfileInt("Nubrik", "Decimals", 100, file.c_str())), -1);
    EXPECT_EQ(GetPrivateProfileInt("Nubrik", "Left", 15, file.c_str()), 120);
    EXPECT_EQ(GetPrivateProfileInt("Nubrik", "Junk", 15, file.c_str()), 0);
    EXPECT_EQ(GetPrivateProfileInt("Nubrik", "Big", 15, file.c_str()), static_cast<UINT>(70000 & 0xFFFF));
}

TEST_F(ProfileApiTest, RelativePrivateNameIsInTheWindowsDirectory)
{
    ASSERT_TRUE(WritePrivateProfileString("Nubrik", "Syntax", "261", "nubrik.ini"));
    EXPECT_EQ(readFile(pathInWindowsDirectory("nubrik.ini")), "[Nubrik]\nSyntax=261\n");
}

TEST_F(ProfileApiTest, DeleteKeyAndSectionKeepTheRest)
{
    writeFile(winIni(), "; mine\n[windows]\nload=a b\ndevice=PDF,PDF,/tmp\n\n[Nubrik]\nPath=/x\n");
    ASSERT_TRUE(WriteProfileString("windows", "device", nullptr));
    ASSERT_TRUE(WriteProfileString("nubrik", nullptr, nullptr));
    // The blank line before [Nubrik] counts as part of the section above it, so it stays when
    // [Nubrik] is deleted.
    EXPECT_EQ(readFile(winIni()), "; mine\n[windows]\nload=a b\n\n");
}

TEST_F(ProfileApiTest, EnumeratesSectionsAndKeys)
{
    writeFile(winIni(), "[windows]\nload=\nrun=\n[Nubrik]\nPath=/x\n");
    char buffer[256];
    // Filled with a nonzero byte so that the terminators found afterwards must have come from the
    // call.
    std::memset(buffer, 'x', sizeof buffer);
    GetProfileString(nullptr, nullptr, "", buffer, sizeof buffer);
    EXPECT_EQ(splitList(buffer), (std::vector<std::string> { "windows", "Nubrik" }));
    GetProfileString("WINDOWS", nullptr, "", buffer, sizeof buffer);
    EXPECT_EQ(splitList(buffer), (std::vector<std::string> { "load", "run" }));
}

TEST_F(ProfileApiTest, EnumerationCutToTheBufferStillEndsInTwoTerminators)
{
    writeFile(winIni(), "[alpha]\n[beta]\n");
    char buffer[8];
    std::memset(buffer, 'x', sizeof buffer);
    // The full list needs 12 bytes: "alpha" and "beta" with a zero each, plus the closing one.
    // With 8 available, two are kept for the terminators and the call reports the other 6.
    EXPECT_EQ(GetProfileString(nullptr, nullptr, "", buffer, sizeof buffer), 6);
    EXPECT_EQ(buffer[6], '\0');
    EXPECT_EQ(buffer[7], '\0');
}

TEST_F(ProfileApiTest, LongValueIsCutToTheBufferAndReportsItsLength)
{
    const std::string load(15000, 'p');
    ASSERT_TRUE(WriteProfileString("windows", "load", load.c_str()));
    std::vector<char> big(15361);
    EXPECT_EQ(GetProfileString("windows", "load", "", big.data(), static_cast<int>(big.size())), 15000);
    char small[300];
    // A single value needs only one terminator, so 300 bytes hold 299 characters, against the size
    // minus two for a list.
    EXPECT_EQ(GetProfileString("windows", "load", "", small, sizeof small), 299);
    EXPECT_EQ(std::strlen(small), 299u);
}

TEST_F(ProfileApiTest, DirectoryInTheWayReadsDefaultsAndFailsTheWrite)
{
    std::filesystem::create_directory(winIni());
    EXPECT_EQ(read("windows", "load"), "default");
    EXPECT_FALSE(WriteProfileString("windows", "load", "x"));
    EXPECT_TRUE(std::filesystem::is_directory(winIni()));
}

TEST_F(ProfileApiTest, UnwritableFileFailsTheWriteAndKeepsItsContent)
{
    writeFile(winIni(), "[windows]\nload=a\n");
    chmod(winIni().c_str(), 0444);
    // The folder stays writable: a rename over the file would succeed, so
    // only the write check keeps the file as it is.
    chmod(windowsDirectory().c_str(), 0777);
    // Exactly FALSE is expected, so a child that could not drop its rights (100) or crashed (-1)
    // fails the test too.
    EXPECT_EQ(asOrdinaryUser([] { return WriteProfileString("windows", "load", "b"); }), FALSE);
    EXPECT_EQ(readFile(winIni()), "[windows]\nload=a\n");
    EXPECT_TRUE(leftoverTemporaries(windowsDirectory()).empty());
}

TEST_F(ProfileApiTest, UnreadableFileReadsDefaultsAndIsNeverOverwritten)
{
    writeFile(winIni(), "[windows]\nload=a\n");
    // Writable but not readable. Taking such a file for an empty one and writing it back would
    // lose load=a, so the write has to be refused.
    chmod(winIni().c_str(), 0222);
    chmod(windowsDirectory().c_str(), 0777);
    const int outcome = asOrdinaryUser([this] {
        const bool defaulted = read("windows", "load") == "default";
        const bool refused = !WriteProfileString("windows", "run", "b");
        // Packs both answers into one exit status: 1 for the default, 2 for the refused write, so
        // 3 means both held.
        return (defaulted ? 1 : 0) | (refused ? 2 : 0);
    });
    EXPECT_EQ(outcome, 3);
    EXPECT_EQ(readFile(winIni()), "[windows]\nload=a\n");
}

TEST_F(ProfileApiTest, AtomicWriteLeavesNoTemporaryAndKeepsPermissions)
{
    writeFile(winIni(), "[windows]\n");
    // Writing through a temporary file and a rename would give the profile the new file's mode
    // unless the old one is carried over.
    chmod(winIni().c_str(), 0640);
    ASSERT_TRUE(WriteProfileString("windows", "load", "x"));
    struct stat info {};
    ASSERT_EQ(stat(winIni().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_TRUE(leftoverTemporaries(windowsDirectory()).empty());
}

// Replacing the link itself would leave real.ini at k=1 and turn win.ini into a plain file, so
// both are checked.
TEST_F(ProfileApiTest, SymbolicLinkIsFollowedToTheRealFile)
{
    const std::string real = pathInWindowsDirectory("real.ini");
    writeFile(real, "[s]\nk=1\n");
    std::filesystem::create_symlink(real, winIni());
    ASSERT_TRUE(WriteProfileString("s", "k", "2"));
    EXPECT_TRUE(std::filesystem::is_symlink(winIni()));
    EXPECT_EQ(readFile(real), "[s]\nk=2\n");
}

// A line of 10000 characters, control bytes and a section header without its bracket must come
// back byte for byte. Only the value of load may change.
TEST_F(ProfileApiTest, GarbageAndLongLinesSurviveAWrite)
{
    const std::string garbage = std::string(10000, '#') + "\n\x01\x7f junk\n[unterminated\n";
    writeFile(winIni(), garbage + "[windows]\nload=a\n");
    ASSERT_TRUE(WriteProfileString("windows", "load", "b"));
    EXPECT_EQ(readFile(winIni()), garbage + "[windows]\nload=b\n");
}

TEST_F(ProfileApiTest, DeletingFromAMissingFileCreatesNoFile)
{
    // Nothing to delete counts as success, and the file must not be created just to be left empty.
    EXPECT_TRUE(WriteProfileString("Nubrik", nullptr, nullptr));
    EXPECT_FALSE(std::filesystem::exists(winIni()));
}

TEST_F(ProfileApiTest, PathTooLongIsRefusedNotCut)
{
    // The name alone already fills the limit before the folder and extension are added. Cutting it
    // would read or write a different file.
    const std::string longName = "/tmp/" + std::string(MAX_PATH_BYTES, 'a') + ".ini";
    EXPECT_FALSE(WritePrivateProfileString("s", "k", "v", longName.c_str()));
    EXPECT_EQ(read("s", "k", longName.c_str()), "default");
}

}  // namespace
