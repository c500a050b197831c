// One tape line: a value with the two-character mark that tells what was
// done with it. A blank mark is an empty separator line.
#pragma once

#include "framework/String.h"
#include "platform/types.h"

class TapeEntry {
public:
    // mark 0 is derived: blank for a new line (opcode 10), else the opcode's character.
    TapeEntry(double value, INT16 opcode, char mark, char prefix);

    // Recomputes text from the value with the current Decimals setting.
    void format();
    bool isBlank() const { return mark == ' '; }

    char prefix;
    char mark;
    INT16 opcode;
    String text;  // empty while the mark is blank
    double value;
};
