/*
 * Divides the client area into border, items and scroll bar, converts between points and item
 * indices, and draws the result. updateLayout stores the rectangles that hit-testing and drawing
 * read, so it has to run first and again after each change that affects them. Drawing passes
 * through drawItem, which sends owner-drawn items to the parent and paints strings itself. The
 * model is read but not changed here; its top index decides which item lies at the upper edge.
 */
#include "controls/ListBoxView.h"

#include "controls/ControlDrawing.h"

#include <algorithm>

namespace platform {
namespace {

constexpr int TextMargin = 3;
constexpr int FallbackScrollBarWidth = 16;

DWORD styleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)); }

}  // namespace

// The lower limit matters: the height is a divisor in the page and hit-test calculations.
void ListBoxView::setItemHeight(int height) { m_itemHeight = std::clamp(height, 1, 255); }

bool ListBoxView::isOwnerDrawn() const
{
    return (styleOf(m_window) & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
}

void ListBoxView::updateLayout(bool ownBorder)
{
    GetClientRect(m_window, &m_client);
    m_ownBorder = ownBorder;
    const RECT inner = ownBorder ? ControlDrawing::inset(m_client, 1, 1) : m_client;
    m_itemsArea = inner;
    // The bar shows only while there is something to scroll to.
    const int page = std::max(1, static_cast<int>(inner.bottom - inner.top) / m_itemHeight);
    // Decided before the bar takes its share, which is safe from circularity because the bar costs
    // width, not height. With 100 pixels and items of 16 the page is 6, so the bar appears from
    // the seventh item on.
    m_scrollBarShown = (styleOf(m_window) & WS_VSCROLL) && m_model.count() > page;
    if (m_scrollBarShown) {
        int width = GetSystemMetrics(SM_CXVSCROLL);
        if (width <= 0)
            width = FallbackScrollBarWidth;
        // At most half the width, so that a narrow list keeps room for its items.
        width = std::min(width, static_cast<int>(inner.right - inner.left) / 2);
        m_itemsArea.right = inner.right - width;
        m_scrollBar.setBounds(RECT { m_itemsArea.right, inner.top, inner.right, inner.bottom });
    }
    // The range goes first, since setPosition clamps to the maximum set here.
    m_scrollBar.setRange(maximumTop(), pageSize());
    m_scrollBar.setPosition(m_model.top());
}

int ListBoxView::pageSize() const
{
    // A partly visible item does not count, but a list lower than one item still has a page of 1,
    // so paging can move.
    return std::max(1, static_cast<int>(m_itemsArea.bottom - m_itemsArea.top) / m_itemHeight);
}

// Ten items with a page of 6 give 4: items 4 to 9 are then in view.
int ListBoxView::maximumTop() const { return std::max(0, m_model.count() - pageSize()); }

RECT ListBoxView::itemRect(int index) const
{
    // Plain arithmetic without a check: items above the top one get rectangles above the area.
    const int top = m_itemsArea.top + (index - m_model.top()) * m_itemHeight;
    return RECT { m_itemsArea.left, top, m_itemsArea.right, top + m_itemHeight };
}

int ListBoxView::indexAt(POINT point) const
{
    // The bounds are tested before dividing, because integer division rounds towards zero and a
    // point a few pixels above the area would otherwise hit the top item.
    if (point.x < m_itemsArea.left || point.x >= m_itemsArea.right || point.y < m_itemsArea.top ||
        point.y >= m_itemsArea.bottom)
        return -1;
    const int index = m_model.top() + (point.y - m_itemsArea.top) / m_itemHeight;
    return m_model.isValid(index) ? index : -1;
}

bool ListBoxView::isInView(int index) const
{
    const RECT rect = itemRect(index);
    // An item that is partly visible at the bottom counts as in view, unlike in pageSize.
    return m_model.isValid(index) && rect.bottom > m_itemsArea.top && rect.top < m_itemsArea.bottom;
}

UINT ListBoxView::itemState(int index, bool focused) const
{
    UINT state = m_model.isSelected(index) ? ODS_SELECTED : 0;
    if (focused && index == m_model.caret())
        state |= ODS_FOCUS;
    if (!IsWindowEnabled(m_window))
        state |= ODS_DISABLED;
    return state;
}

void ListBoxView::paint(HDC hdc, bool focused, ScrollBarPart::Zone pressed)
{
    const ControlDrawing drawing(hdc);
    // The owner draws its items over a background that is already the window colour.
    drawing.fill(m_itemsArea, GetSysColor(COLOR_WINDOW));
    // Stops at the first item below the area; a last item cut off by the edge is still drawn.
    for (int index = m_model.top(); index < m_model.count() && isInView(index); ++index)
        drawItem(hdc, index, ODA_DRAWENTIRE, focused);
    if (m_model.count() == 0 && focused)
        drawEmptyFocus(hdc, focused);
    if (m_scrollBarShown)
        m_scrollBar.paint(drawing, pressed);
    // Comes last, to cover what a cut-off owner-drawn item may have put over the lower edge.
    paintBorder(hdc, focused);
}

void ListBoxView::paintBorder(HDC hdc, bool focused) const
{
    if (m_ownBorder)
        ControlDrawing(hdc).frame(m_client, GetSysColor(focused ? COLOR_HIGHLIGHT : COLOR_BTNSHADOW));
}

// Takes its own device context and therefore needs the font passed in, while paint uses the one
// already selected in its hdc. Items out of view are skipped.
void ListBoxView::drawItemsNow(const std::vector<int>& indices, UINT action, bool focused, HFONT font)
{
    HDC hdc = GetDC(m_window);
    if (!hdc)
        return;
    const HGDIOBJ previous = SelectObject(hdc, font);
    for (int index : indices) {
        if (isInView(index))
            drawItem(hdc, index, action, focused);
    }
    // The earlier font goes back before the context is released, so the context does not keep the
    // caller's font.
    SelectObject(hdc, previous);
    ReleaseDC(m_window, hdc);
}

void ListBoxView::drawEmptyFocus(HDC hdc, bool focused)
{
    if (!isOwnerDrawn())
        return;
    // There is no item to measure, so the focus gets the place the first one would take.
    const RECT rect { m_itemsArea.left, m_itemsArea.top, m_itemsArea.right, m_itemsArea.top + m_itemHeight };
    sendDrawItem(hdc, -1, ODA_FOCUS, focused ? ODS_FOCUS : 0, rect, 0);
}

void ListBoxView::drawItem(HDC hdc, int index, UINT action, bool focused)
{
    if (isOwnerDrawn()) {
        // The owner gets the full rectangle, even where it reaches past the items area;
        // drawStringItem clips its own.
        sendDrawItem(hdc, index, action, itemState(index, focused), itemRect(index), m_model.item(index).data);
        return;
    }
    drawStringItem(hdc, index, focused);
}

void ListBoxView::drawStringItem(HDC hdc, int index, bool focused)
{
    const ControlDrawing drawing(hdc);
    const RECT rect = ControlDrawing::intersection(itemRect(index), m_itemsArea);
    const bool selected = m_model.isSelected(index);
    const bool enabled = IsWindowEnabled(m_window) != FALSE;
    drawing.fill(rect, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    // Disabled wins over selected for the text colour, though a selected item keeps its highlight
    // background.
    const COLORREF color = !enabled ? GetSysColor(COLOR_GRAYTEXT)
                                    : GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
    RECT textRect = rect;
    textRect.left += TextMargin;
    textRect.right -= TextMargin;
    drawing.text(textRect, m_model.item(index).text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, color);
    if (focused && index == m_model.caret())
        drawing.focusFrame(rect, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : GetSysColor(COLOR_WINDOWTEXT));
}

void ListBoxView::sendDrawItem(HDC hdc, int index, UINT action, UINT state, const RECT& rect, ULONG_PTR data)
{
    HWND owner = GetParent(m_window);
    if (!owner)
        return;
    // Starts uninitialised, so each field is set below. It lives on the stack, which works because
    // SendMessage returns after the owner has handled the message.
    DRAWITEMSTRUCT item;
    item.CtlType = ODT_LISTBOX;
    item.CtlID = static_cast<UINT>(GetWindowLong(m_window, GWL_ID));
    item.itemID = index;
    item.itemAction = action;
    item.itemState = state;
    item.hwndItem = m_window;
    item.hDC = hdc;
    item.rcItem = rect;
    item.itemData = data;
    SendMessage(owner, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
}

}  // namespace platform
