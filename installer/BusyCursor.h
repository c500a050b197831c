// The hourglass over a window while it works: the mouse is captured for it
// and the previous cursor comes back when the object goes.
#pragma once

#include "platform/Api.h"

class BusyCursor {
public:
    explicit BusyCursor(HWND window)
    {
        SetCapture(window);
        m_previous = SetCursor(LoadCursor(0, IDC_WAIT));
    }
    ~BusyCursor()
    {
        SetCursor(m_previous);
        ReleaseCapture();
    }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    HCURSOR m_previous { 0 };
};
