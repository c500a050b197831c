// Puts a window's image straight into its X window, for windows whose
// pixels the X server stores as the image does (32 bits a pixel, xRGB, the
// machine's byte order: every common X server at depth 24).
//
// The window's image is then the only copy of its pixels in the program:
// Qt's backing store would keep a second one (in shared memory with the X
// server), copy the painted area into it and wait for the server to finish
// reading it before the next paint. Where the server can read memory of
// this program (MIT-SHM, a server on this machine) the image itself lives
// in shared memory and a put names a part of it; elsewhere its pixels go
// through the connection, whole rows at a time, a narrow part gathered
// first.
#pragma once

#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <QImage>
#include <QRegion>

#include <cstddef>
#include <memory>
#include <vector>

class X11ImagePut {
public:
    enum class Sharing { WhereTheServerCan, Never };

    // The questions about a window that a put needs answered (its pixel
    // form, whether the server reads shared memory), asked ahead, with an
    // image of the given size handed to the server at once: the answers
    // arrive while the program goes on, so the window's first put waits for
    // nothing. Unused answers are dropped with it.
    class Probe {
    public:
        ~Probe();
        Probe(const Probe&) = delete;
        Probe& operator=(const Probe&) = delete;
        // The image in memory handed to the server (null without one), for
        // the window to paint in; once.
        QImage takeImage();

    private:
        friend class X11ImagePut;
        Probe() = default;
        xcb_connection_t* m_connection = nullptr;
        xcb_window_t m_window = XCB_WINDOW_NONE;
        bool m_askedShm = false;
        xcb_shm_query_version_cookie_t m_version {};
        xcb_get_window_attributes_cookie_t m_attributes {};
        QImage m_image;
        const void* m_imageData = nullptr;
        xcb_shm_seg_t m_segment = 0;
        xcb_void_cookie_t m_attach {};
        std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
        std::shared_ptr<bool> m_attached = std::make_shared<bool>(true);
        bool m_answered = false;
    };
    static std::unique_ptr<Probe> ask(xcb_connection_t* connection, xcb_window_t window,
                                      Sharing sharing = Sharing::WhereTheServerCan, const QSize& imagePixels = QSize());

    // Null when the window's pixels are stored in another form; the caller
    // then shows the image through Qt. Given the window's image now, the
    // probe's own goes on in shared memory.
    static std::unique_ptr<X11ImagePut> forWindow(Probe& probe, const QImage& current = QImage());
    static std::unique_ptr<X11ImagePut> forWindow(xcb_connection_t* connection, xcb_window_t window,
                                                  Sharing sharing = Sharing::WhereTheServerCan);
    ~X11ImagePut();

    X11ImagePut(const X11ImagePut&) = delete;
    X11ImagePut& operator=(const X11ImagePut&) = delete;

    // An image for the window (QImage::Format_RGB32), in memory shared with
    // the X server when it can read it there.
    QImage makeImage(const QSize& pixels);
    bool sharesWithTheServer() const { return m_shared.data != nullptr; }
    bool canShare() const { return m_canShare; }
    // Whether the image is the shared one made last.
    bool holds(const QImage& image) const { return m_shared.data && image.constBits() == m_shared.data; }

    // Shows the parts of the image that hold the region (in the image's
    // device pixels), from the top down, and sends them at once.
    void put(xcb_window_t window, const QImage& image, const QRegion& region);

private:
    struct SharedPixels {
        xcb_shm_seg_t segment = 0;
        const void* data = nullptr;
    };

    X11ImagePut(xcb_connection_t* connection, xcb_gcontext_t gc, std::uint8_t depth, bool canShare,
                std::shared_ptr<bool> alive);
    QImage sharedImage(const QSize& pixels);
    void putShared(xcb_window_t window, const QImage& image, const QRect& pixels);
    void putRows(xcb_window_t window, const QImage& image, int top, int bottom);
    void putRectangle(xcb_window_t window, const QImage& image, const QRect& pixels);

    xcb_connection_t* m_connection;
    xcb_gcontext_t m_gc;
    std::uint8_t m_depth;
    bool m_canShare;
    SharedPixels m_shared;
    // Read by the shared images' clean-ups, which may run after this is gone.
    std::shared_ptr<bool> m_alive;
    std::vector<std::uint32_t> m_gathered;
};
