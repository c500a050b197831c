// Start-up, the settings file and the four settings of the Configure menu.
#include "shell/MainWindow.h"

#include "common/CommandIds.h"
#include "common/ModuleState.h"
#include "framework/Paths.h"
#include "shell/AboutSplash.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr const char* Section = "Nubrik";
constexpr const char* ProfileName = "nubrik.ini";
constexpr const char* WindowTitle = "Vesk's Nubrik";
constexpr DWORD MainWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX;
constexpr int DefaultPosition = 15;
constexpr int DecimalsDefault = 100;  // like -1, As Needed
constexpr int DecimalsAsNeeded = -1;
constexpr int MostDecimals = 4;

void writeNumber(const char* key, const char* format, int value, const char* profile)
{
    char text[16];
    std::snprintf(text, sizeof text, format, value);
    WritePrivateProfileString(Section, key, text, profile);
}

int readNumber(const char* key, int defaultValue, const char* profile)
{
    // The profile reader returns 16 bits; "-1" must come back as -1.
    return static_cast<INT16>(GetPrivateProfileInt(Section, key, defaultValue, profile));
}

// Writes the stand-in directory unless an installer, running meanwhile,
// has recorded the real one: the batch holds win.ini's lock from the
// second look to the write.
void recordProgramDirectory(const char* directory)
{
    BeginProfileBatch(nullptr);
    char recorded[MAX_PATH_BYTES] = {};
    GetProfileString(Section, "Path", "", recorded, sizeof recorded);
    if (recorded[0] == '\0')
        WriteProfileString(Section, "Path", directory);
    EndProfileBatch(nullptr);
}

// Reads the program directory from win.ini. A missing entry means the
// program was not installed: the Windows directory stands in and is recorded.
std::string readProgramDirectory()
{
    char buffer[MAX_PATH_BYTES] = {};
    int length = GetProfileString(Section, "Path", "", buffer, sizeof buffer);
    // A cut path would name another directory: say so, and leave the
    // entry as it is for the user to mend.
    if (length >= static_cast<int>(sizeof buffer) - 1) {
        MessageBox(0, "The Nubrik path in win.ini is too long.  Using Windows as source directory.", "Warning",
                   MB_OK | MB_ICONEXCLAMATION);
        GetWindowsDirectory(buffer, sizeof buffer);
        return buffer;
    }
    if (buffer[0] != '\0')
        return buffer;
    MessageBox(0, "Warning -- Vesk's Nubrik not properly installed.  Using Windows as source directory.", "Warning",
               MB_OK | MB_ICONEXCLAMATION);
    GetWindowsDirectory(buffer, sizeof buffer);
    recordProgramDirectory(buffer);
    return buffer;
}

bool canKeepOnTop()
{
    DWORD version = GetVersion();
    int major = LOBYTE(LOWORD(version));
    int minor = HIBYTE(LOWORD(version));
    return major > 3 || (major == 3 && minor >= 10);
}

}  // namespace

std::string MainWindow::profilePath() const
{
    return joinPath(programDirectory.text() ? programDirectory.text() : "", ProfileName);
}

HWND MainWindow::startUp()
{
    programDirectory.assign(readProgramDirectory().c_str());
    std::string profile = profilePath();
    int left = readNumber("Left", DefaultPosition, profile.c_str());
    int top = readNumber("Top", DefaultPosition, profile.c_str());

    mainWindowHandle = create(WindowTitle, MainWindowStyle, left, top, 100, 100, 0, 0);
    if (mainWindowHandle == 0)
        return 0;
    mainMenu = GetMenu(mainWindowHandle);

    applySyntax(static_cast<WORD>(readNumber("Syntax", CMD_SYNTAX_CALCULATOR, profile.c_str())));
    applyDecimals(readNumber("Decimals", DecimalsDefault, profile.c_str()));
    applyRedNegatives(static_cast<WORD>(readNumber("RedNegs", 1, profile.c_str())));
    applyKeepOnTop(static_cast<WORD>(readNumber("OnTop", 0, profile.c_str())));
    AboutSplash::showAtStartUp(mainWindowHandle);
    tape.readSettings(profile.c_str());
    readShownFlags(profile.c_str());
    return mainWindowHandle;
}

namespace {

long overlap(const RECT& a, const RECT& b)
{
    const long width = std::min(a.right, b.right) - std::max(a.left, b.left);
    const long height = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    return width > 0 && height > 0 ? width * height : 0;
}

// The strip along the top by which the window is dragged: the caption where
// the layer draws one, else (the desktop's frame sits above the window)
// at least the menu bar's row.
int titleBarHeight()
{
    return std::max(GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION), GetSystemMetrics(SM_CYMENU));
}

// The screen the title bar overlaps most; the primary one when it is on none.
RECT screenFor(const RECT& titleBar)
{
    RECT screens[16];
    const int count = std::min(GetScreenRects(screens, 16), 16);
    if (count <= 0)
        return RECT { 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN) };
    int best = 0;
    for (int i = 1; i < count; ++i) {
        if (overlap(screens[i], titleBar) > overlap(screens[best], titleBar))
            best = i;
    }
    return screens[best];
}

}  // namespace

// A saved position may lie off every screen there is now (a monitor
// unplugged since, a hand-edited file): the window moves so that its whole
// title bar lies on a screen, where the user can reach it to drag it.
void MainWindow::keepTitleBarOnScreen()
{
    RECT window;
    GetWindowRect(windowHandle(), &window);
    const int width = window.right - window.left;
    const int titleHeight = titleBarHeight();
    const RECT titleBar { window.left, window.top, window.right, window.top + titleHeight };
    const RECT screen = screenFor(titleBar);
    const int left = std::max<int>(screen.left, std::min<int>(window.left, screen.right - width));
    const int top = std::max<int>(screen.top, std::min<int>(window.top, screen.bottom - titleHeight));
    if (left != window.left || top != window.top)
        SetWindowPos(windowHandle(), 0, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void MainWindow::readShownFlags(const char* profile)
{
    Component* bars[] = { &statisticsBar, &memoryBar, &financeBar, &functionsBar, &trigBar, &numberPad };
    for (Component* bar : bars)
        bar->readSettings(profile);
}

void MainWindow::writeShownFlags(const char* profile)
{
    Component* bars[] = { &statisticsBar, &memoryBar, &financeBar, &functionsBar, &trigBar, &numberPad };
    for (Component* bar : bars)
        bar->writeSettings(profile);
}

void MainWindow::saveSettings()
{
    std::string profile = profilePath();
    // One replacement of the file for all the keys: a crash in the middle
    // leaves the old settings or the new ones, never a mixture.
    BeginProfileBatch(profile.c_str());
    RECT rect;
    GetWindowRect(mainWindowHandle, &rect);
    writeNumber("Left", "%d", rect.left, profile.c_str());
    writeNumber("Top", "%d", rect.top, profile.c_str());
    writeNumber("OnTop", "%d", keepOnTop, profile.c_str());
    writeNumber("Decimals", "%hd", decimals, profile.c_str());
    writeNumber("Syntax", "%hd", syntaxCommand, profile.c_str());
    writeNumber("RedNegs", "%d", redNegatives, profile.c_str());
    tape.writeSettings(profile.c_str());
    writeShownFlags(profile.c_str());
    EndProfileBatch(profile.c_str());
}

void MainWindow::applySyntax(WORD command)
{
    CheckMenuItem(mainMenu, syntaxCommand, MF_BYCOMMAND | MF_UNCHECKED);
    CheckMenuItem(mainMenu, command, MF_BYCOMMAND | MF_CHECKED);
    // The old engine goes before the new one starts; the memory register and
    // the trigonometry state stay in their bars.
    engine.reset();
    syntaxCommand = command;
    engine = createEngine(command, tape, memoryBar, entryLine, trigBar);
    tape.reformatAll();
}

void MainWindow::applyDecimals(int n)
{
    if (n == DecimalsDefault)
        n = DecimalsAsNeeded;
    // Only -1..4 have a menu item; other values must not mark the items
    // that follow the Decimals pop-up's ids.
    auto hasItem = [](int value) { return value >= DecimalsAsNeeded && value <= MostDecimals; };
    if (hasItem(decimals))
        CheckMenuItem(mainMenu, CMD_DECIMALS_0 + decimals, MF_BYCOMMAND | MF_UNCHECKED);
    if (hasItem(n))
        CheckMenuItem(mainMenu, CMD_DECIMALS_0 + n, MF_BYCOMMAND | MF_CHECKED);
    decimals = static_cast<INT16>(n);
    tape.reformatAll();
    entryLine.setValue(entryLine.value(), FormatStyle::Decimals);
}

void MainWindow::applyRedNegatives(WORD flag)
{
    redNegatives = flag;
    tape.reformatAll();
    CheckMenuItem(mainMenu, CMD_NEGATIVES_RED, MF_BYCOMMAND | (flag ? MF_CHECKED : MF_UNCHECKED));
}

void MainWindow::applyKeepOnTop(WORD flag)
{
    if (!canKeepOnTop()) {
        keepOnTop = 0;
        EnableMenuItem(mainMenu, CMD_KEEP_ON_TOP, MF_BYCOMMAND | MF_GRAYED);
        return;
    }
    keepOnTop = flag;
    SetWindowPos(mainWindowHandle, flag ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    CheckMenuItem(mainMenu, CMD_KEEP_ON_TOP, MF_BYCOMMAND | (flag ? MF_CHECKED : MF_UNCHECKED));
}
