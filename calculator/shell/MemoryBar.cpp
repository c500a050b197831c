#include "shell/MemoryBar.h"

#include "common/CommandIds.h"

namespace {

constexpr int BarHeight = 12;        // vertical dialog units
constexpr int IndicatorId = 1000;

}  // namespace

MemoryBar::MemoryBar()
    : ComponentBar("Memory", CMD_MEMORY)
{
}

HWND MemoryBar::create(int newY)
{
    HWND dialog = createBar("MEMBAR", BarHeight, newY);
    indicator = dialog ? GetDlgItem(dialog, IndicatorId) : 0;
    // A new bar shows whether the register holds something, so that hiding
    // and showing the bar never hides a stored value.
    showIndicator();
    return dialog;
}

void MemoryBar::destroy()
{
    ComponentBar::destroy();
    indicator = 0;
}

void MemoryBar::memoryStore(double value)
{
    memory = value;
    setIndicator("M");
}

void MemoryBar::memoryAdd(double value)
{
    memory += value;
    setIndicator("M");
}

void MemoryBar::memoryClear()
{
    memory = 0.0;
    setIndicator("");
}

void MemoryBar::showIndicator() { setIndicator(memory != 0.0 ? "M" : ""); }

void MemoryBar::setIndicator(const char* text)
{
    if (componentWindow != 0 && indicator != 0)
        SetWindowText(indicator, text);
}
