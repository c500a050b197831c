// The tape's place in the main window's column: the list box's geometry,
// its creation and filling, and the share of the height it takes.
#include "common/ModuleState.h"
#include "framework/Framework.h"
#include "tape/Tape.h"

namespace {

constexpr int Horizontal = 4;
constexpr int Vertical = 8;

}  // namespace

int Tape::lineHeight() { return dialogUnitsToPixels(8, Vertical); }

int Tape::overhead() { return dialogUnitsToPixels(3, Vertical) + 2 * GetSystemMetrics(SM_CYBORDER); }

HWND Tape::create(int top)
{
    int bx = GetSystemMetrics(SM_CXBORDER);
    int by = GetSystemMetrics(SM_CYBORDER);
    int innerX = bx + dialogUnitsToPixels(4, Horizontal);
    int innerY = top + by;
    int innerWidth = dialogUnitsToPixels(108, Horizontal) - 2 * bx;
    int innerHeight = dialogUnitsToPixels(lines * 8, Vertical);

    x = innerX - bx;
    y = innerY - by;
    width = innerWidth + 2 * bx;
    height = innerHeight + 2 * by;
    // The list box's border lies inside its window here, so the window takes
    // the outer rectangle, as moveTo gives it later; at the inner size its
    // last line would be cut until the first move.
    componentWindow = CreateWindow("ListBox", "",
                                   WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_MULTIPLESEL |
                                       LBS_OWNERDRAWFIXED | LBS_EXTENDEDSEL,
                                   x, y, width, height, mainWindowHandle, 0, moduleInstance(), nullptr);
    fillList();
    return componentWindow;
}

void Tape::moveTo(int top)
{
    y = top;
    height = dialogUnitsToPixels(lines * 8, Vertical) + 2 * GetSystemMetrics(SM_CYBORDER);
    MoveWindow(componentWindow, x, y, width, height, FALSE);
    scrollToNewest();
}

int Tape::layoutHeight() const
{
    if (!shown)
        return 0;
    return dialogUnitsToPixels(lines * 8, Vertical) + 2 * GetSystemMetrics(SM_CYBORDER) +
           dialogUnitsToPixels(3, Vertical);
}

int Tape::fitToHeight(int available)
{
    int rest = available - overhead();
    if (rest < lineHeight()) {
        if (shown)
            toggleShown();
        return 0;
    }
    if (!shown)
        toggleShown();
    lines = static_cast<WORD>(rest / lineHeight());
    return overhead() + lineHeight() * lines;
}

void Tape::fillList()
{
    // The new list box shows every entry, so nothing is left to catch up.
    m_listBehind = false;
    m_listMayHoldOldest = true;
    if (!componentWindow)
        return;
    SendMessage(componentWindow, WM_SETREDRAW, FALSE, 0);
    for (TapeEntry* entry = entries.first(); entry; entry = entries.next())
        SendMessage(componentWindow, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
    scrollToNewest();
    SendMessage(componentWindow, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(componentWindow, nullptr, TRUE);
    UpdateWindow(componentWindow);
}
