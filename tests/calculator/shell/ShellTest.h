// The fixture of the shell's tests: the calculator's resources and a
// win.ini that names the test's Windows directory as the program
// directory, so nubrik.ini lives there too; the calculator is started on
// request, as its entry point starts it.
#pragma once

#include "shell/MainWindow.h"
#include "support/LayerTest.h"

#include <memory>
#include <string>

class ShellTest : public LayerTest {
public:
    // What a user does: commands and typed characters to the main window.
    LRESULT sendCommand(WORD command, WORD low = 0, WORD high = 0);
    void typeKeys(const std::string& keys);

protected:
    void SetUp() override;
    void TearDown() override;

    // Writes nubrik.ini (when given), then constructs the main window, runs
    // the start-up and the first layout and shows the window.
    void startCalculator(const std::string& profile = "");
    // Destroys the window and the object, as the end of a run does.
    void stopCalculator();

    // Runs the queued messages through the program's own loop step
    // (accelerators included), then lets the layer paint and fire timers.
    void runQueue();
    bool isChecked(WORD command) const;
    bool isGrayed(WORD command) const;
    static std::string windowText(HWND hwnd);
    // The component's rectangle in the main window's client area.
    RECT clientRectOf(HWND child) const;
    RECT clientRect() const;
    static int vertical(int dialogUnits);
    static int horizontal(int dialogUnits);

    std::string profilePath() const { return pathInWindowsDirectory("nubrik.ini"); }
    std::string entryText() const { return windowText(window->entryLine.textWindow()); }

    std::unique_ptr<MainWindow> window;
    HACCEL accelerators { 0 };
};
