// The menu loop's mouse: the deepest open pop-up holds the capture, so
// every press and move is seen here and placed on the screen.
#include "menus/MenuBar.h"
#include "menus/MenuLoop.h"
#include "menus/WindowMenus.h"

namespace platform {

// In a window class that takes double clicks, a quick second press arrives as a double-click
// message in place of the down message, so both kinds count as a press.
bool isMouseDownMessage(UINT message)
{
    return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN ||
           message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK || message == WM_MBUTTONDBLCLK;
}

void MenuLoop::handleMouse(const MSG& msg)
{
    // The deepest pop-up holds the capture, so every mouse message comes
    // here; its point is found on the screen.
    POINT screen { static_cast<INT16>(LOWORD(msg.lParam)), static_cast<INT16>(HIWORD(msg.lParam)) };
    // The halves of lParam are read as signed because, under capture, the pointer can be left of
    // or above the pop-up: 0xFFF6 is -10, not 65526.
    ClientToScreen(msg.hwnd, &screen);
    int depth = levelAtScreenPoint(screen);
    // Pop-ups are tried before the bar, so where one overlaps the bar the pop-up gets the message.
    if (depth >= 0) {
        handlePopupMouse(m_levels[depth], depth, msg.message, screen);
        return;
    }
    RECT windowRect;
    GetWindowRect(m_window, &windowRect);
    POINT barPoint { screen.x - windowRect.left, screen.y - windowRect.top };
    // The edges are half-open, and a window with a bar height of 0 can never match.
    bool onBar = barPoint.x >= 0 && barPoint.x < windowRect.right - windowRect.left && barPoint.y >= 0 &&
                 barPoint.y < menuBarHeight(m_window);
    if (onBar && isMouseDownMessage(msg.message)) {
        barClicked(barPoint);
    } else if (onBar && msg.message == WM_MOUSEMOVE && !m_levels.empty()) {
        // With a pop-up open, pointing at another bar item opens its pop-up.
        int position = menuBarItemAt(m_window, barPoint);
        // Comparing with m_barItem keeps each further move over the same bar item from opening its
        // pop-up again.
        if (position >= 0 && position != m_barItem)
            openBarItem(position, Selection::None);
    } else if (!onBar && isMouseDownMessage(msg.message)) {
        end();  // a press anywhere else closes the menu and goes no further
    }
}

void MenuLoop::handlePopupMouse(PopupLevel& level, int depth, UINT message, POINT screen)
{
    RECT popupRect;
    GetWindowRect(level.window, &popupRect);
    int position = popupItemAt(level.layout, { screen.x - popupRect.left, screen.y - popupRect.top });
    const Menu* menu = menuTable().find(level.menu);
    if (!menu || position < 0)
        return;
    const MenuItem& item = menu->items[position];
    if (message == WM_MOUSEMOVE || isMouseDownMessage(message)) {
        // Nothing is done while the pointer stays on the selected item of the deepest level. Going
        // back from level 2 to level 0 passes the second test even on the same item, and levels 1
        // and up are closed.
        if (level.selected != position || depth + 1 < static_cast<int>(m_levels.size())) {
            closeLevelsFrom(depth + 1);
            // A separator clears the selection with -1. This runs before openSubmenu, which is
            // given no level and so relies on the state left here.
            select(m_levels[depth], item.isSeparator() ? -1 : position);
            if (item.isPopup() && !item.isGrayed())
                openSubmenu(Selection::None);
        }
    } else if (message == WM_LBUTTONUP && !item.isPopup() && !item.isSeparator() && !item.isGrayed()) {
        // Presses only select; the release of the left button chooses, so a press, drag and
        // release picks an item in one go.
        chooseItem(item);
    }
}

// Searches from the deepest level up, because a submenu can overlap its parent and the later one
// must win.
int MenuLoop::levelAtScreenPoint(POINT screen) const
{
    for (int depth = static_cast<int>(m_levels.size()) - 1; depth >= 0; --depth) {
        RECT rect;
        if (m_levels[depth].window && GetWindowRect(m_levels[depth].window, &rect) && screen.x >= rect.left &&
            screen.x < rect.right && screen.y >= rect.top && screen.y < rect.bottom)
            return depth;
    }
    return -1;
}

void MenuLoop::updateCapture()
{
    HWND wanted = m_levels.empty() || m_ended ? 0 : m_levels.back().window;
    if (wanted == m_capture)
        return;
    HWND previous = m_capture;
    // Recorded before the capture calls, so code that runs inside them already finds the new
    // value. The release below is skipped if some other window has taken the capture meanwhile.
    m_capture = wanted;
    if (wanted)
        SetCapture(wanted);
    else if (previous && GetCapture() == previous)
        ReleaseCapture();
}

void MenuLoop::barClicked(POINT barPoint)
{
    int position = menuBarItemAt(m_window, barPoint);
    // A press on the item whose pop-up is already open closes the menu, as does a press beside the
    // items.
    if (position < 0 || (position == m_barItem && !m_levels.empty())) {
        end();
        return;
    }
    const Menu* bar = barMenu();
    if (!bar->items[position].isPopup()) {
        if (!bar->items[position].isGrayed())
            chooseItem(bar->items[position]);
        end();
        return;
    }
    openBarItem(position, Selection::None);
}

}  // namespace platform
