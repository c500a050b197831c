// Runs the whole calculator on the headless backend, as its entry point
// starts it, so that keys take the user's road: WM_CHAR or a bar's
// CMD_KEY to the main window, the echo mapping, the engine, the tape's
// list and the entry line's text.
#pragma once

#include "shell/MainWindow.h"
#include "support/LayerTest.h"

#include <memory>
#include <string>
#include <vector>

class CalculatorWindowTest : public LayerTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Characters as typed on the keyboard ("\r" is Enter).
    void typeKeys(const std::string& keys);
    // A bar or pad button: its control id is the key code.
    void clickKey(WORD key);
    LRESULT sendCommand(WORD command);
    // The text the entry line shows.
    std::string shownEntry() const;
    // The texts of the tape's lines, as drawn: value and mark.
    std::vector<std::string> shownTape() const;
    // Selects every tape line through the menu command.
    void selectAll();

    std::unique_ptr<MainWindow> window;
};
