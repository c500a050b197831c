/*
 * Runs the installer's demonstration and the calculator it drives on one thread, with a scripted
 * idle handler in the user's place. Pressing Demo is a SendMessage that returns when the
 * demonstration is over, so the steps and their checks happen inside that call, from the handler.
 * The calculator window comes into being in the middle of it, through the callback that the
 * overridden startCalculator() invokes. The remaining functions read the dialog, tape and entry
 * line from the live windows, so they are of use while those exist.
 */
#include "DemoTest.h"

#include "InstallerIds.h"
#include "calculator/FreshCalculator.h"
#include "common/ModuleState.h"
#include "tape/TapeEntry.h"

#include <sys/stat.h>

UINT InProcessDemoInstaller::startCalculator(const std::string& commandLine)
{
    UINT result = NubrikInstaller::startCalculator(commandLine);
    // As with WinExec, a result below 32 is an error, and then no calculator is made. An unset
    // makeCalculator imitates a program that starts but shows no window.
    if (result >= 32 && makeCalculator)
        makeCalculator();
    return result;
}

bool isTimedStep(int step)
{
    // These are the steps that the clock brings about, counted from 0. Step 16 is missing although
    // it opens a menu: Next performs it, and the timer then performs 17.
    for (int timed : { 1, 2, 8, 9, 17, 24, 25 })
        if (step == timed)
            return true;
    return false;
}

void DemoTest::SetUp()
{
    InstallerTest::SetUp();
    prepareFreshCalculator(windowsDirectory(), &LayerTest::writeFile);
    // The program the installer starts; the calculator itself runs in the test.
    writeFile(pathInWindowsDirectory("nubrik"), "\x7f" "ELF calculator\n");
    chmod(pathInWindowsDirectory("nubrik").c_str(), 0755);
}

void DemoTest::TearDown()
{
    // A handler may refer to locals of a test body that has already returned, so it goes before
    // anything here can run it.
    headless::setIdleHandler(nullptr);
    // A finished demonstration has already destroyed this window.
    if (calculator && IsWindow(mainWindowHandle))
        DestroyWindow(mainWindowHandle);
    calculator.reset();
    installer.reset();
    InstallerTest::TearDown();
}

void DemoTest::startCalculatorHere()
{
    calculator = std::make_unique<MainWindow>();
    ASSERT_NE(calculator->startUp(), 0);
    calculator->layoutWindow(SW_SHOW, 0);
    // The start-up About box has had its three seconds.
    headless::advanceClock(3000);
    headless::pumpMessages();
}

void DemoTest::makeInstaller()
{
    installer = std::make_unique<InProcessDemoInstaller>();
    installer->makeCalculator = [this]() { startCalculatorHere(); };
}

void DemoTest::runDemo(std::vector<ScriptStep> script, std::function<void()> end)
{
    makeInstaller();
    HWND mainDialog = installer->createMainDialog();
    ASSERT_NE(mainDialog, 0);
    headless::pumpMessages();

    size_t next = 0;
    bool checkPending = false;
    bool ended = false;
    // Returning true tells the wait that there is something new to process; false means the script
    // has nothing to add.
    headless::setIdleHandler([&]() {
        if (!demoDialog())
            return false;
        // The check of a step waits for the next idle moment, when the messages that the step
        // caused have been handled. It runs before the following step is triggered.
        if (checkPending) {
            checkPending = false;
            if (script[next - 1].check)
                script[next - 1].check();
        }
        if (next < script.size()) {
            if (script[next].trigger == Trigger::Next)
                PostMessage(demoDialog(), WM_COMMAND, ID_DEMO_NEXT, 0);
            else
                headless::advanceClock(3000);
            ++next;
            ++stepsDone;
            checkPending = true;
            return true;
        }
        // The ending is performed once, even if the dialog is still open at a later wait.
        if (ended)
            return false;
        ended = true;
        if (end)
            end();
        else
            PostMessage(demoDialog(), WM_COMMAND, ID_DEMO_STOP, 0);
        return true;
    });
    SendMessage(mainDialog, WM_COMMAND, ID_DEMO, 0);
    // The handler holds references to this function's locals.
    headless::setIdleHandler(nullptr);
    // What the closed calculator posted on its way out.
    MSG message;
    // WM_QUIT is taken off the queue but not acted on, so it cannot end a message loop later in
    // the same test.
    while (PeekMessage(&message, 0, 0, 0, PM_REMOVE))
        if (message.message != WM_QUIT)
            DispatchMessage(&message);
}

std::vector<DemoTest::ScriptStep> DemoTest::wholeDemo(const std::function<void(int step)>& check) const
{
    std::vector<ScriptStep> script;
    // Thirty entries, 0 to 29. Each captures its own copy of check, so the script may outlive the
    // argument.
    for (int step = 0; step <= 29; ++step)
        script.push_back({ isTimedStep(step) ? Trigger::Timer : Trigger::Next, [check, step]() {
                              if (check)
                                  check(step);
                          } });
    return script;
}

HWND DemoTest::demoDialog() const { return FindWindow(DIALOG_CLASS, "Vesk's Nubrik Demonstration"); }

std::string DemoTest::demoText() const
{
    char text[512] = {};
    GetDlgItemText(demoDialog(), ID_DEMO_TEXT, text, sizeof text);
    return text;
}

HWND DemoTest::calculatorWindow() const { return FindWindow("Nubrik", "Vesk's Nubrik"); }

// "#32768" is the system's window class for popup menus.
bool DemoTest::menuOpen() const { return FindWindow("#32768", nullptr) != 0; }

// The tape list's items are its entries.
std::string DemoTest::tapeLine(int index) const
{
    // The index must be one the list has, as tapeLines() ensures by counting first.
    auto* entry = reinterpret_cast<const TapeEntry*>(
        SendMessage(calculator->tape.componentWindow, LB_GETITEMDATA, static_cast<WPARAM>(index), 0));
    if (!entry || entry->isBlank())
        return "";
    // An entry may have a mark but no text. "5" with the mark + reads "5 +".
    std::string text = entry->text.text() ? entry->text.text() : "";
    return text + " " + entry->mark;
}

std::vector<std::string> DemoTest::tapeLines() const
{
    std::vector<std::string> lines;
    int count = static_cast<int>(SendMessage(calculator->tape.componentWindow, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i)
        lines.push_back(tapeLine(i));
    return lines;
}

RECT DemoTest::calculatorRect() const
{
    RECT rect {};
    GetWindowRect(mainWindowHandle, &rect);
    return rect;
}

std::string DemoTest::entryText() const
{
    char text[128] = {};
    GetWindowText(calculator->entryLine.textWindow(), text, sizeof text);
    return text;
}
