/*
 * Ties menus to windows through a map in the layer's menu state, and lays out, hit-tests and
 * paints the bar. Item boxes are not stored: each query works them out again from the menu and the
 * window's width, so a hit test and a repaint agree as long as neither has changed. Painting asks
 * the menu loop which title is highlighted, and SetMenu stops a loop running on the window before
 * it changes the map.
 */
#include "menus/MenuBar.h"

#include "gdi/DeviceContexts.h"
#include "layer/Backend.h"
#include "layer/LayerState.h"
#include "menus/MenuDrawing.h"
#include "menus/MenuLoop.h"
#include "menus/MenuState.h"
#include "menus/WindowMenus.h"
#include "windows/WindowManager.h"

#include <algorithm>
#include <map>

namespace platform {
namespace {

constexpr int barPaddingY = 3;

std::map<HWND, HMENU>& windowMenus() { return layer().menus->windowMenus; }

// Three quarters of an average character on each side, but at least 4 pixels: a width of 8 gives
// 6, a width of 4 gives 4.
int itemPaddingX() { return std::max(4, backend().uiFontMetrics().averageCharWidth * 3 / 4); }

int windowWidth(HWND hwnd)
{
    RECT rect;
    GetWindowRect(hwnd, &rect);
    return rect.right - rect.left;
}

// Null when the window has no menu or its handle is no longer in the table.
Menu* barOf(HWND topLevel) { return menuTable().find(GetMenu(topLevel)); }

void paintBarItem(HDC hdc, const MenuItem& item, const RECT& box, bool highlighted)
{
    int textColor = item.isGrayed() ? COLOR_GRAYTEXT : COLOR_MENUTEXT;
    if (highlighted) {
        fillWithSystemColor(hdc, box, COLOR_HIGHLIGHT);
        // A grayed title still gets the highlight behind it but keeps its gray text.
        if (!item.isGrayed())
            textColor = COLOR_HIGHLIGHTTEXT;
    }
    drawMenuText(hdc, item.label(), box, DT_CENTER, textColor);
}

}  // namespace

int menuBarRowHeight() { return backend().uiFontMetrics().height + 2 * barPaddingY; }

int menuBarHeight(HWND topLevel) { return barOf(topLevel) ? menuBarRowHeight() : 0; }

std::vector<RECT> layoutMenuBar(const Menu& bar, int width)
{
    std::vector<RECT> boxes;
    int height = menuBarRowHeight();
    int x = 0;
    // The item count stands for "no help item yet"; only the first MF_HELP moves it, and later
    // ones simply belong to the group.
    size_t helpStart = bar.items.size();
    for (size_t i = 0; i < bar.items.size(); ++i) {
        const MenuItem& item = bar.items[i];
        if ((item.flags & MF_HELP) && helpStart == bar.items.size())
            helpStart = i;
        // The '&' marks are not drawn as characters, so they must not count towards the width.
        int itemWidth = menuTextWidth(withoutMnemonicMarks(item.label())) + 2 * itemPaddingX();
        boxes.push_back({ x, 0, x + itemWidth, height });
        x += itemWidth;
    }
    if (helpStart < boxes.size()) {
        // Move the right-hand group to the right edge, never over the items before it.
        int groupWidth = boxes.back().right - boxes[helpStart].left;
        // Titles of 40, 50 and 40 pixels, the last with MF_HELP, in a width of 200: the group
        // starts at 90, moves by 200 - 40 - 90 = 70 and ends at 200. In a width of 100 the shift
        // would be negative, so it stays 0.
        int shift = std::max(0, width - groupWidth - boxes[helpStart].left);
        for (size_t i = helpStart; i < boxes.size(); ++i) {
            boxes[i].left += shift;
            boxes[i].right += shift;
        }
    }
    return boxes;
}

int menuBarItemAt(HWND topLevel, POINT point)
{
    Menu* bar = barOf(topLevel);
    if (!bar)
        return -1;
    std::vector<RECT> boxes = layoutMenuBar(*bar, windowWidth(topLevel));
    for (size_t i = 0; i < boxes.size(); ++i) {
        const RECT& box = boxes[i];
        // Right and bottom edges are outside the box, so a point on the border of two titles
        // belongs to the right-hand one only.
        if (point.x >= box.left && point.x < box.right && point.y >= box.top && point.y < box.bottom)
            return static_cast<int>(i);
    }
    return -1;
}

RECT menuBarItemRect(HWND topLevel, int position)
{
    Menu* bar = barOf(topLevel);
    if (!bar || position < 0 || position >= static_cast<int>(bar->items.size()))
        return {};
    return layoutMenuBar(*bar, windowWidth(topLevel))[position];
}

void paintMenuBar(HWND topLevel, HDC hdc, const RECT& rect)
{
    fillWithSystemColor(hdc, rect, COLOR_MENU);
    RECT divider { rect.left, rect.bottom - 1, rect.right, rect.bottom };
    fillWithSystemColor(hdc, divider, COLOR_BTNSHADOW);
    Menu* bar = barOf(topLevel);
    if (!bar)
        return;
    std::vector<RECT> boxes = layoutMenuBar(*bar, rect.right - rect.left);
    int highlighted = highlightedBarItem(topLevel);
    for (size_t i = 0; i < boxes.size(); ++i) {
        RECT box = boxes[i];
        box.left += rect.left;
        box.right += rect.left;
        box.top += rect.top;
        // Boxes stop one row short of the bottom, so that a highlight doesn't cover the divider.
        box.bottom = std::min(box.bottom + rect.top, rect.bottom - 1);
        paintBarItem(hdc, bar->items[i], box, static_cast<int>(i) == highlighted);
    }
}

void repaintMenuBar(HWND topLevel)
{
    int height = menuBarHeight(topLevel);
    PaintTarget target;
    if (height == 0 || !paintTargetFor(topLevel, true, &target) || !IsWindowVisible(topLevel))
        return;
    Canvas* canvas = backend().beginPaint(target.surface);
    if (!canvas)
        return;
    RECT bar { 0, 0, windowWidth(topLevel), height };
    RECT onSurface { target.origin.x, target.origin.y, target.origin.x + bar.right, target.origin.y + height };
    RECT clip { std::max(onSurface.left, target.clip.left), std::max(onSurface.top, target.clip.top),
                std::min(onSurface.right, target.clip.right), std::min(onSurface.bottom, target.clip.bottom) };
    // When nothing of the bar is visible the drawing is skipped, but endPaint still runs to match
    // beginPaint.
    if (clip.right > clip.left && clip.bottom > clip.top) {
        HDC hdc = createDeviceContext(canvas, target.origin, clip, topLevel);
        paintMenuBar(topLevel, hdc, bar);
        destroyDeviceContext(hdc);
    }
    backend().endPaint(target.surface, clip);
}

void forgetWindowMenu(HWND hwnd)
{
    auto it = windowMenus().find(hwnd);
    if (it == windowMenus().end())
        return;
    // The handle is copied first because erasing the entry invalidates the iterator.
    HMENU menu = it->second;
    windowMenus().erase(it);
    // A window's menu goes with the window, as the programs expect.
    DestroyMenu(menu);
}


}  // namespace platform

using namespace platform;

HMENU GetMenu(HWND hwnd)
{
    // A child window has no menu: the same value holds its control id, so callers that need a real
    // menu must test WS_CHILD themselves.
    if (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD)
        return static_cast<HMENU>(GetWindowLong(hwnd, GWL_ID));
    auto it = windowMenus().find(hwnd);
    return it == windowMenus().end() ? 0 : it->second;
}

BOOL SetMenu(HWND hwnd, HMENU menu)
{
    if (!IsWindow(hwnd) || (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD))
        return FALSE;
    if (menu != 0 && !menuTable().find(menu))
        return FALSE;
    // A running loop keeps the bar handle it was started with, so it is cancelled before the
    // window gets another menu.
    if (menuLoopActive() && menuLoopWindow() == hwnd)
        cancelMenuLoop();
    // Zero takes the menu away. The previous menu only leaves the map here; it is not destroyed.
    if (menu)
        windowMenus()[hwnd] = menu;
    else
        windowMenus().erase(hwnd);
    menuBarChanged(hwnd);
    return TRUE;
}

BOOL DrawMenuBar(HWND hwnd)
{
    if (!GetMenu(hwnd) || (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD))
        return FALSE;
    repaintMenuBar(hwnd);
    return TRUE;
}
