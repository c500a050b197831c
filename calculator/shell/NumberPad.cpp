#include "calculator/shell/NumberPad.h"

#include "calculator/shell/CommandIds.h"

namespace {

constexpr int BarHeight = 54;  // vertical dialog units

}  // namespace

NumberPad::NumberPad()
    : ComponentBar("Numpad", CMD_NUMBER_PAD)
{
}

HWND NumberPad::create(int y) { return createBar("NUMPAD", BarHeight, y); }
