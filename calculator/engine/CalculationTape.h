// The tape as the engine sees it: where each step's line goes, and the
// selected lines that Use and the statistics read.
#pragma once

#include "platform/Types.h"

#include <vector>

// A tape line's value and marks, copied out of the tape.
struct RecordedLine {
    double value;
    INT16 opcode;
    char mark;

    // An empty separator line.
    bool isBlank() const { return mark == ' '; }
};

class CalculationTape {
public:
    virtual ~CalculationTape() = default;

    // Appends a line; mark 0 lets the tape derive it from the opcode.
    virtual void appendLine(double value, INT16 opcode, char mark, char prefix) = 0;
    // The selected lines in tape order. They are copies: replaying them
    // appends lines, and a full tape drops its oldest ones, which may be
    // among those selected.
    virtual std::vector<RecordedLine> selectedLines() = 0;
};
