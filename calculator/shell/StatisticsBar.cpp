/*
 * Passes the constant name, command, dialog and height to ComponentBar, which holds the shared bar
 * behaviour.
 */
#include "shell/StatisticsBar.h"

#include "common/CommandIds.h"

namespace {

constexpr int BarHeight = 12;  // vertical dialog units

}  // namespace

StatisticsBar::StatisticsBar()
    : ComponentBar("Statistics", CMD_STATISTICS)
{
}

HWND StatisticsBar::create(int y) { return createBar("STATBAR", BarHeight, y); }
