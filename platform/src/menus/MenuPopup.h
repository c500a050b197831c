// Menu pop-ups: their layout, their painting and the window class that
// shows them. A pop-up is a top-level window without a frame; the menu
// loop creates one per open level and keeps the keyboard itself.
#pragma once

#include "menus/MenuModel.h"

#include <vector>

namespace platform {

struct PopupLayout {
    std::vector<RECT> items;  // in the pop-up's client coordinates
    int width = 0;
    int height = 0;
    int checkColumn = 0;      // width of the check-mark column on the left
    int arrowColumn = 0;      // width of the submenu-arrow column on the right
};

PopupLayout layoutPopup(const Menu& menu);
void paintPopup(HDC hdc, const Menu& menu, const PopupLayout& layout, int selected);
// The position of the item under a client point of the pop-up, or -1.
int popupItemAt(const PopupLayout& layout, POINT point);

void registerMenuPopupClass();
// Shown without taking the activation from the window whose menu it is.
HWND createPopupWindow(HWND owner, POINT screenTopLeft, const PopupLayout& layout);

}  // namespace platform
