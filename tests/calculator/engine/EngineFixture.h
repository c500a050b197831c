// Drives an engine through handleKey on the real entry line, tape, memory
// bar and trigonometry bar, and reads back what the user would see: the
// entry's value as shown, the tape's lines, message boxes and beeps.
#pragma once

#include "engine/Engine.h"
#include "shell/EntryLine.h"
#include "shell/MemoryBar.h"
#include "shell/TrigBar.h"
#include "support/LayerTest.h"
#include "tape/Tape.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The components the main window owns and hands to the engine; no window
// is created for them unless a test asks for the tape's list.
struct CalculatorParts {
    EntryLine entryLine;
    Tape tape;
    MemoryBar memoryBar;
    TrigBar trigBar;
};

// A table row of key strings and what they should leave behind.
struct KeyCase {
    int line;  // reported with every failed expectation of the row
    const char* keys;
    const char* entry;
    std::vector<std::string> tape;
};

class EngineTest : public LayerTest {
protected:
    void SetUp() override;
    void TearDown() override;

    void useSyntax(WORD syntaxCommand);
    // Keys as typed: each character is its own key code, and names in
    // braces stand for the others: {Esc} {CE} {BS} {NL} {Sp} {Sin} {Cos}
    // {Tan} {Ln} {Pi}; {Inv} {Hyp} {Rad} {Deg} set the trigonometry bar.
    // False when any key's evaluation failed.
    bool press(std::string_view keys);
    // Queues an OK for each of the next count message boxes.
    static void expectBoxes(int count);

    // The entry's value as the tape would show it (grouped, the Decimals setting).
    std::string entry();
    // Each tape line as "<value> <prefix><mark>", e.g. "210 +%"; with
    // "@<opcode>" when the opcode is neither the mark nor the prefix ("2 E@="). Blank
    // lines read "~" for a new line, "~esc" for Clear and "~sp" otherwise.
    std::vector<std::string> tapeLines();

    // Gives the tape its list box in a window of the test, so that lines can be selected.
    void showTapeList();
    void selectLines(const std::vector<int>& indices);
    void selectAllLines();

    // Runs each row on a fresh engine and tape of the given syntax.
    void checkRows(const char* file, WORD syntaxCommand, const std::vector<KeyCase>& rows);

    std::unique_ptr<CalculatorParts> parts;
    std::unique_ptr<Engine> engine;
    HWND hostWindow { 0 };
};

