/*
 * Gives ComponentBar a name and menu command, and createBar the FINBAR dialog and its height.
 */
#include "shell/FinanceBar.h"

#include "common/CommandIds.h"

namespace {

constexpr int BarHeight = 12;  // vertical dialog units

}  // namespace

FinanceBar::FinanceBar()
    : ComponentBar("Finance", CMD_FINANCE)
{
}

HWND FinanceBar::create(int y) { return createBar("FINBAR", BarHeight, y); }
