// The demonstration from start to end: the user's settings set aside, the
// calculator started, locked and placed beside the installer, the steps
// run in their dialog, the calculator closed and the user's settings put
// back, whichever way it ends.
#include "DemoCalculator.h"
#include "DemoDialog.h"
#include "DemoSettings.h"
#include "NubrikInstaller.h"

#include "framework/Framework.h"
#include "framework/Paths.h"

#include <string>

namespace {

// A started program makes its window a little later here, not before
// WinExec returns; past this it counts as not started.
constexpr DWORD CalculatorStartMilliseconds = 15000;
// While the installer waits it looks again this often; its timer keeps the
// wait from spinning.
constexpr UINT StartTimer = 2;
constexpr UINT StartPollMilliseconds = 100;

void exclamation(HWND owner, const char* text, const char* caption)
{
    MessageBox(owner, text, caption, MB_OK | MB_ICONEXCLAMATION);
}

HWND findCalculator() { return FindWindow(CALCULATOR_CLASS, CALCULATOR_TITLE); }

// Keeps the program's other windows going while the calculator starts.
HWND waitForCalculator(HWND owner)
{
    const DWORD start = GetTickCount();
    HWND calculator = findCalculator();
    if (calculator || SetTimer(owner, StartTimer, StartPollMilliseconds, nullptr) == 0)
        return calculator;
    MSG message;
    while (!calculator && GetTickCount() - start < CalculatorStartMilliseconds) {
        int got = GetMessage(&message, 0, 0, 0);
        if (got <= 0) {
            // The quit message belongs to the program's own loop.
            if (got == 0)
                PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        if (message.message != WM_TIMER || message.hwnd != owner || message.wParam != StartTimer) {
            TranslateMessage(&message);
            DispatchMessage(&message);
        }
        calculator = findCalculator();
    }
    KillTimer(owner, StartTimer);
    return calculator;
}

}  // namespace

UINT NubrikInstaller::startCalculator(const std::string& commandLine)
{
    return WinExec(commandLine.c_str(), SW_SHOW);
}

void NubrikInstaller::runDemo()
{
    HWND owner = windowHandle();
    if (findCalculator()) {
        exclamation(owner, "You must first close any Nubriks you have running!", "Nubrik");
        return;
    }
    const std::string folder = installedFolder(productName().text());
    // Without the installed folder there is neither a program nor a settings file.
    if (folder.empty()) {
        exclamation(owner, "Could not start Nubrik", nullptr);
        return;
    }
    DemoSettings settings(folder);
    if (!setAsideSettings(settings))
        return;
    if (HWND calculator = startAndFindCalculator(folder)) {
        SendMessage(calculator, WM_COMMAND, CALCULATOR_LOCK, 1);
        placeBesideCalculator();
        DemoDialog dialog(calculator);
        dialog.run("DEMO_DLG", owner);
        SendMessage(calculator, WM_CLOSE, 0, 0);
    } else {
        exclamation(owner, "Could not start Nubrik", nullptr);
    }
    settings.restore();
}

bool NubrikInstaller::setAsideSettings(DemoSettings& settings)
{
    HWND owner = windowHandle();
    switch (settings.setAside()) {
    case DemoSettings::SetAside::Done:
        return true;
    case DemoSettings::SetAside::OtherDemoRunning:
        exclamation(owner, "Another demonstration of Nubrik is running.  Please end it first.", "Nubrik");
        return false;
    case DemoSettings::SetAside::OldCopyInTheWay:
        exclamation(owner,
                    ("Your settings could not be set aside for the demonstration: an older copy, " +
                     settings.userCopyPath() + ", is in the way.  Move or delete it, then start the demonstration "
                     "again.").c_str(),
                    "Nubrik");
        return false;
    case DemoSettings::SetAside::CouldNotMove:
        exclamation(owner, ("Your settings could not be set aside for the demonstration: " +
                            settings.settingsPath() + " could not be renamed.").c_str(),
                    "Nubrik");
        return false;
    }
    return false;
}

HWND NubrikInstaller::startAndFindCalculator(const std::string& folder)
{
    const std::string program = joinPath(folder, baseName().text());
    // The launcher groups a quoted word and has no way to write a quote.
    if (program.find('"') != std::string::npos)
        return 0;
    HWND owner = windowHandle();
    if (startCalculator("\"" + program + "\"") < 32)
        return 0;
    // Nothing of the installer may be pressed again meanwhile.
    EnableWindow(owner, FALSE);
    HWND calculator = waitForCalculator(owner);
    EnableWindow(owner, TRUE);
    return calculator;
}

// The installer's main dialog goes right beside the calculator, which the
// demonstration's settings put into the top left corner.
void NubrikInstaller::placeBesideCalculator()
{
    RECT frame {};
    AdjustWindowRect(&frame, WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX, TRUE);
    const int width = dialogUnitsToPixels(116, 4) + (frame.right - frame.left);
    SetWindowPos(windowHandle(), 0, width, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}
