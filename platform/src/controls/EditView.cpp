/*
 * Measures and draws the single line of an edit field. Text positions are mapped to what is shown,
 * which for a password is a row of asterisks, and then to pixels through prefix widths. Hit
 * testing and painting start from the same textOrigin minus m_scroll, so a click lands on the
 * character drawn there. keepCaretVisible is what moves m_scroll, and it has to run after changes
 * of text, caret or size.
 */
#include "controls/EditView.h"

#include "controls/ControlDrawing.h"
#include "text/Utf8Text.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace platform {
namespace {

constexpr int TextMargin = 2;

int widthOf(HDC hdc, std::string_view text)
{
    if (text.empty())
        return 0;
    SIZE size;
    GetTextExtentPoint(hdc, text.data(), static_cast<int>(text.size()), &size);
    return size.cx;
}

}  // namespace

std::string EditView::displayText() const
{
    if (isPassword())
        return std::string(utf8::characterCount(m_buffer.text()), '*');
    return m_buffer.text();
}

RECT EditView::textArea() const
{
    RECT client;
    GetClientRect(m_window, &client);
    const int border = m_ownBorder ? 1 : 0;
    return RECT { client.left + border + TextMargin, client.top + border, client.right - border - TextMargin,
                  client.bottom - border };
}

// A password shows one asterisk per character, so its offsets count characters rather than bytes:
// after "aé", byte position 3 becomes 2.
std::size_t EditView::displayOffset(std::size_t position) const
{
    if (!isPassword())
        return position;
    return utf8::characterCount(std::string_view(m_buffer.text()).substr(0, position));
}

int EditView::prefixWidth(HDC hdc, const std::string& shown, std::size_t position) const
{
    return widthOf(hdc, std::string_view(shown).substr(0, displayOffset(position)));
}

int EditView::textOrigin(int textWidth) const
{
    const RECT area = textArea();
    // One pixel stays free for the caret after the last character.
    const int room = area.right - area.left - 1;
    // Text that fills the field starts at the left whatever the alignment, because scrolling
    // counts from there. Otherwise, with an area from 2 to 102 the room is 99, and text 39 wide
    // starts at 62 when right-aligned and at 32 when centred.
    if (textWidth >= room)
        return area.left;
    if (style() & ES_RIGHT)
        return area.right - 1 - textWidth;
    if (style() & ES_CENTER)
        return area.left + (room - textWidth) / 2;
    return area.left;
}

std::size_t EditView::positionAtX(HDC hdc, int x) const
{
    const std::string shown = displayText();
    const std::string& text = m_buffer.text();
    const int origin = textOrigin(widthOf(hdc, shown)) - m_scroll;
    std::size_t best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    // The end of the text is measured before the loop stops, so a click behind the last character
    // can land there. On a tie the earlier position wins: on a first character 10 pixels wide, x
    // offset 5 gives 0 and 6 gives the position after it.
    for (std::size_t pos = 0;; pos = utf8::nextBoundary(text, pos)) {
        const int distance = std::abs(x - (origin + prefixWidth(hdc, shown, pos)));
        if (distance < bestDistance) {
            best = pos;
            bestDistance = distance;
        }
        if (pos >= text.size())
            break;
    }
    return best;
}

void EditView::keepCaretVisible(HDC hdc)
{
    const std::string shown = displayText();
    const RECT area = textArea();
    // A field narrower than its margins would give zero or less, so at least one pixel is assumed.
    const int room = std::max(1, static_cast<int>(area.right - area.left - 1));
    const int total = widthOf(hdc, shown);
    const int caret = prefixWidth(hdc, shown, m_buffer.caret());
    if (total <= room) {
        m_scroll = 0;
        return;
    }
    // Jump a third of the field at a time, so that typing at the edge does
    // not scroll with every character.
    if (caret < m_scroll)
        m_scroll = caret - room / 3;
    else if (caret > m_scroll + room)
        m_scroll = caret - room + room / 3;
    // With room 90, scroll 0 and the caret at 100, the jump gives 40. If the text is 100 wide,
    // that is cut to 10, so no gap opens after its end. The upper bound is positive because
    // shorter text returned above.
    m_scroll = std::clamp(m_scroll, 0, total - room);
}

void EditView::paint(HDC hdc, const RECT& client, bool focused) const
{
    const ControlDrawing drawing(hdc);
    const bool enabled = IsWindowEnabled(m_window) != FALSE;
    const bool editable = enabled && !(style() & ES_READONLY);
    drawing.fill(client, GetSysColor(editable ? COLOR_WINDOW : COLOR_BTNFACE));
    if (m_ownBorder)
        drawing.frame(client, GetSysColor(focused ? COLOR_HIGHLIGHT : COLOR_BTNSHADOW));
    paintText(drawing, textArea(), focused);
}

void EditView::paintText(const ControlDrawing& drawing, const RECT& area, bool focused) const
{
    HDC hdc = drawing.dc();
    const std::string shown = displayText();
    TEXTMETRIC metrics;
    GetTextMetrics(hdc, &metrics);
    const int y = area.top + (area.bottom - area.top - metrics.tmHeight) / 2;
    const int x = textOrigin(widthOf(hdc, shown)) - m_scroll;
    SetBkMode(hdc, TRANSPARENT);
    SetTextAlign(hdc, TA_LEFT | TA_TOP);
    SetTextColor(hdc, GetSysColor(IsWindowEnabled(m_window) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    // The whole line is drawn in the normal colour first; the selected part is then painted over
    // it.
    ExtTextOut(hdc, x, y, ETO_CLIPPED, &area, shown.c_str(), static_cast<int>(shown.size()), nullptr);

    const bool showSelection = m_buffer.hasSelection() && (focused || (style() & ES_NOHIDESEL));
    if (showSelection) {
        const std::size_t start = displayOffset(m_buffer.selectionStart());
        const std::size_t end = displayOffset(m_buffer.selectionEnd());
        const int left = x + widthOf(hdc, std::string_view(shown).substr(0, start));
        const int right = x + widthOf(hdc, std::string_view(shown).substr(0, end));
        // Limited to the text area, so that a selection scrolled partly out of view does not cover
        // the margin or border.
        const RECT band = ControlDrawing::intersection(RECT { left, y, right, y + metrics.tmHeight }, area);
        drawing.fill(band, GetSysColor(COLOR_HIGHLIGHT));
        SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        // Starts at left, not at the band's edge, so the glyphs fall where the first pass drew
        // them; the band only clips.
        ExtTextOut(hdc, left, y, ETO_CLIPPED, &band, shown.c_str() + start, static_cast<int>(end - start), nullptr);
    } else if (focused) {
        const int caretX = x + prefixWidth(hdc, shown, m_buffer.caret());
        // The caret shows only in a focused field without a selection, and not when it lies
        // outside the text area.
        if (caretX >= area.left && caretX < area.right)
            drawing.fill(RECT { caretX, y, caretX + 1, y + metrics.tmHeight }, GetSysColor(COLOR_WINDOWTEXT));
    }
}

}  // namespace platform
