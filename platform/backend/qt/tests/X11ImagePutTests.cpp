// Images put straight into an X window, in memory shared with the X server
// and through the connection: what the region names lands where it was
// painted, and nothing else of the window changes.
#include "DesktopBackend.h"
#include "qt/X11ImagePut.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 100;

xcb_connection_t* connection()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

void sync(xcb_connection_t* c) { std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)); }

// A black window the window manager leaves alone, at the top left.
class PlainWindow {
public:
    explicit PlainWindow(xcb_connection_t* c) : m_connection(c), m_window(xcb_generate_id(c))
    {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        const std::uint32_t values[] = { screen->black_pixel, 1 };
        xcb_create_window(c, XCB_COPY_FROM_PARENT, m_window, screen->root, 0, 0, kWidth, kHeight, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                          XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
        xcb_map_window(c, m_window);
        sync(c);
    }
    ~PlainWindow()
    {
        xcb_destroy_window(m_connection, m_window);
        sync(m_connection);
    }
    xcb_window_t id() const { return m_window; }

    std::uint32_t pixel(int x, int y) const
    {
        xcb_get_image_reply_t* reply = xcb_get_image_reply(
            m_connection, xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_window, static_cast<std::int16_t>(x),
                                        static_cast<std::int16_t>(y), 1, 1, ~0u),
            nullptr);
        if (!reply)
            return 0xDEADu;
        std::uint32_t value = 0;
        if (xcb_get_image_data_length(reply) >= 4)
            value = *reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(reply)) & 0xFFFFFFu;
        std::free(reply);
        return value;
    }

private:
    xcb_connection_t* m_connection;
    xcb_window_t m_window;
};

// Once the server has done what was sent, the window shows green from a
// point near its top left to its last pixel.
void expectWholeWindowGreen(xcb_connection_t* c, const PlainWindow& window)
{
    sync(c);
    EXPECT_EQ(window.pixel(10, 10), 0x00FF00u);
    EXPECT_EQ(window.pixel(kWidth - 1, kHeight - 1), 0x00FF00u);
}

struct Sharing {
    const char* name;
    X11ImagePut::Sharing sharing;
    bool shares;  // under Xvfb, which reads shared memory
};

class X11ImagePutTest : public ::testing::TestWithParam<Sharing> {
protected:
    void SetUp() override
    {
        desktopBackend();
        ASSERT_TRUE(connection()) << "not on X11";
    }
};

TEST_P(X11ImagePutTest, TheRegionLandsWhereItWasPaintedAndNothingElseChanges)
{
    xcb_connection_t* c = connection();
    PlainWindow window(c);
    std::unique_ptr<X11ImagePut> put = X11ImagePut::forWindow(c, window.id(), GetParam().sharing);
    ASSERT_TRUE(put);
    QImage image = put->makeImage(QSize(kWidth, kHeight));
    EXPECT_EQ(put->sharesWithTheServer(), GetParam().shares);
    image.fill(Qt::blue);
    {
        QPainter painter(&image);
        painter.fillRect(QRect(150, 20, 20, 20), Qt::red);   // narrow, at the right
        painter.fillRect(QRect(0, 60, 200, 10), Qt::green);  // the whole width
    }
    put->put(window.id(), image, QRegion(QRect(150, 20, 20, 20)) + QRegion(QRect(0, 60, 200, 10)));
    sync(c);

    const struct {
        int x, y;
        std::uint32_t rgb;
    } expected[] = {
        { 150, 20, 0xFF0000u }, { 169, 39, 0xFF0000u }, { 0, 60, 0x00FF00u }, { 199, 69, 0x00FF00u },
        { 149, 30, 0x000000u }, { 170, 30, 0x000000u }, { 160, 19, 0x000000u }, { 10, 10, 0x000000u },
        { 100, 59, 0x000000u }, { 100, 70, 0x000000u },
    };
    for (const auto& e : expected)
        EXPECT_EQ(window.pixel(e.x, e.y), e.rgb) << "at " << e.x << "," << e.y;

    // Painted again in the same image, put again: the newer pixels show.
    {
        QPainter painter(&image);
        painter.fillRect(QRect(150, 20, 20, 20), Qt::white);
    }
    put->put(window.id(), image, QRegion(QRect(150, 20, 20, 20)));
    sync(c);
    EXPECT_EQ(window.pixel(160, 30), 0xFFFFFFu);
}

// A second image (the window resized) replaces the first; the first's
// memory goes with it.
TEST_P(X11ImagePutTest, ANewImageIsPutFromItsOwnPixels)
{
    xcb_connection_t* c = connection();
    PlainWindow window(c);
    std::unique_ptr<X11ImagePut> put = X11ImagePut::forWindow(c, window.id(), GetParam().sharing);
    ASSERT_TRUE(put);
    QImage first = put->makeImage(QSize(kWidth / 2, kHeight / 2));
    first.fill(Qt::red);
    QImage second = put->makeImage(QSize(kWidth, kHeight));
    second.fill(Qt::green);
    first = QImage();
    put->put(window.id(), second, QRegion(QRect(0, 0, kWidth, kHeight)));
    expectWholeWindowGreen(c, window);
}

// A window's first frame is put from an image of its own memory, before
// the image moves into memory shared with the server: a put that could share
// still shows it, through the connection.
TEST_P(X11ImagePutTest, AnImageOutsideSharedMemoryGoesThroughTheConnection)
{
    xcb_connection_t* c = connection();
    PlainWindow window(c);
    std::unique_ptr<X11ImagePut> put = X11ImagePut::forWindow(c, window.id(), GetParam().sharing);
    ASSERT_TRUE(put);
    QImage own(QSize(kWidth, kHeight), QImage::Format_RGB32);
    own.fill(Qt::green);
    EXPECT_FALSE(put->holds(own));
    put->put(window.id(), own, QRegion(QRect(0, 0, kWidth, kHeight)));
    expectWholeWindowGreen(c, window);
}

// The questions asked ahead give the put its answers later, once, and the
// image handed to the server with them is put from where it was painted;
// dropped unread, they leave nothing behind on the connection.
TEST_P(X11ImagePutTest, QuestionsAskedAheadAnswerThePutLater)
{
    xcb_connection_t* c = connection();
    PlainWindow window(c);
    std::unique_ptr<X11ImagePut::Probe> probe =
        X11ImagePut::ask(c, window.id(), GetParam().sharing, QSize(kWidth, kHeight));
    QImage image = probe->takeImage();
    EXPECT_EQ(!image.isNull(), GetParam().shares);
    EXPECT_TRUE(probe->takeImage().isNull()) << "the image was taken already";
    if (image.isNull())
        image = QImage(QSize(kWidth, kHeight), QImage::Format_RGB32);
    image.fill(Qt::red);
    sync(c);
    std::unique_ptr<X11ImagePut> put = X11ImagePut::forWindow(*probe, image);
    ASSERT_TRUE(put);
    EXPECT_EQ(put->canShare(), GetParam().shares);
    EXPECT_EQ(put->holds(image), GetParam().shares) << "put from the memory it was painted in";
    EXPECT_FALSE(X11ImagePut::forWindow(*probe, image)) << "the answers were taken already";
    put->put(window.id(), image, QRegion(QRect(0, 0, kWidth, kHeight)));
    sync(c);
    EXPECT_EQ(window.pixel(20, 20), 0xFF0000u);
    EXPECT_EQ(window.pixel(kWidth - 1, kHeight - 1), 0xFF0000u);

    for (int i = 0; i < 3; ++i)
        X11ImagePut::ask(c, window.id(), GetParam().sharing, QSize(kWidth, kHeight));
    EXPECT_TRUE(X11ImagePut::forWindow(c, window.id(), GetParam().sharing)) << "the connection still answers";
}

// A window that goes on painting in an image of its own (resized before its
// first put) is not put from the memory handed over ahead.
TEST_P(X11ImagePutTest, AnImageReplacedBeforeTheFirstPutGoesFromItsOwnPixels)
{
    xcb_connection_t* c = connection();
    PlainWindow window(c);
    std::unique_ptr<X11ImagePut::Probe> probe =
        X11ImagePut::ask(c, window.id(), GetParam().sharing, QSize(kWidth / 2, kHeight / 2));
    probe->takeImage();
    QImage own(QSize(kWidth, kHeight), QImage::Format_RGB32);
    own.fill(Qt::blue);
    std::unique_ptr<X11ImagePut> put = X11ImagePut::forWindow(*probe, own);
    ASSERT_TRUE(put);
    EXPECT_FALSE(put->holds(own));
    put->put(window.id(), own, QRegion(QRect(0, 0, kWidth, kHeight)));
    sync(c);
    EXPECT_EQ(window.pixel(kWidth - 1, kHeight - 1), 0x0000FFu);
}

INSTANTIATE_TEST_SUITE_P(Ways, X11ImagePutTest,
                         ::testing::Values(Sharing { "shared", X11ImagePut::Sharing::WhereTheServerCan, true },
                                           Sharing { "connection", X11ImagePut::Sharing::Never, false }),
                         [](const ::testing::TestParamInfo<Sharing>& info) { return std::string(info.param.name); });

}  // namespace
