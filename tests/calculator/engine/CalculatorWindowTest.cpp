/*
 * Starts a real MainWindow on prepared files and gives the tests helpers that send it messages and
 * read back the text of its controls. SetUp writes the settings file before the window starts,
 * then focuses the main window and pumps the queued messages, so a test begins with a settled
 * window. The helpers use SendMessage, so a key has been fully handled by the time the call
 * returns.
 */
#include "CalculatorWindowTest.h"

#include "calculator/FreshCalculator.h"
#include "common/CommandIds.h"
#include "common/ModuleState.h"
#include "framework/Framework.h"
#include "resources/CalculatorResources.h"
#include "tape/TapeEntry.h"

void CalculatorWindowTest::SetUp()
{
    LayerTest::SetUp();
    prepareFreshCalculator(windowsDirectory(), &LayerTest::writeFile);
    // Start with the tape shown, so that its lines can be selected.
    writeFile(pathInWindowsDirectory("nubrik.ini"), "[Nubrik]\nHistory=1\nHistLines=8\n");
    window = std::make_unique<MainWindow>();
    ASSERT_NE(window->startUp(), 0);
    window->layoutWindow(SW_SHOWNORMAL, 0);
    SetFocus(mainWindowHandle);
    headless::pumpMessages();
}

void CalculatorWindowTest::TearDown()
{
    // A test may have closed the window itself. The handle is destroyed while the MainWindow
    // object still exists, because DestroyWindow sends its messages before it returns.
    if (window && IsWindow(mainWindowHandle))
        DestroyWindow(mainWindowHandle);
    window.reset();
    mainWindowHandle = 0;
    LayerTest::TearDown();
}

void CalculatorWindowTest::typeKeys(const std::string& keys)
{
    // The cast keeps a character above 127 from being sign-extended into a huge WPARAM.
    for (char c : keys)
        SendMessage(mainWindowHandle, WM_CHAR, static_cast<unsigned char>(c), 0);
}

void CalculatorWindowTest::clickKey(WORD key)
{
    SendMessage(mainWindowHandle, WM_COMMAND, CMD_KEY, MAKELPARAM(key, 0));
}

LRESULT CalculatorWindowTest::sendCommand(WORD command)
{
    return SendMessage(mainWindowHandle, WM_COMMAND, command, 0);
}

std::string CalculatorWindowTest::shownEntry() const
{
    char buffer[64] = {};
    GetWindowText(window->entryLine.textWindow(), buffer, sizeof buffer);
    return buffer;
}

std::vector<std::string> CalculatorWindowTest::shownTape() const
{
    std::vector<std::string> lines;
    HWND list = window->tape.componentWindow;
    LRESULT count = SendMessage(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        // Each list item carries a pointer to its TapeEntry, so the text is read from the entry
        // and not from the list box.
        auto* entry = reinterpret_cast<const TapeEntry*>(SendMessage(list, LB_GETITEMDATA, static_cast<WPARAM>(i), 0));
        if (entry == nullptr || entry->isBlank()) {
            lines.push_back("");
            continue;
        }
        // A blank prefix is dropped: prefix ' ' with mark '+' gives "+", while prefix '+' with
        // mark '%' stays "+%".
        std::string mark = std::string(1, entry->prefix) + entry->mark;
        if (mark[0] == ' ')
            mark.erase(0, 1);
        lines.push_back(std::string(entry->text.text() ? entry->text.text() : "") + " " + mark);
    }
    return lines;
}

void CalculatorWindowTest::selectAll()
{
    sendCommand(CMD_SELECT_ALL);
    SetFocus(mainWindowHandle);
}
