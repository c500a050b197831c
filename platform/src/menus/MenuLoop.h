// The modal menu loop: keyboard and mouse navigation through the menu bar
// of a top-level window and its pop-ups. It reads the program's queue
// itself, so posted WM_CHAR and WM_KEYDOWN messages steer it as typed keys
// do, and no key reaches a window (or an accelerator table) meanwhile.
#pragma once

#include "menus/MenuPopup.h"
#include "platform/Types.h"

#include <vector>

namespace platform {

struct PopupLevel {
    HMENU menu = 0;
    HWND window = 0;
    int selected = -1;
    PopupLayout layout;
};

class MenuLoop {
public:
    MenuLoop(HWND topLevel, HMENU bar);

    enum class Selection { None, First };
    // Modal; returns when the loop has ended. A chosen item's WM_COMMAND is
    // posted to the window afterwards.
    void runFromKey(WORD key);
    void runFromBarClick(int barItem);

    void cancel();
    void barClicked(POINT barPoint);
    HWND window() const { return m_window; }
    int highlightedBarItem() const { return m_barItem; }
    const PopupLevel* levelFor(HWND popup) const;
    // The selected item of an open pop-up showing that menu, or -1.
    int selectedItemOf(HMENU menu) const;
    void menuChanged(HMENU menu);

private:
    void run();
    // Enters a title of the bar by a key or a click.
    void enterBarItem(int position, Selection selection);
    void handle(MSG& msg);
    bool handleKeyDown(WPARAM vk);
    void handleKeyUp(WPARAM vk);
    void handleChar(unsigned ch);
    void handleMouse(const MSG& msg);
    void handlePopupMouse(PopupLevel& level, int depth, UINT message, POINT screen);
    int levelAtScreenPoint(POINT screen) const;
    void updateCapture();
    void handleEscape();
    void handleEnter();
    void moveAlongBar(int delta);
    void moveSelection(PopupLevel& level, int delta);
    enum class MenuEnd { First, Last };
    void selectEnd(PopupLevel& level, MenuEnd end);
    void openBarItem(int position, Selection selection);
    void openSubmenu(Selection selection);
    void chooseItem(const MenuItem& item);
    void closeLevelsFrom(size_t depth);
    void setBarItem(int position);
    void select(PopupLevel& level, int position);
    void end();
    const Menu* barMenu() const;
    int levelAtWindow(HWND hwnd) const;
    POINT placeSubmenu(const PopupLevel& parent, int position, const PopupLayout& layout) const;

    HWND m_window;
    HMENU m_bar;
    HWND m_activeAtStart { 0 };
    int m_barItem { -1 };
    std::vector<PopupLevel> m_levels;
    bool m_ended { false };
    bool m_chosen { false };
    UINT m_command { 0 };
    HWND m_capture { 0 };
    WPARAM m_leaveKeyDown { 0 };  // Alt or F10 pressed inside the loop; its release leaves
};

// The loop that runs now, or null.
MenuLoop* activeMenuLoop();
HWND menuLoopWindow();
int highlightedBarItem(HWND topLevel);
const PopupLevel* popupLevelFor(HWND popup);
// A menu's items changed: an open pop-up showing it is painted again.
void menuContentChanged(HMENU menu);
bool isMouseDownMessage(UINT message);

}  // namespace platform
