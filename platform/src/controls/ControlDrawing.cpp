/*
 * Draws the simple shapes that the controls are made of, from filled rectangles: frames, discs,
 * check marks and arrows all end in fill. Text and focus frames go through the device context and
 * put back the settings they change. The static helpers calculate colours and rectangles, or ask
 * the parent and sibling windows what lies behind and over a control. Rectangles are half-open
 * throughout: the right and bottom edges are not part of them.
 */
#include "controls/ControlDrawing.h"

#include "windows/WindowManager.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace platform {
namespace {

// Removes b from every rectangle of the list.
void subtract(std::vector<RECT>& parts, const RECT& b)
{
    // Each rectangle that b overlaps falls into up to four pieces: full-width strips above and
    // below, then what is left beside b. Taking (20,10,60,30) from (0,0,100,50) leaves
    // (0,0,100,10), (0,30,100,50), (0,10,20,30) and (60,10,100,30). The pieces do not overlap each
    // other.
    std::vector<RECT> rest;
    for (const RECT& a : parts) {
        // Rectangles that only touch along an edge share no pixel and stay whole.
        if (b.left >= a.right || b.right <= a.left || b.top >= a.bottom || b.bottom <= a.top) {
            rest.push_back(a);
            continue;
        }
        if (b.top > a.top)
            rest.push_back(RECT { a.left, a.top, a.right, b.top });
        if (b.bottom < a.bottom)
            rest.push_back(RECT { a.left, b.bottom, a.right, a.bottom });
        const int top = std::max(a.top, b.top);
        const int bottom = std::min(a.bottom, b.bottom);
        if (b.left > a.left)
            rest.push_back(RECT { a.left, top, b.left, bottom });
        if (b.right < a.right)
            rest.push_back(RECT { b.right, top, a.right, bottom });
    }
    parts.swap(rest);
}

}  // namespace

void ControlDrawing::fill(const RECT& rect, COLORREF color) const
{
    if (isEmpty(rect))
        return;
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(m_hdc, &rect, brush);
    DeleteObject(brush);
}

void ControlDrawing::fillWithBrush(const RECT& rect, HBRUSH brush) const
{
    if (!isEmpty(rect))
        FillRect(m_hdc, &rect, brush);
}

// The border lies inside the rectangle. The side bars leave out the rows of the top and bottom
// bars, so the corners are not painted twice.
void ControlDrawing::frame(const RECT& r, COLORREF color, int thickness) const
{
    fill(RECT { r.left, r.top, r.right, r.top + thickness }, color);
    fill(RECT { r.left, r.bottom - thickness, r.right, r.bottom }, color);
    fill(RECT { r.left, r.top + thickness, r.left + thickness, r.bottom - thickness }, color);
    fill(RECT { r.right - thickness, r.top + thickness, r.right, r.bottom - thickness }, color);
}

// With a size of 4 the radius is 2: the first row lies 1.5 from the centre and covers columns 1 to
// 2, while the second lies 0.5 away and covers all 4. In a box that is not square, the disc sits
// at the top left.
void ControlDrawing::disc(const RECT& box, COLORREF color) const
{
    const int size = std::min(box.right - box.left, box.bottom - box.top);
    if (size <= 0)
        return;
    const double radius = size / 2.0;
    const double centre = radius;
    // One span per row; the half-pixel offsets sample each row at its middle.
    for (int row = 0; row < size; ++row) {
        const double dy = row + 0.5 - centre;
        const double half = std::sqrt(std::max(0.0, radius * radius - dy * dy));
        const int left = static_cast<int>(std::lround(centre - half));
        const int right = static_cast<int>(std::lround(centre + half));
        fill(RECT { box.left + left, box.top + row, box.left + right, box.top + row + 1 }, color);
    }
}

// A box of 13 has a margin of 2: the stroke starts at (2,7), reaches its knee at (5,10) and climbs
// to (10,5). Below 5 pixels the margin would be zero and nothing is drawn.
void ControlDrawing::checkMark(const RECT& box, COLORREF color) const
{
    const int size = std::min(box.right - box.left, box.bottom - box.top);
    if (size < 5)
        return;
    // A short stroke down to the right, then a long one up to the right,
    // two pixels thick, kept a fifth of the box away from its edges.
    const int margin = size / 5;
    const int left = box.left + margin;
    const int right = box.left + size - margin;
    const int bottom = box.top + size - margin - 1;
    const int knee = left + (right - left) / 3;
    for (int x = left; x < right; ++x) {
        const int y = x <= knee ? bottom - (knee - x) : bottom - (x - knee);
        fill(RECT { x, y - 1, x + 1, y + 1 }, color);
    }
}

// A box of 16 by 16 gives an arrow 4 rows high whose rows are 2, 4, 6 and 8 pixels wide for Up,
// and the reverse otherwise. The height is at least one row, even in a tiny box.
void ControlDrawing::arrow(const RECT& box, ArrowDirection direction, COLORREF color) const
{
    const int width = box.right - box.left;
    const int height = box.bottom - box.top;
    const int half = std::max(1, std::min(width, height) / 4);
    const int centreX = box.left + width / 2;
    const int top = box.top + (height - half) / 2;
    for (int row = 0; row < half; ++row) {
        // The widest row points away from the arrow's tip.
        const int spread = direction == ArrowDirection::Up ? row : half - 1 - row;
        fill(RECT { centreX - spread - 1, top + row, centreX + spread + 1, top + row + 1 }, color);
    }
}

void ControlDrawing::focusFrame(const RECT& rect, COLORREF color) const
{
    const COLORREF previous = SetTextColor(m_hdc, color);
    DrawFocusRect(m_hdc, &rect);
    SetTextColor(m_hdc, previous);
}

// The rectangle is a copy, so formats that make DrawText change it do not reach the caller. The
// string is copied because a string_view need not end in a terminator.
int ControlDrawing::text(RECT rect, std::string_view utf8, UINT format, COLORREF color) const
{
    const std::string copy(utf8);
    const COLORREF previousColor = SetTextColor(m_hdc, color);
    const int previousMode = SetBkMode(m_hdc, TRANSPARENT);
    const int height = DrawText(m_hdc, copy.c_str(), static_cast<int>(copy.size()), &rect, format);
    SetBkMode(m_hdc, previousMode);
    SetTextColor(m_hdc, previousColor);
    return height;
}

// Expects a percentage from 0 (all from) to 100 (all to). The added 50 rounds to the nearest
// value: 200 and 100 at 40 percent give 16050 / 100, so 160.
COLORREF ControlDrawing::blend(COLORREF from, COLORREF to, int percent)
{
    auto mix = [percent](BYTE a, BYTE b) {
        return static_cast<BYTE>((a * (100 - percent) + b * percent + 50) / 100);
    };
    return RGB(mix(GetRValue(from), GetRValue(to)), mix(GetGValue(from), GetGValue(to)),
               mix(GetBValue(from), GetBValue(to)));
}

// Negative distances make the rectangle larger, which the focus frame around a label uses.
RECT ControlDrawing::inset(const RECT& rect, int dx, int dy)
{
    return RECT { rect.left + dx, rect.top + dy, rect.right - dx, rect.bottom - dy };
}

// Rectangles that do not meet give a result whose right lies left of its left, or whose bottom
// lies above its top; nothing is corrected here.
RECT ControlDrawing::intersection(const RECT& a, const RECT& b)
{
    return RECT { std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                  std::min(a.bottom, b.bottom) };
}

HBRUSH ControlDrawing::parentBackground(HWND control)
{
    const HBRUSH brush = backgroundBrushOf(GetParent(control));
    // A system colour number plus one stands for that colour's brush in FillRect. It is no real
    // object, so there is nothing to delete.
    return brush ? brush : static_cast<HBRUSH>(COLOR_BTNFACE + 1);
}

// Text on a parent with the window background takes the window text colour; on other backgrounds
// it takes the button text colour.
COLORREF ControlDrawing::parentTextColor(HWND control)
{
    const HBRUSH background = parentBackground(control);
    return GetSysColor(background == static_cast<HBRUSH>(COLOR_WINDOW + 1) ? COLOR_WINDOWTEXT : COLOR_BTNTEXT);
}

// Lets a control paint around its siblings without flicker over them. Hidden siblings cover
// nothing, and the list comes back empty when the others cover the whole rectangle.
std::vector<RECT> ControlDrawing::partsNotUnderSiblings(HWND control, const RECT& rect)
{
    std::vector<RECT> parts { rect };
    HWND owner = GetParent(control);
    if (!owner)
        return parts;
    for (HWND sibling = GetWindow(owner, GW_CHILD); sibling; sibling = GetWindow(sibling, GW_HWNDNEXT)) {
        if (sibling == control || !IsWindowVisible(sibling))
            continue;
        RECT screen;
        GetWindowRect(sibling, &screen);
        // Window rectangles come in screen coordinates, while rect is in the control's client
        // coordinates, so both corners are converted before the subtraction.
        POINT topLeft { screen.left, screen.top };
        POINT bottomRight { screen.right, screen.bottom };
        ScreenToClient(control, &topLeft);
        ScreenToClient(control, &bottomRight);
        subtract(parts, RECT { topLeft.x, topLeft.y, bottomRight.x, bottomRight.y });
    }
    return parts;
}

}  // namespace platform
