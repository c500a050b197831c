// A window's icon as the X window manager reads it: the _NET_WM_ICON
// property, one width, height and row of ARGB pixels after another.
//
// Written straight from the layer's pixels, which are in that form already.
// Through QWindow::setIcon the same icon was copied into images, turned into
// pixmaps, kept with the window for as long as it lives, and converted back
// into the property's form: about three more copies of every size.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <utility>
#include <vector>

// Square sizes with their pixels, non-premultiplied 0xAARRGGBB, row by row.
using IconSizes = std::vector<std::pair<int, const std::uint32_t*>>;

void setWindowIconProperty(xcb_connection_t* connection, xcb_window_t window, const IconSizes& sizes);
