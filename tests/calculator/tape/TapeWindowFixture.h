// A headless stand-in for the calculator's main window: a top-level window
// with the Edit items the tape grays, which forwards the list box's measure
// and draw requests to the tape, as the main window does.
#pragma once

#include "support/LayerTest.h"

#include "tape/Tape.h"
#include "tape/TapeEntry.h"

#include <string>
#include <vector>

class TapeWindowTest : public LayerTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the list box at the top of the window.
    void showList(WORD lines);
    void append(double value, INT16 opcode, char mark = 0, char prefix = ' ');
    // The values of the tape's entries, oldest first.
    std::vector<double> values();
    std::vector<ULONG_PTR> listItems();
    bool menuItemGrayed(WORD command);
    void select(int index);
    // How many items the list has asked the tape to draw so far.
    static int drawnItems();
    // Answers the next file name dialog with this name.
    void answerFileDialog(const std::string& name);
    void cancelFileDialog();

    Tape tape;
    HWND mainWindow { 0 };
};
