/*
 * Supplies the pad's fixed identity and dialog; ComponentBar's createBar does the actual window
 * creation.
 */
#include "shell/NumberPad.h"

#include "common/CommandIds.h"

namespace {

constexpr int BarHeight = 54;  // vertical dialog units

}  // namespace

NumberPad::NumberPad()
    : ComponentBar("Numpad", CMD_NUMBER_PAD)
{
}

HWND NumberPad::create(int y) { return createBar("NUMPAD", BarHeight, y); }
