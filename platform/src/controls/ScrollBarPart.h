// The vertical scroll bar a list box draws inside its own area: an arrow
// at each end, the track, and a thumb whose length shows the visible share.
// It only knows geometry and looks; the list box turns clicks and drags
// into scrolling.
#pragma once

#include "platform/Api.h"

namespace platform {

class ControlDrawing;

class ScrollBarPart {
public:
    enum class Zone { None, LineUp, PageUp, Thumb, PageDown, LineDown };

    // The bar's rectangle in the list's client coordinates.
    void setBounds(const RECT& bounds) { m_bounds = bounds; }
    const RECT& bounds() const { return m_bounds; }
    // Positions run from 0 to maximum; page is how many fit in view.
    void setRange(int maximum, int page);
    void setPosition(int position);
    int position() const { return m_position; }
    int maximum() const { return m_maximum; }

    Zone zoneAt(POINT point) const;
    RECT upArrow() const;
    RECT downArrow() const;
    RECT thumb() const;
    // The position that puts the thumb's top edge at y.
    int positionForThumbTop(int y) const;

    void paint(const ControlDrawing& drawing, Zone pressed) const;

private:
    int arrowHeight() const;
    int trackTop() const { return m_bounds.top + arrowHeight(); }
    int trackLength() const;
    int thumbLength() const;

    RECT m_bounds;
    int m_maximum = 0;
    int m_page = 1;
    int m_position = 0;
};

}  // namespace platform
