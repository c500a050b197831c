// One tape line: a value with the two-character mark that tells what was
// done with it. A blank mark is an empty separator line.
#pragma once

#include "framework/String.h"
#include "platform/Types.h"

#include <string>

class TapeEntry {
public:
    // mark 0 is derived: blank for a new line (opcode 10), else the opcode's character.
    TapeEntry(double value, INT16 opcode, char mark, char prefix);

    // Recomputes text from the value with the current Decimals setting.
    void format();
    bool isBlank() const { return mark == ' '; }
    // The line as a screen reader says it: the shown value, then the mark
    // ("12.00 +", "1,234.00 *T"); empty for a separator line.
    std::string spokenText() const;
    // A line with a value whose text was left for later (see DeferredFormatting).
    bool needsFormat() const { return !isBlank() && text.text() == nullptr; }

    // While one of these exists, new entries leave their text unformatted.
    // A long paste keeps only the last lines of the tape, so formatting
    // each pasted number would be mostly wasted; the tape formats the lines
    // it kept when the paste ends.
    class DeferredFormatting {
    public:
        DeferredFormatting() { ++s_deferrals; }
        ~DeferredFormatting() { --s_deferrals; }
        DeferredFormatting(const DeferredFormatting&) = delete;
        DeferredFormatting& operator=(const DeferredFormatting&) = delete;
    };

    char prefix;
    char mark;
    INT16 opcode;
    String text;  // empty while the mark is blank
    double value;

private:
    static inline int s_deferrals = 0;
};
