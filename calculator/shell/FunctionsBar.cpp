/*
 * Fixes the bar's name, command, dialog and height; create's caller chooses only the vertical
 * position.
 */
#include "shell/FunctionsBar.h"

#include "common/CommandIds.h"

namespace {

constexpr int BarHeight = 12;  // vertical dialog units

}  // namespace

FunctionsBar::FunctionsBar()
    : ComponentBar("Functions", CMD_FUNCTIONS)
{
}

HWND FunctionsBar::create(int y) { return createBar("FUNCBAR", BarHeight, y); }
