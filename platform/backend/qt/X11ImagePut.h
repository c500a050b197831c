// Puts rows of a window's image straight into its X window, for windows
// whose pixels the X server stores as the image does (32 bits a pixel,
// xRGB, the machine's byte order: every common X server at depth 24).
//
// The window's image is then the only copy of its pixels in the program:
// Qt's backing store would keep a second one (in shared memory with the X
// server), copy the painted area into it and wait for the server to finish
// reading it before the next paint. Sent whole rows at a time, a band of
// the image needs no copy of its own; a narrow part is gathered first.
#pragma once

#include <xcb/xcb.h>

#include <QImage>
#include <QRegion>

#include <memory>
#include <vector>

class X11ImagePut {
public:
    // Null when the window's pixels are stored in another form; the caller
    // then shows the image through Qt.
    static std::unique_ptr<X11ImagePut> forWindow(xcb_connection_t* connection, xcb_window_t window);
    ~X11ImagePut();

    X11ImagePut(const X11ImagePut&) = delete;
    X11ImagePut& operator=(const X11ImagePut&) = delete;

    // Shows the image's rows that hold the region (in the image's device
    // pixels), from the top down, and sends them at once.
    void put(xcb_window_t window, const QImage& image, const QRegion& region);

private:
    X11ImagePut(xcb_connection_t* connection, xcb_gcontext_t gc, std::uint8_t depth);
    void putRows(xcb_window_t window, const QImage& image, int top, int bottom);
    void putRectangle(xcb_window_t window, const QImage& image, const QRect& pixels);

    xcb_connection_t* m_connection;
    xcb_gcontext_t m_gc;
    std::uint8_t m_depth;
    std::vector<std::uint32_t> m_gathered;
};
