// The About boxes and the help topics.
#include "ShellTest.h"

#include "common/CommandIds.h"
#include "common/ModuleState.h"
#include "framework/Framework.h"
#include "shell/AboutDialog.h"
#include "shell/HelpTopics.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

using AboutTest = ShellTest;

// Checks the About box in its two forms, the start-up box that closes by itself and the modal one
// that waits for OK, and the commands that open help. The tests start the calculator, find the box
// by window class and title, then move the headless clock, press keys or send commands, and drain
// the queue before looking at the result. Times are in milliseconds. The help file test needs no
// calculator: it compares the file's text with the keys that helpTopicKey gives.
HWND findAboutBox() { return FindWindow(DIALOG_CLASS, "About Nubrik"); }

int heightOf(HWND hwnd)
{
    RECT rect;
    GetWindowRect(hwnd, &rect);
    return rect.bottom - rect.top;
}

TEST_F(AboutTest, StartUpBoxShowsTheProductAndLeavesTheKeyboardToTheMainWindow)
{
    startCalculator();
    HWND splash = findAboutBox();
    ASSERT_NE(splash, 0);
    EXPECT_TRUE(IsWindowVisible(splash));
    EXPECT_EQ(windowText(GetDlgItem(splash, 150)), "Vesk's Nubrik");
    EXPECT_EQ(windowText(GetDlgItem(splash, 151)), "2.0");
    EXPECT_EQ(GetFocus(), mainWindowHandle);
    headless::typeText("42");
    runQueue();
    EXPECT_EQ(entryText(), "42");
}

TEST_F(AboutTest, StartUpBoxGoesAwayAfterThreeSeconds)
{
    startCalculator();
    HWND splash = findAboutBox();
    ASSERT_NE(splash, 0);
    // The two steps stand on either side of the limit: at 2900 ms the box must still be there, and
    // at 3100 ms it must be gone.
    headless::advanceClock(2900);
    runQueue();
    EXPECT_TRUE(IsWindow(splash));
    headless::advanceClock(200);
    runQueue();
    EXPECT_FALSE(IsWindow(splash));
    EXPECT_TRUE(IsWindow(mainWindowHandle));
}

TEST_F(AboutTest, StartUpBoxWaitsWhileTheMainWindowIsMinimized)
{
    startCalculator();
    HWND splash = findAboutBox();
    ASSERT_NE(splash, 0);
    // One second is used up before minimizing, so that a timer which merely paused could be told
    // from one that restarts. With a pause, 2000 ms would remain and the box would already be gone
    // at the 2900 ms check below.
    headless::advanceClock(1000);
    headless::minimizeByUser(mainWindowHandle);
    runQueue();
    EXPECT_FALSE(IsWindowVisible(splash));
    headless::advanceClock(10000);
    runQueue();
    ASSERT_TRUE(IsWindow(splash)) << "the box waits while it is hidden";
    headless::restoreByUser(mainWindowHandle);
    runQueue();
    EXPECT_TRUE(IsWindowVisible(splash));
    headless::advanceClock(2900);
    runQueue();
    EXPECT_TRUE(IsWindow(splash)) << "its three seconds start again";
    headless::advanceClock(200);
    runQueue();
    EXPECT_FALSE(IsWindow(splash));
}

TEST_F(AboutTest, ClosingEarlyTakesTheStartUpBoxAlong)
{
    startCalculator();
    HWND splash = findAboutBox();
    ASSERT_NE(splash, 0);
    sendCommand(CMD_FILE_EXIT);
    EXPECT_FALSE(IsWindow(splash));
    // The box's timer went with it: time passing finds nothing to do.
    headless::advanceClock(5000);
    runQueue();
}

TEST_F(AboutTest, ModalBoxIsTallerShowsOKAndIgnoresEscape)
{
    startCalculator();
    HWND splash = findAboutBox();
    ASSERT_NE(splash, 0);
    int splashHeight = heightOf(splash);
    // The start-up box has to expire first, because findAboutBox matches by class and title and
    // would find it in place of the modal box.
    headless::advanceClock(3100);
    runQueue();
    ASSERT_FALSE(IsWindow(findAboutBox()));

    int step = 0;
    int modalHeight = 0;
    std::string okText;
    bool openAfterEscape = false;
    // The modal box runs its own message loop inside sendCommand, so the handler must be set
    // before the command and do its work from within that loop. Each idle call takes one step:
    // measure and press Escape, then see whether the box survived and press Enter.
    headless::setIdleHandler([&]() {
        HWND box = findAboutBox();
        if (box == 0)
            return false;
        switch (step++) {
        case 0:
            modalHeight = heightOf(box);
            okText = windowText(GetDlgItem(box, IDOK));
            headless::pressKey(VK_ESCAPE);
            return true;
        case 1:
            openAfterEscape = IsWindow(box) != 0;
            headless::pressKey(VK_RETURN);
            return true;
        default:
            return false;
        }
    });
    sendCommand(CMD_ABOUT);
    // The handler captures locals by reference, so it is removed before they go out of scope.
    headless::setIdleHandler(nullptr);
    EXPECT_TRUE(openAfterEscape);
    EXPECT_EQ(okText, "OK");
    EXPECT_EQ(modalHeight, splashHeight + vertical(15));
    EXPECT_FALSE(IsWindow(findAboutBox()));
}

TEST_F(AboutTest, HelpCommandsOpenTheirTopicsInTheProgramDirectory)
{
    startCalculator();
    struct Case {
        WORD command;
        const char* key;
    } cases[] = {
        { CMD_HELP_GETTING_STARTED, "getting started" },
        { CMD_HELP_BENEFITS, "benefits" },
        { CMD_HELP_PROCEDURES, "procedures" },
        { CMD_HELP_COMMANDS, "commands, menu" },
        { CMD_HELP_KEYBOARD, "keyboard" },
    };
    for (const Case& c : cases) {
        sendCommand(c.command);
        // Checked with ASSERT because back() on an empty list is undefined.
        ASSERT_FALSE(headless::helpCalls().empty());
        const headless::HelpCall& call = headless::helpCalls().back();
        EXPECT_EQ(call.owner, mainWindowHandle) << c.key;
        EXPECT_EQ(call.file, windowsDirectory() + "/nubrik.hlp") << c.key;
        EXPECT_EQ(call.command, HELP_KEY) << c.key;
        EXPECT_EQ(call.key, c.key);
    }
    // The count is taken after the topic commands, so leaving must add exactly one more call, the
    // one that quits help.
    size_t calls = headless::helpCalls().size();
    sendCommand(CMD_FILE_EXIT);
    ASSERT_EQ(headless::helpCalls().size(), calls + 1);
    EXPECT_EQ(headless::helpCalls().back().command, HELP_QUIT);
}

TEST_F(AboutTest, CommandWithoutATopicSaysSo)
{
    startCalculator();
    // The answer is queued ahead because the message box opens and closes inside the next call.
    headless::answerNextMessageBox(IDOK);
    showHelpTopic(CMD_ABOUT, windowsDirectory().c_str());
    ASSERT_EQ(headless::messageBoxes().size(), 1u);
    EXPECT_EQ(headless::messageBoxes()[0].text, "Help topic not available");
    EXPECT_EQ(headless::messageBoxes()[0].owner, mainWindowHandle);
}

// The help file shipped beside the program has every topic the menu opens.
TEST(HelpFile, HasTheFiveTopicKeys)
{
    const char* source = std::getenv("NUBRIK_SOURCE_DIR");
    // A null pointer must stop the test here, since building a std::string from it is undefined.
    ASSERT_NE(source, nullptr);
    std::ifstream in(std::string(source) + "/calculator/resources/nubrik.hlp");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(text.empty());
    // Stepping by one relies on the help command ids being consecutive from the first topic to the
    // last.
    for (WORD command = CMD_HELP_GETTING_STARTED; command <= CMD_HELP_KEYBOARD; ++command) {
        const char* key = helpTopicKey(command);
        ASSERT_NE(key, nullptr) << command;
        // The newlines on both sides demand a whole line, so "keyboard" would not be satisfied by
        // a longer topic that starts with that word.
        EXPECT_NE(text.find(std::string("\n#topic ") + key + "\n"), std::string::npos) << key;
    }
}

}  // namespace
