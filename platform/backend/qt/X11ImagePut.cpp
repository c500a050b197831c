#include "qt/X11ImagePut.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

// A region of more bands than this goes as the rows of its bounding box.
constexpr int kMostBands = 16;
// The put request's own fields before its data.
constexpr std::uint32_t kPutHeaderBytes = 24;

const xcb_visualtype_t* visualOf(const xcb_setup_t* setup, xcb_visualid_t id, std::uint8_t* depthOut)
{
    for (auto screens = xcb_setup_roots_iterator(setup); screens.rem > 0; xcb_screen_next(&screens))
        for (auto depths = xcb_screen_allowed_depths_iterator(screens.data); depths.rem > 0; xcb_depth_next(&depths))
            for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem > 0; xcb_visualtype_next(&visuals))
                if (visuals.data->visual_id == id) {
                    *depthOut = depths.data->depth;
                    return visuals.data;
                }
    return nullptr;
}

int bitsPerPixelAt(const xcb_setup_t* setup, std::uint8_t depth)
{
    for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem > 0; xcb_format_next(&formats))
        if (formats.data->depth == depth)
            return formats.data->bits_per_pixel;
    return 0;
}

// Whether the server keeps the window's pixels as QImage::Format_RGB32 does.
bool storesLikeRgb32(const xcb_setup_t* setup, xcb_visualid_t visualId, std::uint8_t* depth)
{
    const xcb_visualtype_t* visual = visualOf(setup, visualId, depth);
    const std::uint8_t machineOrder =
        std::endian::native == std::endian::little ? XCB_IMAGE_ORDER_LSB_FIRST : XCB_IMAGE_ORDER_MSB_FIRST;
    return visual && visual->_class == XCB_VISUAL_CLASS_TRUE_COLOR && visual->red_mask == 0xff0000u
           && visual->green_mask == 0xff00u && visual->blue_mask == 0xffu && (*depth == 24 || *depth == 32)
           && bitsPerPixelAt(setup, *depth) == 32 && setup->image_byte_order == machineOrder;
}

QRect devicePixels(const QRect& rect, qreal dpr)
{
    const int left = static_cast<int>(std::floor(rect.left() * dpr));
    const int top = static_cast<int>(std::floor(rect.top() * dpr));
    const int right = static_cast<int>(std::ceil((rect.right() + 1) * dpr));
    const int bottom = static_cast<int>(std::ceil((rect.bottom() + 1) * dpr));
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

// The parts of the image that hold the region, in device pixels, from the
// top down; a region of many bands goes as its bounding box.
std::vector<QRect> partsToPut(const QImage& image, const QRegion& region)
{
    std::vector<QRect> parts;
    const bool whole = region.rectCount() > kMostBands;
    for (const QRect& rect : whole ? QRegion(region.boundingRect()) : region) {
        const QRect pixels = devicePixels(rect, image.devicePixelRatio()) & image.rect();
        if (!pixels.isEmpty())
            parts.push_back(pixels);
    }
    return parts;
}

// Shared images are attached by descriptor (MIT-SHM 1.2): nothing is left
// behind in the system's shared memory when the program ends.
bool serverReadsSharedDescriptors(xcb_connection_t* connection, xcb_shm_query_version_cookie_t cookie)
{
    xcb_shm_query_version_reply_t* version = xcb_shm_query_version_reply(connection, cookie, nullptr);
    const bool fds = version && (version->major_version > 1 || (version->major_version == 1 && version->minor_version >= 2));
    std::free(version);
    return fds;
}

struct SharedImagePixels {
    xcb_connection_t* connection;
    xcb_shm_seg_t segment;
    void* data;
    std::size_t size;
    std::shared_ptr<bool> alive;
    // False once the server is known to have refused the memory.
    std::shared_ptr<bool> attached;
};

// The server lets go of the segment after the puts sent before; its own
// mapping keeps the pixels until then.
void releaseSharedImagePixels(void* info)
{
    auto* pixels = static_cast<SharedImagePixels*>(info);
    if (*pixels->alive && *pixels->attached) {
        xcb_shm_detach(pixels->connection, pixels->segment);
        xcb_flush(pixels->connection);
    }
    ::munmap(pixels->data, pixels->size);
    delete pixels;
}

// An image in memory handed to the server by descriptor; the cookie says
// later whether it took it. Null when there is no such memory.
QImage imageAttachedBy(xcb_connection_t* connection, const QSize& pixels, const std::shared_ptr<bool>& alive,
                       const std::shared_ptr<bool>& attached, xcb_shm_seg_t* segment, xcb_void_cookie_t* attach)
{
    const auto bytesPerLine = static_cast<std::size_t>(pixels.width()) * 4;
    const std::size_t size = bytesPerLine * static_cast<std::size_t>(pixels.height());
    const int descriptor = ::memfd_create("window-image", MFD_CLOEXEC);
    if (descriptor < 0)
        return QImage();
    void* data = ::ftruncate(descriptor, static_cast<off_t>(size)) == 0
                     ? ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, descriptor, 0)
                     : MAP_FAILED;
    if (data == MAP_FAILED) {
        ::close(descriptor);
        return QImage();
    }
    *segment = xcb_generate_id(connection);
    // libxcb closes the descriptor once it has sent it.
    *attach = xcb_shm_attach_fd_checked(connection, *segment, descriptor, 1);
    auto* info = new SharedImagePixels { connection, *segment, data, size, alive, attached };
    return QImage(static_cast<uchar*>(data), pixels.width(), pixels.height(), static_cast<qsizetype>(bytesPerLine),
                  QImage::Format_RGB32, releaseSharedImagePixels, info);
}

bool serverTookMemory(xcb_connection_t* connection, xcb_void_cookie_t attach)
{
    xcb_generic_error_t* refused = xcb_request_check(connection, attach);
    std::free(refused);
    return refused == nullptr;
}

}  // namespace

X11ImagePut::Probe::~Probe()
{
    if (!m_connection || m_answered)
        return;
    xcb_discard_reply(m_connection, m_attributes.sequence);
    if (m_askedShm)
        xcb_discard_reply(m_connection, m_version.sequence);
    // A window gone before its first put: whether the server took its
    // memory is waited for (rarely), so that its image lets go of it right.
    if (m_segment)
        *m_attached = serverTookMemory(m_connection, m_attach);
}

QImage X11ImagePut::Probe::takeImage() { return std::exchange(m_image, QImage()); }

std::unique_ptr<X11ImagePut::Probe> X11ImagePut::ask(xcb_connection_t* connection, xcb_window_t window, Sharing sharing,
                                                     const QSize& imagePixels)
{
    auto probe = std::unique_ptr<Probe>(new Probe);
    if (!connection || window == XCB_WINDOW_NONE)
        return probe;
    const xcb_query_extension_reply_t* shm = sharing == Sharing::Never ? nullptr : xcb_get_extension_data(connection, &xcb_shm_id);
    probe->m_connection = connection;
    probe->m_window = window;
    probe->m_askedShm = shm && shm->present;
    if (probe->m_askedShm)
        probe->m_version = xcb_shm_query_version(connection);
    probe->m_attributes = xcb_get_window_attributes(connection, window);
    if (probe->m_askedShm && !imagePixels.isEmpty()) {
        probe->m_image = imageAttachedBy(connection, imagePixels, probe->m_alive, probe->m_attached, &probe->m_segment,
                                         &probe->m_attach);
        probe->m_imageData = probe->m_image.constBits();
    }
    xcb_flush(connection);
    return probe;
}

std::unique_ptr<X11ImagePut> X11ImagePut::forWindow(xcb_connection_t* connection, xcb_window_t window, Sharing sharing)
{
    std::unique_ptr<Probe> probe = ask(connection, window, sharing);
    return forWindow(*probe);
}

std::unique_ptr<X11ImagePut> X11ImagePut::forWindow(Probe& probe, const QImage& current)
{
    if (!probe.m_connection || probe.m_answered)
        return nullptr;
    probe.m_answered = true;
    xcb_connection_t* connection = probe.m_connection;
    xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(connection, probe.m_attributes, nullptr);
    bool canShare = probe.m_askedShm && serverReadsSharedDescriptors(connection, probe.m_version);
    if (probe.m_segment) {
        *probe.m_attached = serverTookMemory(connection, probe.m_attach);
        canShare = canShare && *probe.m_attached;
    }
    if (!attributes)
        return nullptr;
    const xcb_visualid_t visual = attributes->visual;
    std::free(attributes);
    std::uint8_t depth = 0;
    if (!storesLikeRgb32(xcb_get_setup(connection), visual, &depth))
        return nullptr;
    const xcb_gcontext_t gc = xcb_generate_id(connection);
    const std::uint32_t noExposures = 0;
    xcb_create_gc(connection, gc, probe.m_window, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
    auto put = std::unique_ptr<X11ImagePut>(new X11ImagePut(connection, gc, depth, canShare, probe.m_alive));
    // The image attached ahead, when the window still paints in it (a live
    // image cannot point into memory let go of).
    if (canShare && probe.m_segment && current.constBits() == probe.m_imageData)
        put->m_shared = SharedPixels { probe.m_segment, probe.m_imageData };
    return put;
}

X11ImagePut::X11ImagePut(xcb_connection_t* connection, xcb_gcontext_t gc, std::uint8_t depth, bool canShare,
                         std::shared_ptr<bool> alive)
    : m_connection(connection), m_gc(gc), m_depth(depth), m_canShare(canShare), m_alive(std::move(alive))
{
}

// The image's clean-up detaches its segment; an image that outlives this
// leaves it to the end of the connection.
X11ImagePut::~X11ImagePut()
{
    *m_alive = false;
    xcb_free_gc(m_connection, m_gc);
}

QImage X11ImagePut::makeImage(const QSize& pixels)
{
    if (m_canShare) {
        QImage shared = sharedImage(pixels);
        if (!shared.isNull())
            return shared;
        // Refused once (a server that cannot reach this machine's memory,
        // say): every later image goes through the connection too.
        m_canShare = false;
    }
    m_shared = SharedPixels {};
    return QImage(pixels, QImage::Format_RGB32);
}

QImage X11ImagePut::sharedImage(const QSize& pixels)
{
    auto attached = std::make_shared<bool>(true);
    xcb_shm_seg_t segment = 0;
    xcb_void_cookie_t attach {};
    QImage image = imageAttachedBy(m_connection, pixels, m_alive, attached, &segment, &attach);
    if (image.isNull())
        return image;
    *attached = serverTookMemory(m_connection, attach);
    if (!*attached)
        return QImage();
    // The image before goes with its own segment (see releaseSharedImagePixels).
    m_shared = SharedPixels { segment, image.constBits() };
    return image;
}

void X11ImagePut::put(xcb_window_t window, const QImage& image, const QRegion& region)
{
    const std::vector<QRect> parts = partsToPut(image, region);
    // An image copied away from its shared memory (it never is, but a copy
    // painted on would be) goes through the connection.
    if (holds(image)) {
        for (const QRect& pixels : parts)
            putShared(window, image, pixels);
        xcb_flush(m_connection);
        return;
    }
    // The bands of a region come from the top down, so what is highest in
    // the window (the entry line above the buttons) reaches the screen first.
    int top = -1;
    int bottom = -1;
    for (const QRect& pixels : parts) {
        const bool narrow = pixels.width() * 2 < image.width();
        if (narrow && top >= 0 && pixels.top() >= top && pixels.bottom() < bottom)
            continue;
        if (top >= 0 && (narrow || pixels.top() > bottom)) {
            putRows(window, image, top, bottom);
            top = -1;
        }
        if (narrow) {
            putRectangle(window, image, pixels);
        } else if (top < 0) {
            top = pixels.top();
            bottom = pixels.bottom() + 1;
        } else {
            bottom = std::max(bottom, pixels.bottom() + 1);
        }
    }
    if (top >= 0)
        putRows(window, image, top, bottom);
    xcb_flush(m_connection);
}

void X11ImagePut::putRows(xcb_window_t window, const QImage& image, int top, int bottom)
{
    top = std::max(top, 0);
    bottom = std::min(bottom, image.height());
    const auto stride = static_cast<std::uint32_t>(image.bytesPerLine());
    const auto width = static_cast<std::uint16_t>(image.width());
    // libxcb enables big requests by itself; a band larger than one request
    // goes in several.
    const std::uint32_t mostBytes = xcb_get_maximum_request_length(m_connection) * 4 - kPutHeaderBytes;
    const int rowsAtOnce = std::max(1, static_cast<int>(mostBytes / stride));
    for (int row = top; row < bottom; row += rowsAtOnce) {
        const int rows = std::min(rowsAtOnce, bottom - row);
        xcb_put_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, m_gc, width, static_cast<std::uint16_t>(rows), 0,
                      static_cast<std::int16_t>(row), 0, m_depth, static_cast<std::uint32_t>(rows) * stride,
                      image.constScanLine(row));
    }
}

// A part narrower than half the window (a button, say) goes on its own,
// its rows gathered first: a copy of its pixels is cheaper than sending
// and storing the whole width of its rows.
void X11ImagePut::putRectangle(xcb_window_t window, const QImage& image, const QRect& pixels)
{
    const auto width = static_cast<std::uint32_t>(pixels.width());
    const std::uint32_t rowBytes = width * 4;
    const std::uint32_t mostBytes = xcb_get_maximum_request_length(m_connection) * 4 - kPutHeaderBytes;
    const int rowsAtOnce = std::max(1, static_cast<int>(mostBytes / rowBytes));
    for (int row = pixels.top(); row <= pixels.bottom(); row += rowsAtOnce) {
        const int rows = std::min(rowsAtOnce, pixels.bottom() + 1 - row);
        m_gathered.resize(static_cast<std::size_t>(rows) * width);
        for (int i = 0; i < rows; ++i)
            std::memcpy(m_gathered.data() + static_cast<std::size_t>(i) * width,
                        image.constScanLine(row + i) + static_cast<std::ptrdiff_t>(pixels.left()) * 4, rowBytes);
        xcb_put_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, m_gc, static_cast<std::uint16_t>(width),
                      static_cast<std::uint16_t>(rows), static_cast<std::int16_t>(pixels.left()),
                      static_cast<std::int16_t>(row), 0, m_depth, static_cast<std::uint32_t>(rows) * rowBytes,
                      reinterpret_cast<const std::uint8_t*>(m_gathered.data()));
    }
}

// The server reads the pixels when it comes to the request; a part painted
// again before then shows its newer pixels a moment early, and is put
// again itself.
void X11ImagePut::putShared(xcb_window_t window, const QImage& image, const QRect& pixels)
{
    xcb_shm_put_image(m_connection, window, m_gc, static_cast<std::uint16_t>(image.width()),
                      static_cast<std::uint16_t>(image.height()), static_cast<std::uint16_t>(pixels.left()),
                      static_cast<std::uint16_t>(pixels.top()), static_cast<std::uint16_t>(pixels.width()),
                      static_cast<std::uint16_t>(pixels.height()), static_cast<std::int16_t>(pixels.left()),
                      static_cast<std::int16_t>(pixels.top()), m_depth, XCB_IMAGE_FORMAT_Z_PIXMAP, 0,
                      m_shared.segment, 0);
}
