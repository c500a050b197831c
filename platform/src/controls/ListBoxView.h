// How a list box looks: where its items and its scroll bar lie, and the
// drawing of its items. Owner-drawn items are drawn by the parent through
// WM_DRAWITEM; items with strings are drawn here.
#pragma once

#include "controls/ListBoxModel.h"
#include "controls/ScrollBarPart.h"

#include <vector>

namespace platform {

class ControlDrawing;

class ListBoxView {
public:
    ListBoxView(HWND window, const ListBoxModel& model) : m_window(window), m_model(model) {}

    int itemHeight() const { return m_itemHeight; }
    void setItemHeight(int height);

    // Works out the areas again after a change of size, items or style.
    void updateLayout(bool ownBorder);
    // The area the items take: the client area without the border and the scroll bar.
    const RECT& itemsArea() const { return m_itemsArea; }
    // How many items fit wholly in view; at least one.
    int pageSize() const;
    // The largest top index: the last item is then the bottom one in view.
    int maximumTop() const;
    RECT itemRect(int index) const;
    // The item under a client point; -1 below the last item or outside.
    int indexAt(POINT point) const;
    bool isInView(int index) const;

    bool scrollBarShown() const { return m_scrollBarShown; }
    ScrollBarPart& scrollBar() { return m_scrollBar; }

    // The whole list: background, items, border and scroll bar.
    void paint(HDC hdc, bool focused, ScrollBarPart::Zone pressed);
    // Draws some items at once, outside WM_PAINT; action is ODA_SELECT or ODA_FOCUS.
    void drawItemsNow(const std::vector<int>& indices, UINT action, bool focused, HFONT font);
    void paintBorder(HDC hdc, bool focused) const;
    // The focus of an empty owner-drawn list: WM_DRAWITEM with item -1.
    void drawEmptyFocus(HDC hdc, bool focused);

private:
    bool isOwnerDrawn() const;
    UINT itemState(int index, bool focused) const;
    void drawItem(HDC hdc, int index, UINT action, bool focused);
    void drawStringItem(HDC hdc, int index, bool focused);
    void sendDrawItem(HDC hdc, int index, UINT action, UINT state, const RECT& rect, ULONG_PTR data);

    HWND m_window;
    const ListBoxModel& m_model;
    ScrollBarPart m_scrollBar;
    RECT m_client;
    RECT m_itemsArea;
    bool m_ownBorder = false;
    bool m_scrollBarShown = false;
    int m_itemHeight = 16;
};

}  // namespace platform
