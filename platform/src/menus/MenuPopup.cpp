/*
 * Measures, paints and shows the window of one open menu level. layoutPopup turns a menu into item
 * boxes, and painting and hit testing both read those same boxes, so what is drawn and what is hit
 * agree. The window itself keeps no menu data: on WM_PAINT its procedure looks up the level by
 * window handle and the menu by menu handle. Box i belongs to item i, so a layout must be computed
 * again when the items of its menu change.
 */
#include "menus/MenuPopup.h"

#include "layer/Backend.h"
#include "menus/MenuDrawing.h"
#include "menus/MenuLoop.h"
#include "menus/WindowMenus.h"

#include <algorithm>

namespace platform {
namespace {

constexpr int borderWidth = 1;
constexpr int framePadding = 2;

int rowHeight() { return backend().uiFontMetrics().height + 6; }
// The minimum of 5 leaves room for the line with a very small font.
int separatorHeight() { return std::max(5, backend().uiFontMetrics().height / 2); }

struct ColumnWidths {
    int label = 0;
    int shortcut = 0;
};

ColumnWidths measureColumns(const Menu& menu)
{
    ColumnWidths widths;
    for (const MenuItem& item : menu.items) {
        if (item.isSeparator())
            continue;
        // The ampersand marks are taken out before measuring, since they take no room when the
        // label is drawn.
        widths.label = std::max(widths.label, menuTextWidth(withoutMnemonicMarks(item.label())));
        std::string shortcut = item.shortcut();
        if (!shortcut.empty())
            widths.shortcut = std::max(widths.shortcut, menuTextWidth(shortcut));
    }
    return widths;
}

void paintSeparator(HDC hdc, const PopupLayout& layout, const RECT& box)
{
    int middle = (box.top + box.bottom) / 2;
    RECT line { box.left + layout.checkColumn / 2, middle, box.right - layout.arrowColumn / 2, middle + 1 };
    fillWithSystemColor(hdc, line, COLOR_BTNSHADOW);
}

// The highlight is filled first because the check mark, texts and arrow are drawn over it. A
// grayed item keeps its gray text even when selected.
void paintItem(HDC hdc, const MenuItem& item, const PopupLayout& layout, const RECT& box, bool selected)
{
    int textColor = item.isGrayed() ? COLOR_GRAYTEXT : COLOR_MENUTEXT;
    if (selected) {
        fillWithSystemColor(hdc, box, COLOR_HIGHLIGHT);
        if (!item.isGrayed())
            textColor = COLOR_HIGHLIGHTTEXT;
    }
    if (item.isChecked())
        drawCheckMark(hdc, { box.left, box.top, box.left + layout.checkColumn, box.bottom }, textColor);
    RECT text { box.left + layout.checkColumn, box.top, box.right - layout.arrowColumn, box.bottom };
    drawMenuText(hdc, item.label(), text, DT_LEFT, textColor);
    // Label and shortcut share one rectangle, aligned left and right; the width from layoutPopup
    // keeps them apart. DT_NOPREFIX shows an ampersand in the shortcut as it is.
    std::string shortcut = item.shortcut();
    if (!shortcut.empty())
        drawMenuText(hdc, shortcut, text, DT_RIGHT | DT_NOPREFIX, textColor);
    if (item.isPopup())
        drawSubmenuArrow(hdc, { box.right - layout.arrowColumn, box.top, box.right, box.bottom }, textColor);
}

LRESULT popupWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        // The level or its menu may not be found; nothing is drawn then, but BeginPaint and
        // EndPaint still run as a pair, which marks the window as painted.
        if (const PopupLevel* level = popupLevelFor(hwnd))
            if (const Menu* menu = menuTable().find(level->menu))
                paintPopup(hdc, *menu, level->layout, level->selected);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;  // paintPopup covers every pixel
    case WM_MOUSEACTIVATE:
        // Without this answer a click would activate the pop-up and take the activation from the
        // menu's owner.
        return MA_NOACTIVATE;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace

// With a font height of 16 and an average width of 7, a row is 22 high, the check column 22 and
// the arrow column 16. A label of 80 and a shortcut of 40 then give an inner width of 22 + 80 + 21
// + 40 + 16 = 179 and a total of 185.
PopupLayout layoutPopup(const Menu& menu)
{
    PopupLayout layout;
    int row = rowHeight();
    int averageWidth = backend().uiFontMetrics().averageCharWidth;
    ColumnWidths columns = measureColumns(menu);
    layout.checkColumn = row;
    layout.arrowColumn = row * 3 / 4;
    // The gap is added only if some item has a shortcut.
    int shortcutGap = columns.shortcut ? 3 * averageWidth : 0;
    int inner = layout.checkColumn + columns.label + shortcutGap + columns.shortcut + layout.arrowColumn;
    int left = borderWidth + framePadding;
    int y = borderWidth + framePadding;
    for (const MenuItem& item : menu.items) {
        int height = item.isSeparator() ? separatorHeight() : row;
        layout.items.push_back({ left, y, left + inner, y + height });
        y += height;
    }
    layout.width = inner + 2 * left;
    layout.height = y + borderWidth + framePadding;
    return layout;
}

void paintPopup(HDC hdc, const Menu& menu, const PopupLayout& layout, int selected)
{
    RECT whole { 0, 0, layout.width, layout.height };
    // The shadow color fills everything and the menu color then covers all but the outer border,
    // which leaves a one-pixel frame.
    fillWithSystemColor(hdc, whole, COLOR_BTNSHADOW);
    RECT inside { borderWidth, borderWidth, layout.width - borderWidth, layout.height - borderWidth };
    fillWithSystemColor(hdc, inside, COLOR_MENU);
    for (size_t i = 0; i < menu.items.size() && i < layout.items.size(); ++i) {
        if (menu.items[i].isSeparator())
            paintSeparator(hdc, layout, layout.items[i]);
        else
            paintItem(hdc, menu.items[i], layout, layout.items[i], static_cast<int>(i) == selected);
    }
}

// Points on the frame give -1, but separators do have a position, so callers must test for them.
int popupItemAt(const PopupLayout& layout, POINT point)
{
    for (size_t i = 0; i < layout.items.size(); ++i) {
        const RECT& box = layout.items[i];
        if (point.x >= box.left && point.x < box.right && point.y >= box.top && point.y < box.bottom)
            return static_cast<int>(i);
    }
    return -1;
}

// Must run before createPopupWindow, which finds the class by its name.
void registerMenuPopupClass()
{
    WNDCLASS wc;
    wc.lpfnWndProc = popupWindowProc;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.lpszClassName = MENU_POPUP_CLASS;
    RegisterClass(&wc);
}

HWND createPopupWindow(HWND owner, POINT topLeft, const PopupLayout& layout)
{
    HWND popup = CreateWindow(MENU_POPUP_CLASS, "", WS_POPUP, topLeft.x, topLeft.y, layout.width, layout.height,
                              owner, 0, 0, nullptr);
    if (popup) {
        ShowWindow(popup, SW_SHOWNOACTIVATE);
        UpdateWindow(popup);
    }
    return popup;
}

}  // namespace platform
