// The main window's class and messages: size limits, the close path,
// accelerators from any focus, and the class of each process.
#include "ShellTest.h"

#include "common/CommandIds.h"
#include "common/ModuleState.h"
#include "framework/Framework.h"
#include "resources/CalculatorResources.h"

namespace {

using MainWindowTest = ShellTest;

TEST_F(MainWindowTest, IsFoundByClassAndTitle)
{
    startCalculator();
    // Both the class name and the title have to match for FindWindow to return the handle.
    EXPECT_EQ(FindWindow("Nubrik", "Vesk's Nubrik"), mainWindowHandle);
    EXPECT_EQ(GetMenu(mainWindowHandle), mainMenu);
    EXPECT_NE(mainMenu, 0);
    EXPECT_TRUE(IsWindowVisible(mainWindowHandle));
}

TEST_F(MainWindowTest, TrackingWidthIsFixedAndHeightHasAFloor)
{
    startCalculator();
    MINMAXINFO info;
    // The maximum height is filled in beforehand because the window must leave it alone: the same
    // 4321 has to come back.
    info.ptMaxTrackSize.y = 4321;
    SendMessage(mainWindowHandle, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    // The client width of 116 units plus a sizing frame on each side. Minimum and maximum are both
    // this value, which is what keeps the user from changing the width.
    int width = horizontal(116) + 2 * GetSystemMetrics(SM_CXFRAME);
    EXPECT_EQ(info.ptMinTrackSize.x, width);
    EXPECT_EQ(info.ptMaxTrackSize.x, width);
    EXPECT_EQ(info.ptMinTrackSize.y, window->minimumHeight);
    EXPECT_EQ(info.ptMaxTrackSize.y, 4321);
    // The floor is the window without its tape list.
    RECT rect;
    GetWindowRect(mainWindowHandle, &rect);
    EXPECT_EQ(window->minimumHeight, (rect.bottom - rect.top) - window->tape.layoutHeight());
}

// The desktop learns the fixed width, the floor and the tape's line
// height, so a drag of the frame moves in whole tape lines.
TEST_F(MainWindowTest, TheDesktopSnapsTheFrameToWholeTapeLines)
{
    startCalculator();
    headless::SizeLimits hints = headless::sizeHints(mainWindowHandle);
    RECT rect;
    GetWindowRect(mainWindowHandle, &rect);
    EXPECT_EQ(hints.minWidth, rect.right - rect.left);
    EXPECT_EQ(hints.maxWidth, rect.right - rect.left);
    EXPECT_EQ(hints.minHeight, window->minimumHeight);
    // One step is a tape line of 8 units.
    EXPECT_EQ(hints.heightStep, vertical(8));
    // The window's own height lies on the grid the desktop snaps to.
    EXPECT_EQ(((rect.bottom - rect.top) - hints.baseHeight) % hints.heightStep, 0);
}

TEST_F(MainWindowTest, TheWindowShowsTheProgramsIconOnTheDesktop)
{
    startCalculator();
    // These are the sizes of the six APP_ICON images that the resource tests check, so a change to
    // the icon has to be made in both lists.
    EXPECT_EQ(headless::surfaceIconSizes(mainWindowHandle), (std::vector<int> { 16, 32, 48, 64, 128, 256 }));
}

TEST_F(MainWindowTest, UserResizeSnapsTheWidthBack)
{
    startCalculator();
    RECT before;
    GetWindowRect(mainWindowHandle, &before);
    // Only the width is changed, by 100 pixels. Frame and client width are both checked
    // afterwards, so the frame cannot snap back around contents of another width.
    headless::resizeByUser(mainWindowHandle, (before.right - before.left) + 100, before.bottom - before.top);
    runQueue();
    RECT after;
    GetWindowRect(mainWindowHandle, &after);
    EXPECT_EQ(after.right - after.left, before.right - before.left);
    EXPECT_EQ(clientRect().right, horizontal(116));
}

TEST_F(MainWindowTest, CloseWithSavedTapeEndsTheProgram)
{
    startCalculator();
    // Kept so that the window can be asked about after the close.
    HWND hwnd = mainWindowHandle;
    SendMessage(hwnd, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(hwnd));
    MSG message;
    bool quit = false;
    // PeekMessage hands out WM_QUIT like other messages, where GetMessage would return 0. The loop
    // can thus empty the queue and still remember that the message was there.
    while (PeekMessage(&message, 0, 0, 0, PM_REMOVE))
        quit = quit || message.message == WM_QUIT;
    EXPECT_TRUE(quit);
    // Calling back() on an empty list is undefined, so the test stops here if help was never
    // called. HELP_QUIT tells the help system that this program no longer needs it.
    ASSERT_FALSE(headless::helpCalls().empty());
    EXPECT_EQ(headless::helpCalls().back().command, HELP_QUIT);
}

TEST_F(MainWindowTest, CancelledSaveQuestionKeepsTheWindowOpen)
{
    // With Exit Style=2, closing asks about a tape that has entries; with 1, in the next test, the
    // same tape is dropped without a question.
    startCalculator("[Nubrik]\nExit Style=2\n");
    typeKeys("5+3=");
    ASSERT_GT(window->tape.entries.count(), 0);
    // The answer has to be waiting before the close, because the box comes up while SendMessage is
    // still running.
    headless::answerNextMessageBox(IDCANCEL);
    SendMessage(mainWindowHandle, WM_CLOSE, 0, 0);
    EXPECT_EQ(headless::messageBoxes().size(), 1u);
    EXPECT_TRUE(IsWindow(mainWindowHandle));
}

TEST_F(MainWindowTest, IgnoredTapeClosesWithoutAsking)
{
    startCalculator("[Nubrik]\nExit Style=1\n");
    typeKeys("5+3=");
    // This leaves through the menu command where the test above sends WM_CLOSE, so both ways out
    // are covered.
    sendCommand(CMD_FILE_EXIT);
    EXPECT_TRUE(headless::messageBoxes().empty());
    EXPECT_FALSE(IsWindow(mainWindowHandle));
}

TEST_F(MainWindowTest, AcceleratorsReachTheMainWindowWhileAChildHasTheFocus)
{
    startCalculator();
    HWND sevenButton = GetDlgItem(window->numberPad.componentWindow, '7');
    ASSERT_NE(sevenButton, 0);

    // Gives Clear Entry something to clear; an untouched entry would read 0 anyway.
    typeKeys("12");
    // Keys go to the window with the focus. Each of the three parts therefore puts the focus on a
    // different child before pressing an accelerator: a pad button, the tape list and a
    // trigonometry button.
    SetFocus(sevenButton);
    headless::pressKey(VK_DELETE);  // Clear Entry
    runQueue();
    EXPECT_EQ(entryText(), "0");

    SetFocus(window->tape.componentWindow);
    headless::pressKey('R', headless::Alt, U"r");  // Rad
    runQueue();
    EXPECT_EQ(window->trigBar.angleMode, CMD_RAD);
    EXPECT_EQ(IsDlgButtonChecked(window->trigBar.componentWindow, CMD_RAD), 1u);

    // Counted just before the key, since the test is that New Line adds exactly one entry.
    size_t lines = window->tape.entries.count();
    SetFocus(GetDlgItem(window->trigBar.componentWindow, CMD_SIN));
    headless::pressKey(VK_INSERT);  // New Line
    runQueue();
    EXPECT_EQ(window->tape.entries.count(), lines + 1);
}

TEST_F(MainWindowTest, TypedKeysAfterABarClickStillReachTheEngine)
{
    startCalculator();
    HWND five = GetDlgItem(window->numberPad.componentWindow, '5');
    ASSERT_NE(five, 0);
    RECT rect;
    GetClientRect(five, &rect);
    headless::click(five, { rect.right / 2, rect.bottom / 2 });
    runQueue();
    EXPECT_EQ(entryText(), "5");
    EXPECT_EQ(GetFocus(), mainWindowHandle);
    // The 3 is typed without setting the focus first. It joins the clicked 5 to make 53 only
    // because the click gave the focus back to the main window.
    headless::typeText("3");
    runQueue();
    EXPECT_EQ(entryText(), "53");
}

// Each process registers its own class. A process cannot hold two layers
// at once, so the second program is played by a fresh layer after the
// first one shut down, in the same process.
TEST_F(MainWindowTest, EachProgramRegistersItsOwnClass)
{
    startCalculator();
    WNDCLASS registered;
    ASSERT_TRUE(GetClassInfo(moduleInstance(), "Nubrik", &registered));
    EXPECT_EQ(registered.lpfnWndProc, &Window::MSW_Win_Dispatch);
    EXPECT_STREQ(registered.lpszMenuName, "QX_MENU");
    stopCalculator();

    // The fixture's SetUp runs once for each test, so the second layer is prepared by hand: the
    // layer first, then the message box handler, the resources and the framework, all before the
    // calculator starts.
    headless::install();
    headless::setUnexpectedMessageBoxHandler([](const headless::MessageBoxCall& box) {
        ADD_FAILURE() << "unexpected message box: \"" << box.text << "\"";
        return IDCANCEL;
    });
    registerCalculatorResources();
    initFramework(1, 0);
    // Asked before the second start, this shows that the first program's class did not carry over.
    // The check after the start then proves that the second program registered its own.
    EXPECT_FALSE(GetClassInfo(moduleInstance(), "Nubrik", &registered));
    startCalculator();
    EXPECT_TRUE(GetClassInfo(moduleInstance(), "Nubrik", &registered));
    EXPECT_EQ(FindWindow("Nubrik", "Vesk's Nubrik"), mainWindowHandle);
}

TEST_F(MainWindowTest, MinimizedKeepOnTopWindowLeavesTheTopmostBand)
{
    startCalculator("[Nubrik]\nOnTop=1\n");
    // Without this, a window that was never topmost would pass the check after minimizing.
    ASSERT_TRUE(headless::isTopmost(mainWindowHandle));
    headless::minimizeByUser(mainWindowHandle);
    runQueue();
    EXPECT_FALSE(headless::isTopmost(mainWindowHandle));
    headless::restoreByUser(mainWindowHandle);
    runQueue();
    EXPECT_TRUE(headless::isTopmost(mainWindowHandle));
}

TEST_F(MainWindowTest, ActivationRefreshesThePasteItems)
{
    startCalculator();
    headless::clearDesktopClipboard();
    // Sent by hand, as if the user came back from another program. The menu template starts the
    // paste items enabled, so the empty clipboard comes first: gray items show that the refresh
    // took place.
    SendMessage(mainWindowHandle, WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_TRUE(isGrayed(CMD_PASTE));
    EXPECT_TRUE(isGrayed(CMD_USE_PASTE));
    EXPECT_TRUE(isGrayed(CMD_PASTE_NUMBERS));
    headless::setDesktopClipboardText("12 + 3");
    SendMessage(mainWindowHandle, WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_FALSE(isGrayed(CMD_PASTE));
    EXPECT_FALSE(isGrayed(CMD_USE_PASTE));
    EXPECT_FALSE(isGrayed(CMD_PASTE_NUMBERS));
}

// Another program puts text on the clipboard while the calculator stays
// active: Shift+Insert and Ctrl+V paste it at once, and the Edit menu
// shows Paste enabled when it opens; emptied again, the keys do nothing.
TEST_F(MainWindowTest, PasteFollowsTheClipboardWhileTheWindowStaysActive)
{
    startCalculator();
    headless::clearDesktopClipboard();
    SendMessage(mainWindowHandle, WM_ACTIVATE, WA_ACTIVE, 0);
    ASSERT_TRUE(isGrayed(CMD_PASTE));

    headless::setDesktopClipboardText("12 + 3");
    // No activation came after the clipboard changed, so the keys must look at the clipboard
    // itself and not at the grayed item. The text gives two entries, 12 and 3.
    headless::pressKey(VK_INSERT, headless::Shift);
    runQueue();
    ASSERT_EQ(window->tape.entries.count(), 2);
    EXPECT_EQ(window->tape.entries.first()->value, 12.0);

    headless::clearDesktopClipboard();
    headless::pressKey('V', headless::Control);
    runQueue();
    EXPECT_EQ(window->tape.entries.count(), 2);
    EXPECT_TRUE(headless::messageBoxes().empty());

    headless::setDesktopClipboardText("7");
    // Windows sends WM_INITMENU when a menu is about to open, which is the last chance to correct
    // the items before the user sees them.
    SendMessage(mainWindowHandle, WM_INITMENU, mainMenu, 0);
    EXPECT_FALSE(isGrayed(CMD_PASTE));
    EXPECT_FALSE(isGrayed(CMD_USE_PASTE));
    EXPECT_FALSE(isGrayed(CMD_PASTE_NUMBERS));
    headless::pressKey('V', headless::Control);
    runQueue();
    // The two entries from the first paste and the 7; the paste from the empty clipboard added
    // none.
    EXPECT_EQ(window->tape.entries.count(), 3);
}

}  // namespace
