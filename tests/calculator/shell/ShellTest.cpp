/*
 * Starts, drives and tears down a real main window inside the test process. startCalculator()
 * fills the window and accelerators that the other helpers use, and the main window's handle and
 * menu are globals, so the helpers that send commands or read the menu need a started calculator.
 * Commands and characters are sent straight to the window and handled before the call returns,
 * while posted messages wait for runQueue().
 */
#include "ShellTest.h"

#include "calculator/FreshCalculator.h"
#include "common/CommandIds.h"
#include "common/ModuleState.h"
#include "framework/Framework.h"
#include "resources/CalculatorResources.h"
#include "shell/MessageLoop.h"

void ShellTest::SetUp()
{
    LayerTest::SetUp();
    prepareFreshCalculator(windowsDirectory(), &LayerTest::writeFile);
}

void ShellTest::TearDown()
{
    stopCalculator();
    LayerTest::TearDown();
}

void ShellTest::startCalculator(const std::string& profile)
{
    if (!profile.empty())
        writeFile(profilePath(), profile);
    window = std::make_unique<MainWindow>();
    // A failed ASSERT leaves only this function; the calling test goes on.
    ASSERT_NE(window->startUp(), 0);
    window->layoutWindow(SW_SHOWNORMAL, 0);
    SetFocus(mainWindowHandle);
    accelerators = LoadAccelerators(moduleInstance(), "KEYS");
    runQueue();
}

void ShellTest::stopCalculator()
{
    if (!window)
        return;
    // The window may already be gone, for instance after Exit. It is destroyed before the object
    // that serves it.
    if (IsWindow(mainWindowHandle))
        DestroyWindow(mainWindowHandle);
    window.reset();
    mainWindowHandle = 0;
}

void ShellTest::runQueue()
{
    MSG message;
    // Painting and timers can post new messages, so the queue is emptied four times instead of
    // once.
    for (int round = 0; round < 4; ++round) {
        while (PeekMessage(&message, 0, 0, 0, PM_REMOVE)) {
            // A quit message is dropped so that the messages behind it still run.
            if (message.message == WM_QUIT)
                continue;
            dispatchProgramMessage(message, accelerators);
        }
        headless::pumpMessages();
    }
}

LRESULT ShellTest::sendCommand(WORD command, WORD low, WORD high)
{
    return SendMessage(mainWindowHandle, WM_COMMAND, command, MAKELPARAM(low, high));
}

void ShellTest::typeKeys(const std::string& keys)
{
    // The cast keeps characters above 127 from being sign-extended into a huge WPARAM.
    for (char c : keys)
        SendMessage(mainWindowHandle, WM_CHAR, static_cast<unsigned char>(c), 0);
}

bool ShellTest::isChecked(WORD command) const
{
    UINT state = GetMenuState(mainMenu, command, MF_BYCOMMAND);
    // 0xFFFF stands for a missing item; its bits would otherwise read as checked.
    return state != 0xFFFF && (state & MF_CHECKED) != 0;
}

bool ShellTest::isGrayed(WORD command) const
{
    UINT state = GetMenuState(mainMenu, command, MF_BYCOMMAND);
    return state != 0xFFFF && (state & MF_GRAYED) != 0;
}

std::string ShellTest::windowText(HWND hwnd)
{
    char buffer[512] = {};
    GetWindowText(hwnd, buffer, sizeof buffer);
    return buffer;
}

RECT ShellTest::clientRectOf(HWND child) const
{
    RECT rect;
    GetWindowRect(child, &rect);
    POINT topLeft { rect.left, rect.top };
    POINT bottomRight { rect.right, rect.bottom };
    ScreenToClient(mainWindowHandle, &topLeft);
    ScreenToClient(mainWindowHandle, &bottomRight);
    return { topLeft.x, topLeft.y, bottomRight.x, bottomRight.y };
}

RECT ShellTest::clientRect() const
{
    RECT rect;
    GetClientRect(mainWindowHandle, &rect);
    return rect;
}

// A dialog unit is an eighth of the font's height vertically and a quarter of its average width
// horizontally.
int ShellTest::vertical(int dialogUnits) { return dialogUnitsToPixels(dialogUnits, 8); }

int ShellTest::horizontal(int dialogUnits) { return dialogUnitsToPixels(dialogUnits, 4); }
