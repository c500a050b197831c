// Files, the Windows directory, version, programs, memory, atoms and help.
#include "platform/Api.h"
#include "support/LayerTest.h"
#include "system/ProgramLauncher.h"

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

namespace {

using SystemTest = LayerTest;

TEST_F(SystemTest, VersionIsThreeTenUnlessATestSaysOtherwise)
{
    // The major number is in the low byte and the minor in the high byte of the low word, so the
    // 0x0003 set below means 3.0.
    EXPECT_EQ(LOBYTE(LOWORD(GetVersion())), 3);
    EXPECT_EQ(HIBYTE(LOWORD(GetVersion())), 10);
    headless::setReportedVersion(0x0003);
    EXPECT_EQ(GetVersion(), 0x0003u);
}

TEST_F(SystemTest, WindowsDirectoryIsWindir)
{
    char buffer[MAX_PATH_BYTES];
    const UINT length = GetWindowsDirectory(buffer, sizeof buffer);
    EXPECT_EQ(std::string(buffer), windowsDirectory());
    EXPECT_EQ(length, windowsDirectory().size());
    char tiny[4] = "abc";
    // A buffer that is too small is emptied, and the result is the size needed with the NUL. On
    // success the result is the length without it.
    EXPECT_EQ(GetWindowsDirectory(tiny, sizeof tiny), windowsDirectory().size() + 1);
    EXPECT_STREQ(tiny, "");
}

TEST_F(SystemTest, WithoutWindirTheConfigFolderIsCreated)
{
    const std::string config = windowsDirectory() + "/config";
    // With WINDIR gone, the directory comes from XDG_CONFIG_HOME. Neither it nor the nubrik folder
    // inside exists yet, so the call has to make both.
    unsetenv("WINDIR");
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    char buffer[MAX_PATH_BYTES];
    GetWindowsDirectory(buffer, sizeof buffer);
    EXPECT_EQ(std::string(buffer), config + "/nubrik");
    EXPECT_TRUE(std::filesystem::is_directory(config + "/nubrik"));
    setenv("WINDIR", windowsDirectory().c_str(), 1);
}

TEST_F(SystemTest, OpenFileTestsExistenceAndDeletes)
{
    const std::string path = pathInWindowsDirectory("TAPE.QX");
    OFSTRUCT info;
    EXPECT_EQ(OpenFile(path.c_str(), &info, OF_EXIST), HFILE_ERROR);
    // 2 is the DOS error for a file that was not found.
    EXPECT_EQ(info.nErrCode, 2);
    writeFile(path, "x");
    EXPECT_NE(OpenFile(path.c_str(), &info, OF_EXIST), HFILE_ERROR);
    EXPECT_EQ(std::string(info.szPathName), path);
    // A directory exists too, but does not count as a file.
    EXPECT_EQ(OpenFile(windowsDirectory().c_str(), &info, OF_EXIST), HFILE_ERROR);
    EXPECT_NE(OpenFile(path.c_str(), &info, OF_DELETE), HFILE_ERROR);
    EXPECT_FALSE(std::filesystem::exists(path));
    const std::string tooLong(MAX_PATH_BYTES, 'a');
    EXPECT_EQ(OpenFile(tooLong.c_str(), &info, OF_EXIST), HFILE_ERROR);
}

TEST_F(SystemTest, WinExecStartsAProgramWithItsWordsAndNoShell)
{
    const std::string program = pathInWindowsDirectory("nubrik");
    writeFile(program, "#!/bin/sh\n");
    chmod(program.c_str(), 0755);
    // A shell would end the command at the semicolon and expand $HOME. Here both must arrive as
    // plain characters inside the program's arguments; the headless backend only records the
    // start.
    const std::string command = program + " \"two words\" ;rm -rf $HOME";
    EXPECT_GE(WinExec(command.c_str(), 1), 32);
    ASSERT_EQ(headless::launchedPrograms().size(), 1u);
    EXPECT_EQ(headless::launchedPrograms()[0],
              (std::vector<std::string> { program, "two words", ";rm", "-rf", "$HOME" }));
}

TEST_F(SystemTest, WinExecRefusesAMissingProgram)
{
    // A bare name, a full path and an empty command all give 2, file not found, and nothing may be
    // launched.
    EXPECT_EQ(WinExec("no-such-program-here", 1), 2);
    EXPECT_EQ(WinExec(pathInWindowsDirectory("missing").c_str(), 1), 2);
    EXPECT_EQ(WinExec("", 1), 2);
    EXPECT_TRUE(headless::launchedPrograms().empty());
}

TEST_F(SystemTest, WinExecReportsAProgramThatCouldNotStart)
{
    const std::string program = pathInWindowsDirectory("nubrik");
    writeFile(program, "");
    // The file exists and is executable, so the search succeeds and only the start itself fails.
    // Results below 32 are errors.
    chmod(program.c_str(), 0755);
    headless::setLaunchResult(false);
    EXPECT_LT(WinExec(program.c_str(), 1), 32);
}

TEST(CommandLine, SplitsAtBlanksWithQuotesGrouping)
{
    using platform::ProgramLauncher;
    EXPECT_EQ(ProgramLauncher::splitCommandLine("  a  b\tc "), (std::vector<std::string> { "a", "b", "c" }));
    EXPECT_EQ(ProgramLauncher::splitCommandLine("\"/my dir/prog\" x"), (std::vector<std::string> { "/my dir/prog", "x" }));
    // Quotes with nothing between them still make a word, an empty one, while blanks alone make
    // none.
    EXPECT_EQ(ProgramLauncher::splitCommandLine("a \"\" b"), (std::vector<std::string> { "a", "", "b" }));
    EXPECT_TRUE(ProgramLauncher::splitCommandLine("   ").empty());
}

TEST_F(SystemTest, HelpCallsAreRecordedHeadless)
{
    EXPECT_TRUE(WinHelp(7, "/opt/nubrik/nubrik.hlp", HELP_KEY, reinterpret_cast<ULONG_PTR>("Keyboard")));
    EXPECT_TRUE(WinHelp(7, "/opt/nubrik/nubrik.hlp", HELP_QUIT, 0));
    const auto& calls = headless::helpCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].owner, 7);
    EXPECT_EQ(calls[0].file, "/opt/nubrik/nubrik.hlp");
    EXPECT_EQ(calls[0].command, HELP_KEY);
    EXPECT_EQ(calls[0].key, "Keyboard");
    EXPECT_EQ(calls[1].command, HELP_QUIT);
}

TEST_F(SystemTest, GlobalMemoryLocksSizesAndFrees)
{
    HGLOBAL block = GlobalAlloc(GHND, 100);
    ASSERT_NE(block, 0);
    EXPECT_EQ(GlobalSize(block), 100u);
    auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
    ASSERT_NE(bytes, nullptr);
    // GHND asks for zeroed memory, and this is the last of the 100 bytes.
    EXPECT_EQ(bytes[99], 0);
    EXPECT_EQ(GlobalLock(block), bytes);
    EXPECT_TRUE(GlobalUnlock(block));   // still locked once
    // FALSE is no failure here: it says that the lock count, 2 after the two GlobalLock calls, has
    // come down to 0.
    EXPECT_FALSE(GlobalUnlock(block));
    EXPECT_EQ(GlobalFree(block), 0);
    EXPECT_EQ(GlobalLock(block), nullptr);
    // GlobalFree returns 0 when it worked and the handle itself when it did not, as for this block
    // that is already gone.
    EXPECT_EQ(GlobalFree(block), block);
    EXPECT_EQ(GlobalSize(block), 0u);
}

TEST_F(SystemTest, AtomsAreCaseInsensitiveAndCounted)
{
    const ATOM progman = GlobalAddAtom("PROGMAN");
    EXPECT_GE(progman, 0xC000);
    // The same atom again, but now with two references, so it takes two deletes before the name is
    // gone. The name keeps the spelling of the first add.
    EXPECT_EQ(GlobalAddAtom("progman"), progman);
    EXPECT_EQ(GlobalFindAtom("ProgMan"), progman);
    char name[32];
    EXPECT_EQ(GlobalGetAtomName(progman, name, sizeof name), 7u);
    EXPECT_STREQ(name, "PROGMAN");
    EXPECT_EQ(GlobalDeleteAtom(progman), 0);
    EXPECT_EQ(GlobalFindAtom("PROGMAN"), progman);  // one reference left
    EXPECT_EQ(GlobalDeleteAtom(progman), 0);
    EXPECT_EQ(GlobalFindAtom("PROGMAN"), 0);
    // With no reference left the delete fails and gives back the atom.
    EXPECT_EQ(GlobalDeleteAtom(progman), progman);
    // A number sign with digits is an integer atom: its value is the number itself, and it lies
    // below the range of the named ones.
    EXPECT_EQ(GlobalAddAtom("#42"), 42);
    EXPECT_EQ(GlobalAddAtom(std::string(300, 'a').c_str()), 0);
}

TEST_F(SystemTest, ProcInstancesAreTheProceduresThemselves)
{
    int target = 0;
    // No thunk is made: the pointer comes back unchanged.
    EXPECT_EQ(MakeProcInstance(&target, 1), &target);
    FreeProcInstance(&target);
}

TEST_F(SystemTest, ImagesSaveAsBinaryPpm)
{
    headless::Image image;
    image.width = 2;
    image.height = 1;
    // Pixels are 0xAARRGGBB. The file drops the alpha, so the first becomes FF 80 00 and the
    // second 00 00 FF.
    image.pixels = { 0xFFFF8000u, 0xFF0000FFu };
    const std::string path = pathInWindowsDirectory("shot.ppm");
    ASSERT_TRUE(image.savePpm(path));
    // The length is given because the pixel data holds NUL bytes, at which a C string would end:
    // 11 bytes of header and 2 pixels of 3 bytes make 17.
    EXPECT_EQ(readFile(path), std::string("P6\n2 1\n255\n\xff\x80\x00\x00\x00\xff", 17));
    EXPECT_FALSE(image.savePpm(pathInWindowsDirectory("no/such/folder.ppm")));
}

}  // namespace
