// The fixture of the demonstration's tests: the installer's main dialog and
// a real calculator main window in the same process, made when the
// installer starts the program (the program file itself is a stand-in).
// The installed folder is the test's Windows directory. A script of steps
// drives the demonstration dialog from the idle handler: each entry presses
// Next or lets the timer run out, then checks what it did.
#pragma once

#include "InstallerTest.h"
#include "NubrikInstaller.h"

#include "shell/MainWindow.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The installer with the calculator started inside the test.
class InProcessDemoInstaller : public NubrikInstaller {
public:
    std::function<void()> makeCalculator;

protected:
    UINT startCalculator(const std::string& commandLine) override;
};

class DemoTest : public InstallerTest {
protected:
    void SetUp() override;
    void TearDown() override;

    enum class Trigger { Next, Timer };
    struct ScriptStep {
        Trigger trigger;
        std::function<void()> check;
    };
    // Makes the calculator's main window as its program would start.
    void startCalculatorHere();
    // The installer, starting the calculator in this process.
    void makeInstaller();
    // Makes the installer, starts the main dialog and presses Demo. The script's entries run one
    // at each wait of the dialog; after the last, end() ends the dialog.
    void runDemo(std::vector<ScriptStep> script, std::function<void()> end = {});
    // The whole script, every timed step by its timer and the rest by Next.
    std::vector<ScriptStep> wholeDemo(const std::function<void(int step)>& check = {}) const;

    HWND demoDialog() const;
    std::string demoText() const;
    HWND calculatorWindow() const;
    bool menuOpen() const;
    std::string tapeLine(int index) const;
    std::vector<std::string> tapeLines() const;
    RECT calculatorRect() const;
    std::string entryText() const;

    std::string settingsPath() const { return pathInWindowsDirectory("nubrik.ini"); }
    std::string userCopyPath() const { return pathInWindowsDirectory("qxuser.ini"); }

    std::unique_ptr<InProcessDemoInstaller> installer;
    std::unique_ptr<MainWindow> calculator;
    // Steps performed so far by the script, counted as the dialog counts them.
    int stepsDone = 0;
};

// Steps that open a menu in the calculator and set the timer for the next.
bool isTimedStep(int step);
