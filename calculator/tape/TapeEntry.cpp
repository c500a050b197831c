/*
 * Builds a tape line and the text shown for it. The constructor settles the mark before it
 * formats, because a blank mark means no text; while a DeferredFormatting exists, the text is left
 * for a later format().
 */
#include "tape/TapeEntry.h"

#include "common/ModuleState.h"
#include "engine/NumberFormat.h"

namespace {

constexpr INT16 NewLineOpcode = 10;

char deriveMark(INT16 opcode)
{
    if (opcode == NewLineOpcode)
        return ' ';
    return static_cast<char>(opcode & 0xFF);
}

}  // namespace

TapeEntry::TapeEntry(double value, INT16 opcode, char mark, char prefix)
    : prefix(prefix)
    , mark(mark == 0 ? deriveMark(opcode) : mark)
    , opcode(opcode)
    , value(value)
{
    if (s_deferrals == 0)
        format();
}

std::string TapeEntry::spokenText() const
{
    if (isBlank() || !text.text())
        return {};
    std::string spoken = text.text();
    std::string markText;
    // Prefix comes before mark, as on the tape; blanks and zeros are not spoken.
    for (char c : { prefix, mark })
        if (c != ' ' && c != '\0')
            markText += c;
    if (!markText.empty())
        spoken += ' ' + markText;
    return spoken;
}

void TapeEntry::format()
{
    // An empty line has nothing to show, whatever its value.
    if (isBlank())
        return;
    text.assign(formatNumber(value, FormatStyle::Decimals, decimals, Grouping::Grouped).c_str());
}
