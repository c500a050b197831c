// Start-up, the settings file and the Configure menu's settings.
#include "ShellTest.h"

#include "common/CommandIds.h"
#include "common/ModuleState.h"
#include "support/AddressSpaceLimit.h"

#include <filesystem>

namespace {

using SettingsTest = ShellTest;

// With no nubrik.ini written, start-up has to supply each value itself. The test checks the
// variables and the menu marks separately, because a right value with a stale mark would still
// mislead the user.
TEST_F(SettingsTest, MissingProfileGivesTheDefaults)
{
    startCalculator();
    RECT rect;
    GetWindowRect(mainWindowHandle, &rect);
    EXPECT_EQ(rect.left, 15);
    EXPECT_EQ(rect.top, 15);
    EXPECT_EQ(syntaxCommand, CMD_SYNTAX_CALCULATOR);
    EXPECT_TRUE(isChecked(CMD_SYNTAX_CALCULATOR));
    EXPECT_EQ(decimals, -1);
    EXPECT_TRUE(isChecked(CMD_DECIMALS_AS_NEEDED));
    EXPECT_EQ(redNegatives, 1);
    EXPECT_TRUE(isChecked(CMD_NEGATIVES_RED));
    EXPECT_EQ(window->keepOnTop, 0);
    EXPECT_FALSE(isChecked(CMD_KEEP_ON_TOP));
    EXPECT_FALSE(isGrayed(CMD_KEEP_ON_TOP));
    for (WORD bar : { CMD_STATISTICS, CMD_MEMORY, CMD_FINANCE, CMD_FUNCTIONS, CMD_TRIGONOMETRY, CMD_NUMBER_PAD })
        EXPECT_TRUE(isChecked(bar)) << bar;
    EXPECT_TRUE(headless::messageBoxes().empty());
}

// A settings file over 4 MiB is no settings file of ours: with little
// address space to spare the calculator starts with the defaults.
TEST_F(SettingsTest, ASettingsFileOverTheLimitGivesTheDefaultsWithLittleMemory)
{
    // This has to come before the limited run, which cannot give a meaningful answer where the
    // limit does not work.
    if (!addressSpaceLimitWorks())
        GTEST_SKIP() << "the address sanitizer reserves more address space than the limit leaves";
    // 5 << 20 is 5 MiB, clearly past the 4 MiB limit. The filler is one long run of semicolons
    // without a key, so nothing in it could set a value.
    writeFile(profilePath(), "[Settings]\n" + std::string(5 << 20, ';'));
    std::string problem = runWithAddressSpaceLimit(48u << 20, [&]() {
        startCalculator();
        return IsWindow(mainWindowHandle) && decimals == -1 && syntaxCommand == CMD_SYNTAX_CALCULATOR &&
               headless::messageBoxes().empty() && entryText() == "0";
    });
    EXPECT_EQ(problem, "");
}

// The value -1, the value 100 and a missing key all have to end up as -1 in memory.
TEST_F(SettingsTest, AsNeededDecimalsReadFromEveryForm)
{
    for (const char* profile : { "[Nubrik]\nDecimals=-1\n", "[Nubrik]\nDecimals=100\n", "[Nubrik]\n" }) {
        stopCalculator();
        // decimals is a global that outlives the window. The 3 keeps the -1 of the previous round
        // from passing the check when start-up fails to set it.
        decimals = 3;
        startCalculator(profile);
        EXPECT_EQ(decimals, -1) << profile;
        EXPECT_TRUE(isChecked(CMD_DECIMALS_AS_NEEDED)) << profile;
        for (int n = 0; n <= 4; ++n)
            EXPECT_FALSE(isChecked(CMD_DECIMALS_0 + n)) << profile;
    }
}

// The value 9 is accepted as it stands although the menu offers only 0 to 4, so a mark computed as
// CMD_DECIMALS_0 + decimals would land on a foreign item.
TEST_F(SettingsTest, DecimalsWithoutAMenuItemMarkNoItem)
{
    startCalculator("[Nubrik]\nDecimals=9\n");
    EXPECT_EQ(decimals, 9);
    // The loop starts at -1 to cover the id just below CMD_DECIMALS_0 as well, where the value -1
    // would land.
    for (int n = -1; n <= 4; ++n)
        EXPECT_FALSE(isChecked(CMD_DECIMALS_0 + n)) << n;
    // 252 + 9 is the Calculator syntax item: it keeps its mark.
    EXPECT_TRUE(isChecked(CMD_SYNTAX_CALCULATOR));
    // Going from 9 to 1 takes the mark off the old choice. Done blindly, that would clear item 252
    // + 9 = 261, the syntax mark.
    sendCommand(CMD_DECIMALS_0 + 1);
    EXPECT_TRUE(isChecked(CMD_SYNTAX_CALCULATOR));
    EXPECT_TRUE(isChecked(CMD_DECIMALS_0 + 1));
}

TEST_F(SettingsTest, SaveSettingsThenANewStartReadsThemBack)
{
    startCalculator();
    // The zero sizes are ignored because of SWP_NOSIZE; only the position changes.
    SetWindowPos(mainWindowHandle, 0, 100, 120, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    sendCommand(CMD_SYNTAX_RPN);
    sendCommand(CMD_DECIMALS_0 + 2);
    // The commands from here to the finance bar are toggles. Each flips a default, so what is
    // saved differs from what a start without a file would give.
    sendCommand(CMD_NEGATIVES_RED);
    sendCommand(CMD_KEEP_ON_TOP);
    sendCommand(CMD_MEMORY);
    sendCommand(CMD_FINANCE);
    sendCommand(CMD_SAVE_SETTINGS);

    // These are plain substring searches over the whole file. HistLines is looked up without a
    // value because the test does not fix one.
    std::string written = readFile(profilePath());
    for (const char* line : { "Left=100", "Top=120", "OnTop=1", "Decimals=2", "Syntax=263", "RedNegs=0", "Memory=0",
                              "Finance=0", "Statistics=1", "Numpad=1", "Trig=1", "Functions=1", "History=1",
                              "HistLines=", "Exit Style=2" })
        EXPECT_NE(written.find(line), std::string::npos) << line << " in\n" << written;

    stopCalculator();
    // Both globals survive stopCalculator(), so they go back to their defaults here. Otherwise 263
    // and 2 could be leftovers of the first run instead of values read from the file.
    syntaxCommand = CMD_SYNTAX_CALCULATOR;
    decimals = -1;
    // Without an argument startCalculator() writes no profile, so the file just saved is the one
    // read.
    startCalculator();
    RECT rect;
    GetWindowRect(mainWindowHandle, &rect);
    EXPECT_EQ(rect.left, 100);
    EXPECT_EQ(rect.top, 120);
    EXPECT_EQ(syntaxCommand, CMD_SYNTAX_RPN);
    EXPECT_TRUE(isChecked(CMD_SYNTAX_RPN));
    EXPECT_FALSE(isChecked(CMD_SYNTAX_CALCULATOR));
    EXPECT_EQ(decimals, 2);
    EXPECT_TRUE(isChecked(CMD_DECIMALS_0 + 2));
    EXPECT_EQ(redNegatives, 0);
    EXPECT_EQ(window->keepOnTop, 1);
    EXPECT_TRUE(headless::isTopmost(mainWindowHandle));
    EXPECT_EQ(window->memoryBar.shown, 0);
    EXPECT_FALSE(isChecked(CMD_MEMORY));
    // A hidden component has no window at all, not merely an invisible one.
    EXPECT_EQ(window->memoryBar.componentWindow, 0);
    EXPECT_EQ(window->financeBar.shown, 0);
    EXPECT_TRUE(isChecked(CMD_STATISTICS));
}

// 100 is read as -1, and the saved file carries the normalized -1 instead of the 100 it was given.
TEST_F(SettingsTest, AsNeededIsWrittenAsMinusOne)
{
    startCalculator("[Nubrik]\nDecimals=100\n");
    sendCommand(CMD_SAVE_SETTINGS);
    EXPECT_NE(readFile(profilePath()).find("Decimals=-1"), std::string::npos);
}

TEST_F(SettingsTest, NothingIsSavedAtExit)
{
    startCalculator();
    // Gives the exit something worth saving; with unchanged defaults the test would prove little.
    sendCommand(CMD_SYNTAX_RPN);
    sendCommand(CMD_FILE_EXIT);
    EXPECT_EQ(readFile(profilePath()), "");
}

TEST_F(SettingsTest, MissingInstallPathWarnsAndRecordsTheWindowsDirectory)
{
    // Replaces the fixture's win.ini, which names the program directory, with one that has no
    // Path.
    writeFile(pathInWindowsDirectory("win.ini"), "[windows]\nload=\n");
    // The answer must be queued before the start, since the box appears during start-up and waits
    // for it there.
    headless::answerNextMessageBox(IDOK);
    startCalculator();
    // An ASSERT, because the next line takes element 0.
    ASSERT_EQ(headless::messageBoxes().size(), 1u);
    const headless::MessageBoxCall& box = headless::messageBoxes()[0];
    EXPECT_EQ(box.text, "Warning -- Vesk's Nubrik not properly installed.  Using Windows as source directory.");
    EXPECT_EQ(box.caption, "Warning");
    EXPECT_EQ(box.owner, 0);
    EXPECT_EQ(box.type & MB_ICONMASK, MB_ICONEXCLAMATION);
    char path[MAX_PATH_BYTES] = {};
    GetProfileString("Nubrik", "Path", "", path, sizeof path);
    EXPECT_EQ(std::string(path), windowsDirectory());
    EXPECT_STREQ(window->programDirectory.text(), windowsDirectory().c_str());
    // The other sections of win.ini stay.
    EXPECT_NE(readFile(pathInWindowsDirectory("win.ini")).find("load="), std::string::npos);
}

TEST_F(SettingsTest, TooLongInstallPathIsReportedAndLeftAlone)
{
    // One slash and MAX_PATH_BYTES + 10 letters, so the path cannot fit a buffer of MAX_PATH_BYTES
    // even without its terminator.
    std::string longPath = "/" + std::string(MAX_PATH_BYTES + 10, 'd');
    writeFile(pathInWindowsDirectory("win.ini"), "[Nubrik]\nPath=" + longPath + "\n");
    headless::answerNextMessageBox(IDOK);
    startCalculator();
    ASSERT_EQ(headless::messageBoxes().size(), 1u);
    EXPECT_EQ(headless::messageBoxes()[0].text,
              "The Nubrik path in win.ini is too long.  Using Windows as source directory.");
    EXPECT_STREQ(window->programDirectory.text(), windowsDirectory().c_str());
    // Unlike a missing path, one that is too long is not replaced in win.ini: the user's entry
    // must survive in full.
    EXPECT_NE(readFile(pathInWindowsDirectory("win.ini")).find(longPath), std::string::npos);
}

TEST_F(SettingsTest, SettingsFileLivesInTheProgramDirectory)
{
    std::string directory = pathInWindowsDirectory("Nubrik");
    std::filesystem::create_directory(directory);
    writeFile(pathInWindowsDirectory("win.ini"), "[Nubrik]\nPath=" + directory + "\n");
    // Written directly, because the fixture's profilePath() points at the Windows directory. 262
    // differs from the default syntax 261, so reading the wrong place would show.
    writeFile(directory + "/nubrik.ini", "[Nubrik]\nSyntax=262\n");
    startCalculator();
    EXPECT_EQ(syntaxCommand, CMD_SYNTAX_NUBRIK);
    EXPECT_EQ(window->profilePath(), directory + "/nubrik.ini");
}

TEST_F(SettingsTest, KeepOnTopIsGrayedBeforeVersionThreeTen)
{
    // The low byte is the major version and the high byte the minor one, so 3.10 would be 0x0A03.
    // It is set before the start so that start-up sees it.
    headless::setReportedVersion(0x0003);  // 3.0
    startCalculator("[Nubrik]\nOnTop=1\n");
    EXPECT_TRUE(isGrayed(CMD_KEEP_ON_TOP));
    EXPECT_EQ(window->keepOnTop, 0);
    EXPECT_FALSE(headless::isTopmost(mainWindowHandle));
    // Sending the command directly bypasses the grayed menu item, so the handler itself has to
    // refuse.
    sendCommand(CMD_KEEP_ON_TOP);
    EXPECT_EQ(window->keepOnTop, 0);
}

// The unknown number is kept in memory and on disk, while the keys behave as in the Calculator
// syntax and no syntax item is marked.
TEST_F(SettingsTest, UnknownSyntaxGivesTheCalculatorAndIsWrittenBack)
{
    startCalculator("[Nubrik]\nSyntax=300\n");
    EXPECT_EQ(syntaxCommand, 300);
    for (WORD syntax : { CMD_SYNTAX_CALCULATOR, CMD_SYNTAX_NUBRIK, CMD_SYNTAX_RPN })
        EXPECT_FALSE(isChecked(syntax));
    typeKeys("2+3x4=");
    // Worked from left to right, (2 + 3) x 4 = 20; with multiplication first it would be 14.
    EXPECT_EQ(entryText(), "20");
    sendCommand(CMD_SAVE_SETTINGS);
    EXPECT_NE(readFile(profilePath()).find("Syntax=300"), std::string::npos);
}

TEST_F(SettingsTest, ChangingTheSyntaxKeepsMemoryAndResetsTheEntry)
{
    startCalculator();
    // Puts 8 into memory. The angle mode and a half-typed 123 follow, so the switch has two things
    // to keep and one to drop.
    typeKeys("8S");
    sendCommand(CMD_RAD);
    typeKeys("123");
    sendCommand(CMD_SYNTAX_NUBRIK);
    EXPECT_EQ(entryText(), "0");
    EXPECT_EQ(window->memoryBar.memory, 8.0);
    EXPECT_EQ(window->trigBar.angleMode, CMD_RAD);
    EXPECT_TRUE(isChecked(CMD_SYNTAX_NUBRIK));
    EXPECT_FALSE(isChecked(CMD_SYNTAX_CALCULATOR));
}

TEST_F(SettingsTest, DecimalsReformatTheEntryAtOnce)
{
    startCalculator();
    typeKeys("5");
    sendCommand(CMD_DECIMALS_0 + 2);
    EXPECT_EQ(entryText(), "5.00");
    sendCommand(CMD_DECIMALS_AS_NEEDED);
    EXPECT_EQ(entryText(), "5");
}

}  // namespace
