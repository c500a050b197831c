/*
 * Works out where the arrows, track and thumb of a vertical scroll bar lie, which of them a point
 * hits, and how they are painted. Apart from the bounds, just the maximum, page and position are
 * stored; the rectangles are calculated anew on each call, so hit-testing and painting agree.
 * thumb turns a position into a place and positionForThumbTop does the reverse for a drag. The
 * range must be set before a position that depends on it.
 */
#include "controls/ScrollBarPart.h"

#include "controls/ControlDrawing.h"

#include <algorithm>

namespace platform {
namespace {

constexpr int MinimumThumb = 8;

bool contains(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

}  // namespace

void ScrollBarPart::setRange(int maximum, int page)
{
    m_maximum = std::max(0, maximum);
    m_page = std::max(1, page);
    // A range that shrinks pulls the position back with it.
    m_position = std::clamp(m_position, 0, m_maximum);
}

void ScrollBarPart::setPosition(int position) { m_position = std::clamp(position, 0, m_maximum); }

int ScrollBarPart::arrowHeight() const
{
    const int width = m_bounds.right - m_bounds.left;
    const int height = m_bounds.bottom - m_bounds.top;
    // Square arrows, but each at most a third of the height, so a short bar keeps a track: 16 wide
    // and 30 high gives arrows of 10 and a track of 10.
    return std::min(width, height / 3);
}

int ScrollBarPart::trackLength() const
{
    return std::max(0, static_cast<int>(m_bounds.bottom - m_bounds.top) - 2 * arrowHeight());
}

int ScrollBarPart::thumbLength() const
{
    const int track = trackLength();
    const int total = m_maximum + m_page;
    // The thumb's share of the track is page over total. A track of 100 with maximum 15 and page 5
    // gives 100 * 5 / 20 = 25. The minimum keeps it easy to grab, yet it never outgrows the track.
    return std::min(track, std::max(MinimumThumb, track * m_page / std::max(1, total)));
}

RECT ScrollBarPart::upArrow() const
{
    return RECT { m_bounds.left, m_bounds.top, m_bounds.right, m_bounds.top + arrowHeight() };
}

RECT ScrollBarPart::downArrow() const
{
    return RECT { m_bounds.left, m_bounds.bottom - arrowHeight(), m_bounds.right, m_bounds.bottom };
}

RECT ScrollBarPart::thumb() const
{
    const int free = trackLength() - thumbLength();
    // The thumb travels over the track left free beside it: with 75 free, position 5 of 15 lies 25
    // below the track's top.
    const int offset = m_maximum > 0 ? free * m_position / m_maximum : 0;
    const int top = trackTop() + offset;
    return RECT { m_bounds.left, top, m_bounds.right, top + thumbLength() };
}

int ScrollBarPart::positionForThumbTop(int y) const
{
    const int free = trackLength() - thumbLength();
    // No room to travel or nothing to scroll; this also keeps zero out of the division below.
    if (free <= 0 || m_maximum == 0)
        return 0;
    // A pointer beyond either end counts as that end. With 75 free and maximum 15, an offset of 33
    // gives (495 + 37) / 75 = 7, where plain division would give 6.
    const int offset = std::clamp(y - trackTop(), 0, free);
    // Rounded, so that the thumb lands on the position nearest to the pointer.
    return std::clamp((offset * m_maximum + free / 2) / free, 0, m_maximum);
}

ScrollBarPart::Zone ScrollBarPart::zoneAt(POINT point) const
{
    if (!contains(m_bounds, point))
        return Zone::None;
    if (contains(upArrow(), point))
        return Zone::LineUp;
    if (contains(downArrow(), point))
        return Zone::LineDown;
    // The arrows are ruled out by now, so the height alone decides. With maximum 0 the thumb fills
    // the track and neither page zone remains.
    const RECT t = thumb();
    if (point.y < t.top)
        return Zone::PageUp;
    if (point.y >= t.bottom)
        return Zone::PageDown;
    return Zone::Thumb;
}

void ScrollBarPart::paint(const ControlDrawing& drawing, Zone pressed) const
{
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF glyph = GetSysColor(COLOR_BTNTEXT);
    const COLORREF track = ControlDrawing::blend(window, GetSysColor(COLOR_BTNFACE), 60);
    drawing.fill(m_bounds, track);
    const COLORREF pressedFace = ControlDrawing::blend(track, shadow, 45);
    if (pressed == Zone::LineUp)
        drawing.fill(upArrow(), pressedFace);
    if (pressed == Zone::LineDown)
        drawing.fill(downArrow(), pressedFace);
    drawing.arrow(upArrow(), ArrowDirection::Up, glyph);
    drawing.arrow(downArrow(), ArrowDirection::Down, glyph);
    // A slim thumb with a little air on both sides.
    const int air = std::max(2, static_cast<int>(m_bounds.right - m_bounds.left) / 5);
    // Only the painting is narrowed; the thumb can be grabbed over the bar's full width. A bar of
    // 16 leaves 3 on each side.
    RECT slim = thumb();
    slim.left += air;
    slim.right -= air;
    drawing.fill(slim, pressed == Zone::Thumb ? shadow : ControlDrawing::blend(track, shadow, 60));
}

}  // namespace platform
