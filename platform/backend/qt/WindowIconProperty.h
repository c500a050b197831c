// A window's icon as the X window manager reads it: the _NET_WM_ICON
// property, one width, height and row of ARGB pixels after another.
//
// Written straight from the layer's pixels, which are in that form already.
// Through QWindow::setIcon the same icon was copied into images, turned into
// pixmaps, kept with the window for as long as it lives, and converted back
// into the property's form: about three more copies of every size.
//
// The property's name is asked of the X server when the backend starts and
// read at the first icon, so that no window waits for the server to name it.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <utility>
#include <vector>

// Square sizes with their pixels, non-premultiplied 0xAARRGGBB, row by row.
using IconSizes = std::vector<std::pair<int, const std::uint32_t*>>;

class WindowIconProperty {
public:
    explicit WindowIconProperty(xcb_connection_t* connection);
    ~WindowIconProperty();
    WindowIconProperty(const WindowIconProperty&) = delete;
    WindowIconProperty& operator=(const WindowIconProperty&) = delete;

    void set(xcb_window_t window, const IconSizes& sizes);

private:
    xcb_atom_t atom();

    xcb_connection_t* m_connection;
    xcb_intern_atom_cookie_t m_asked;
    bool m_answered = false;
    xcb_atom_t m_atom = XCB_ATOM_NONE;
};
