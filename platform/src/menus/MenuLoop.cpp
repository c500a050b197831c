/*
 * Runs a nested message loop while a menu is in use and keeps the open pop-ups as a stack in
 * m_levels, the innermost last. The two entry methods prepare the first title and call run, which
 * passes messages to handle; the handlers move the selection, open or close levels, or set
 * m_ended. Once ended, run closes what is open, gives the active place back to the outer loop and
 * posts the chosen command. The free functions at the end let bar painting and the menu functions
 * reach the running loop through the layer's state.
 */
#include "menus/MenuLoop.h"

#include "accessibility/AccessibleEvents.h"
#include "layer/LayerState.h"
#include "menus/MenuBar.h"
#include "menus/MenuState.h"
#include "platform/Dialog.h"

#include <algorithm>

namespace platform {
namespace {

// A reference, so that run can install itself here and put the previous loop back.
MenuLoop*& activeLoop() { return layer().menus->activeLoop; }

// The next item from start in the direction that a selection may rest on:
// separators and grayed items are passed over. -1 when there is none.
int nextSelectable(const Menu& menu, int start, int delta)
{
    int count = static_cast<int>(menu.items.size());
    for (int step = 1; step <= count; ++step) {
        // The second modulo keeps the result in range for negative sums: from 0 with delta -1 in
        // four items, -1 becomes 3. The start item is tried last, and a start of -1 or count
        // begins just outside the list.
        int position = ((start + delta * step) % count + count) % count;
        const MenuItem& item = menu.items[position];
        if (!item.isSeparator() && !item.isGrayed())
            return position;
    }
    return -1;
}

POINT keptOnScreen(POINT topLeft, const PopupLayout& layout)
{
    SIZE screen = backend().screenSize();
    // The upper limit is applied before zero, so a pop-up wider than the screen starts at 0. On a
    // screen 800 wide, a pop-up of 200 asked for at 700 moves to 600.
    topLeft.x = std::max(0, std::min(topLeft.x, screen.cx - layout.width));
    topLeft.y = std::max(0, std::min(topLeft.y, screen.cy - layout.height));
    return topLeft;
}

bool isMouseMessage(UINT message) { return message >= WM_MOUSEMOVE && message <= WM_MOUSEWHEEL; }

}  // namespace

MenuLoop::MenuLoop(HWND topLevel, HMENU bar) : m_window(topLevel), m_bar(bar) {}

// Looked up on each use, because a window's message handler may change or destroy the menu between
// two steps.
const Menu* MenuLoop::barMenu() const { return menuTable().find(m_bar); }

void MenuLoop::runFromKey(WORD key)
{
    const Menu* bar = barMenu();
    if (!bar || bar->items.empty())
        return;
    // No key means that the first title is highlighted without opening its pop-up.
    if (key == 0) {
        SendMessage(m_window, WM_INITMENU, m_bar, 0);
        setBarItem(0);
    } else {
        int position = findMnemonic(*bar, key);
        // An unknown mnemonic beeps and leaves before the loop starts, so no menu message is sent.
        if (position < 0) {
            MessageBeep(0);
            return;
        }
        enterBarItem(position, Selection::First);
    }
    run();
}

void MenuLoop::runFromBarClick(int barItem)
{
    const Menu* bar = barMenu();
    if (!bar || barItem < 0 || barItem >= static_cast<int>(bar->items.size()))
        return;
    enterBarItem(barItem, Selection::None);
    run();
}

void MenuLoop::enterBarItem(int position, Selection selection)
{
    // A title without a pop-up is a command of its own: chosen at once.
    SendMessage(m_window, WM_INITMENU, m_bar, 0);
    const MenuItem& item = barMenu()->items[position];
    if (!item.isPopup()) {
        if (!item.isGrayed())
            chooseItem(item);
        // This happens before run is called. With m_ended already set, run reads no message and
        // goes straight to its closing steps; for a grayed title no command follows.
        end();
    } else {
        openBarItem(position, selection);
    }
}

void MenuLoop::run()
{
    // Kept so that a loop started inside another one can hand back to it at the end.
    MenuLoop* outer = activeLoop();
    activeLoop() = this;
    m_activeAtStart = GetActiveWindow();
    // The bar was drawn before the loop became the one it shows: its title
    // (Alt alone, or a pop-up opened on the way in) is drawn again now.
    repaintMenuBar(m_window);
    raiseAccessibleEvent(AccessibleEvent::MenuOpened, m_window);
    // A pop-up opened before the loop ran is told of now, when it can be described.
    for (const PopupLevel& level : m_levels)
        raiseAccessibleEvent(AccessibleEvent::PopupOpened, level.window);
    MSG msg;
    while (!m_ended) {
        // GetMessage returns zero for WM_QUIT. The quit is posted again with the same exit code,
        // otherwise the program's own loop would never see it.
        if (!GetMessage(&msg, 0, 0, 0)) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (m_ended || GetActiveWindow() != m_activeAtStart || !IsWindow(m_window)) {
            // Ended from outside (activation moved, window gone): the message
            // belongs to whatever comes next.
            m_ended = true;
            // WM_NULL is what cancel posts to wake the loop, so it needs no dispatch.
            if (msg.message != WM_NULL) {
                TranslateMessage(&msg);
                DispatchMessage(&msg);
            }
            break;
        }
        handle(msg);
    }
    // Pop-ups and highlight go while this loop is still the active one; only then does the outer
    // loop take its place.
    closeLevelsFrom(0);
    setBarItem(-1);
    activeLoop() = outer;
    raiseAccessibleEvent(AccessibleEvent::MenuClosed, m_window);
    // Posted rather than sent, so the window handles the command after the menu has closed. The
    // window may have been destroyed meanwhile.
    if (m_chosen && IsWindow(m_window))
        PostMessage(m_window, WM_COMMAND, m_command, 0);
}

void MenuLoop::handle(MSG& msg)
{
    switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (!handleKeyDown(msg.wParam))
            TranslateMessage(&msg);  // letters come back as WM_CHAR
        return;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        handleKeyUp(msg.wParam);
        return;
    case WM_CHAR:
    case WM_SYSCHAR:
        handleChar(msg.wParam);
        return;
    default:
        break;
    }
    if (isMouseMessage(msg.message)) {
        handleMouse(msg);
        return;
    }
    // Paint, timer and other messages still reach their windows; without this, invalidated pop-ups
    // would not be redrawn during the loop.
    DispatchMessage(&msg);
}

bool MenuLoop::handleKeyDown(WPARAM vk)
{
    switch (vk) {
    case VK_MENU:
    case VK_F10:
        m_leaveKeyDown = vk;
        return true;
    case VK_ESCAPE:
        handleEscape();
        return true;
    case VK_RETURN:
        handleEnter();
        return true;
    case VK_LEFT:
        // Inside a submenu Left closes just that submenu; from the first pop-up, or with none
        // open, it goes to the previous title.
        if (m_levels.size() > 1)
            closeLevelsFrom(m_levels.size() - 1);
        else
            moveAlongBar(-1);
        return true;
    case VK_RIGHT: {
        if (!m_levels.empty()) {
            PopupLevel& level = m_levels.back();
            const Menu* menu = menuTable().find(level.menu);
            if (menu && level.selected >= 0 && menu->items[level.selected].isPopup()) {
                openSubmenu(Selection::First);
                return true;
            }
        }
        // From a plain item, even deep in a submenu, Right leaves the whole stack for the next
        // title.
        moveAlongBar(1);
        return true;
    }
    case VK_UP:
    case VK_DOWN:
        // With no pop-up open, both Up and Down open the highlighted title's pop-up with its first
        // selectable item selected.
        if (m_levels.empty())
            openBarItem(m_barItem, Selection::First);
        else
            moveSelection(m_levels.back(), vk == VK_UP ? -1 : 1);
        return true;
    case VK_HOME:
    case VK_END:
        if (!m_levels.empty())
            selectEnd(m_levels.back(), vk == VK_HOME ? MenuEnd::First : MenuEnd::Last);
        return true;
    default:
        // Shift and Control count as handled; other keys are left to be translated.
        return vk == VK_SHIFT || vk == VK_CONTROL;
    }
}

void MenuLoop::handleKeyUp(WPARAM vk)
{
    // Alt and F10 leave on their release, and only when they went down
    // inside the loop: the release of the key that opened the menu must not
    // close it again.
    if ((vk == VK_MENU || vk == VK_F10) && m_leaveKeyDown == vk)
        end();
}

void MenuLoop::handleEscape()
{
    // Each Escape goes back one step: closing the last pop-up leaves its title highlighted, and
    // the next Escape ends the loop.
    if (m_levels.empty())
        end();
    else
        closeLevelsFrom(m_levels.size() - 1);
}

void MenuLoop::handleEnter()
{
    const Menu* bar = barMenu();
    if (m_levels.empty()) {
        if (!bar || m_barItem < 0)
            return;
        const MenuItem& item = bar->items[m_barItem];
        if (item.isPopup())
            openBarItem(m_barItem, Selection::First);
        else if (!item.isGrayed())
            chooseItem(item);
        return;
    }
    PopupLevel& level = m_levels.back();
    const Menu* menu = menuTable().find(level.menu);
    if (!menu || level.selected < 0)
        return;
    const MenuItem& item = menu->items[level.selected];
    if (item.isPopup())
        openSubmenu(Selection::First);
    else if (!item.isGrayed() && !item.isSeparator())
        chooseItem(item);
}

void MenuLoop::handleChar(unsigned ch)
{
    // Reached by posted characters. A typed Escape or Enter is used up in handleKeyDown without
    // being translated, so it doesn't act twice.
    if (ch == 27) {
        handleEscape();
        return;
    }
    if (ch == 13) {
        handleEnter();
        return;
    }
    if (m_levels.empty()) {
        const Menu* bar = barMenu();
        int position = bar ? findMnemonic(*bar, ch) : -1;
        if (position < 0) {
            MessageBeep(0);
            return;
        }
        if (bar->items[position].isPopup())
            openBarItem(position, Selection::First);
        else if (!bar->items[position].isGrayed())
            chooseItem(bar->items[position]);
        return;
    }
    PopupLevel& level = m_levels.back();
    const Menu* menu = menuTable().find(level.menu);
    // The search starts after the selection, so that pressing a letter again moves on; with
    // nothing selected, -1 + 1 starts it at item 0.
    int position = menu ? findMnemonic(*menu, ch, level.selected + 1) : -1;
    if (position < 0 || menu->items[position].isGrayed()) {
        MessageBeep(0);
        return;
    }
    select(level, position);
    // Several items with the same mnemonic: each press moves to the next
    // of them, and Enter decides.
    if (findMnemonic(*menu, ch, position + 1) != position)
        return;
    // Here the search from the following item came back to the same one, so the mnemonic is unique
    // and acts at once.
    if (menu->items[position].isPopup())
        openSubmenu(Selection::First);
    else
        chooseItem(menu->items[position]);
}

void MenuLoop::moveAlongBar(int delta)
{
    const Menu* bar = barMenu();
    if (!bar || bar->items.empty())
        return;
    int count = static_cast<int>(bar->items.size());
    // Wraps at both ends: with four titles, Right from 3 gives 0 and Left from 0 gives 3.
    int position = ((m_barItem + delta) % count + count) % count;
    // The bar stays in the mode it is in: an open pop-up is replaced by the next title's. Passing
    // a title that opens none leaves no level, and further moves then only highlight.
    if (m_levels.empty())
        setBarItem(position);
    else
        openBarItem(position, Selection::First);
}

void MenuLoop::moveSelection(PopupLevel& level, int delta)
{
    const Menu* menu = menuTable().find(level.menu);
    if (!menu || menu->items.empty())
        return;
    int start = level.selected;
    // With nothing selected the start lies just outside the list, so Down tries item 0 first and
    // Up the last item.
    if (start < 0)
        start = delta > 0 ? -1 : static_cast<int>(menu->items.size());
    int position = nextSelectable(*menu, start, delta);
    if (position >= 0)
        select(level, position);
}

void MenuLoop::selectEnd(PopupLevel& level, MenuEnd end)
{
    const Menu* menu = menuTable().find(level.menu);
    if (!menu || menu->items.empty())
        return;
    // One step inwards from just outside the chosen end.
    int outside = end == MenuEnd::First ? -1 : static_cast<int>(menu->items.size());
    int position = nextSelectable(*menu, outside, end == MenuEnd::First ? 1 : -1);
    if (position >= 0)
        select(level, position);
}

void MenuLoop::openBarItem(int position, Selection selection)
{
    closeLevelsFrom(0);
    setBarItem(position);
    const Menu* bar = barMenu();
    if (!bar || position < 0 || position >= static_cast<int>(bar->items.size()))
        return;
    const MenuItem& item = bar->items[position];
    // A grayed title, or one without a pop-up, is highlighted by now but opens nothing.
    if (!item.isPopup() || item.isGrayed())
        return;
    // Copied because the WM_INITMENUPOPUP handler may add items to the bar, after which the
    // reference to item could no longer be used.
    HMENU popup = item.popup;
    SendMessage(m_window, WM_INITMENUPOPUP, popup, MAKELPARAM(static_cast<WORD>(position), 0));
    // Looked up after the message, so the layout includes the handler's changes. The handler may
    // also have destroyed the menu or cancelled the loop.
    const Menu* menu = menuTable().find(popup);
    if (!menu || m_ended)
        return;
    PopupLevel level;
    level.menu = popup;
    level.layout = layoutPopup(*menu);
    RECT windowRect;
    GetWindowRect(m_window, &windowRect);
    RECT box = menuBarItemRect(m_window, position);
    // Bar boxes are relative to the window, so the window's position is added to hang the pop-up
    // from the lower left corner of its title.
    POINT topLeft = keptOnScreen({ windowRect.left + box.left, windowRect.top + box.bottom }, level.layout);
    if (selection == Selection::First)
        level.selected = nextSelectable(*menu, -1, 1);
    level.window = createPopupWindow(m_window, topLeft, level.layout);
    m_levels.push_back(std::move(level));
    // A pop-up opened before run has started is announced by run itself; this test keeps it from
    // being announced twice.
    if (activeLoop() == this)
        raiseAccessibleEvent(AccessibleEvent::PopupOpened, m_levels.back().window);
    updateCapture();
}

void MenuLoop::openSubmenu(Selection selection)
{
    PopupLevel& parent = m_levels.back();
    const Menu* parentMenu = menuTable().find(parent.menu);
    if (!parentMenu || parent.selected < 0)
        return;
    const MenuItem& item = parentMenu->items[parent.selected];
    if (!item.isPopup() || item.isGrayed())
        return;
    HMENU popup = item.popup;
    // Taken before the message, since its handler can close levels. From there on parent is not
    // used: the stack is tested for being empty and its last level fetched again.
    int position = parent.selected;
    SendMessage(m_window, WM_INITMENUPOPUP, popup, MAKELPARAM(static_cast<WORD>(position), 0));
    const Menu* menu = menuTable().find(popup);
    if (!menu || m_ended || m_levels.empty())
        return;
    PopupLevel level;
    level.menu = popup;
    level.layout = layoutPopup(*menu);
    POINT topLeft = placeSubmenu(m_levels.back(), position, level.layout);
    if (selection == Selection::First)
        level.selected = nextSelectable(*menu, -1, 1);
    level.window = createPopupWindow(m_window, topLeft, level.layout);
    // The push may move the levels in memory, so a PopupLevel reference taken earlier must not be
    // used after this call.
    m_levels.push_back(std::move(level));
    if (activeLoop() == this)
        raiseAccessibleEvent(AccessibleEvent::PopupOpened, m_levels.back().window);
    updateCapture();
}

POINT MenuLoop::placeSubmenu(const PopupLevel& parent, int position, const PopupLayout& layout) const
{
    RECT parentRect;
    GetWindowRect(parent.window, &parentRect);
    const RECT& box = parent.layout.items[position];
    int overlap = 2;
    // Taking off the first item's top lines the submenu's first item up with the parent's item
    // when both have the same top margin.
    POINT topLeft { parentRect.right - overlap, parentRect.top + box.top - parent.layout.items.front().top };
    // With a parent from 300 to 500, a submenu 150 wide and a screen of 600, 498 + 150 is too far
    // right, so it opens at 300 - 150 + 2 = 152.
    if (topLeft.x + layout.width > backend().screenSize().cx)
        topLeft.x = parentRect.left - layout.width + overlap;  // no room on the right: open to the left
    return keptOnScreen(topLeft, layout);
}

void MenuLoop::chooseItem(const MenuItem& item)
{
    // Only records the choice; run posts the command once the menu is closed.
    m_chosen = true;
    m_command = item.id;
    end();
}

// The depth is the number of levels that stay, so 0 closes all of them.
void MenuLoop::closeLevelsFrom(size_t depth)
{
    if (m_levels.size() <= depth)
        return;
    // The levels leave the stack before their windows are destroyed, so messages sent during the
    // destruction find no level for a window that is going.
    std::vector<HWND> closing;
    while (m_levels.size() > depth) {
        closing.push_back(m_levels.back().window);
        m_levels.pop_back();
    }
    // The capture moves to the pop-up that stays before the others go.
    updateCapture();
    for (HWND popup : closing)
        if (popup)
            DestroyWindow(popup);
}

void MenuLoop::setBarItem(int position)
{
    if (m_barItem == position)
        return;
    m_barItem = position;
    repaintMenuBar(m_window);
}

void MenuLoop::select(PopupLevel& level, int position)
{
    if (level.selected == position)
        return;
    // Set before the repaint and the event, so that whoever asks in response sees the new
    // selection.
    level.selected = position;
    if (level.window)
        InvalidateRect(level.window, nullptr, FALSE);
    raiseAccessibleEvent(AccessibleEvent::SelectionChanged, level.window, position);
}

void MenuLoop::end() { m_ended = true; }

// The way to stop the loop from outside, where it may be blocked in GetMessage; end is enough for
// the handlers, which run between two messages.
void MenuLoop::cancel()
{
    if (m_ended)
        return;
    m_ended = true;
    // Wakes the loop if it waits for input.
    if (IsWindow(m_window))
        PostMessage(m_window, WM_NULL, 0, 0);
}

int MenuLoop::levelAtWindow(HWND hwnd) const
{
    // A level whose window is 0 must not match a query for no window, hence the second test.
    for (size_t i = 0; i < m_levels.size(); ++i)
        if (m_levels[i].window == hwnd && hwnd != 0)
            return static_cast<int>(i);
    return -1;
}

int MenuLoop::selectedItemOf(HMENU menu) const
{
    for (const PopupLevel& level : m_levels)
        if (level.menu == menu)
            return level.selected;
    return -1;
}

const PopupLevel* MenuLoop::levelFor(HWND popup) const
{
    int depth = levelAtWindow(popup);
    // Points into m_levels, so it holds only until a level is opened or closed.
    return depth < 0 ? nullptr : &m_levels[depth];
}

void MenuLoop::menuChanged(HMENU menu)
{
    for (PopupLevel& level : m_levels)
        if (level.menu == menu && level.window) {
            // Boxes are looked up by item position, so the layout has to follow a change in the
            // items before the pop-up is painted again.
            if (const Menu* changed = menuTable().find(menu))
                level.layout = layoutPopup(*changed);
            InvalidateRect(level.window, nullptr, FALSE);
        }
}

MenuLoop* activeMenuLoop() { return activeLoop(); }

HWND menuLoopWindow() { return activeLoop() ? activeLoop()->window() : 0; }

int highlightedBarItem(HWND topLevel)
{
    // Only the window that the loop runs for has a highlight; other bars painted meanwhile get -1.
    return activeLoop() && activeLoop()->window() == topLevel ? activeLoop()->highlightedBarItem() : -1;
}

const PopupLevel* popupLevelFor(HWND popup) { return activeLoop() ? activeLoop()->levelFor(popup) : nullptr; }

void menuContentChanged(HMENU menu)
{
    // The menu functions call this after each change; when no loop runs there is no pop-up to
    // update.
    if (activeLoop())
        activeLoop()->menuChanged(menu);
}

}  // namespace platform
