// The backend's surfaces and clipboard against the real X server and
// window manager: what the user does arrives as input, what the layer
// does itself does not come back as input.
#include "DesktopBackend.h"

#include "platform/Window.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using platform::InputEvent;
using Kind = platform::InputEvent::Kind;

// Keeps a copy of each event in the order of delivery, so a test can wait first and look
// afterwards.
class RecordingSink final : public platform::InputSink {
public:
    void deliver(const InputEvent& event) override { events.push_back(event); }
    // Grows while the backend handles events, so a pointer to an element holds only until the next
    // delivery or clear().
    std::vector<InputEvent> events;
};

// Runs a tool while the backend keeps handling events: the tool may ask
// this process for the clipboard.
QString run(const QString& program, const QStringList& args)
{
    // The arguments go to the program as a list, with no shell between. A tool that cannot be
    // started leaves the loop below at once and gives an empty string.
    QProcess process;
    process.start(program, args);
    QElapsedTimer clock;
    clock.start();
    // Takes turns: up to 10 ms for the tool, then up to 10 ms for the backend. A plain
    // waitForFinished() would block the clipboard's answers, and a tool asking for them would hang
    // until the limit. After ten seconds whatever was printed so far is returned, and the QProcess
    // destructor kills the tool.
    while (process.state() != QProcess::NotRunning && clock.elapsed() < 10000)
        if (!process.waitForFinished(10))
            desktopBackend().waitForInput(10);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Gives each test one shown surface and a sink of its own, while the backend is the one
// desktopBackend() hands to all of them. Whatever a test leaves set in the backend outside its
// surface is therefore still there for the next.
class QtSurfaceTest : public testing::Test {
protected:
    // Names the surface in calls to the backend. The minimised-start test below uses 0x322, so the
    // two stay apart.
    static constexpr HWND kWindow = 0x321;

    void SetUp() override
    {
        // The sink goes in before the surface exists, so that the Expose of its first show is
        // recorded.
        backend.setInputSink(&sink);
        platform::SurfaceInfo info;
        info.title = "Surface Test";
        // Left, top, right, bottom: 300 wide and 200 high, which is why a paint of the whole
        // surface is RECT{0, 0, 300, 200} in the tests.
        info.rect = RECT{100, 120, 400, 320};
        info.resizable = true;
        info.minimizable = true;
        backend.createSurface(kWindow, info);
        backend.showSurface(kWindow, true, true);
        // A fatal failure here makes gtest skip the test's body, but TearDown still runs. The
        // Expose stays in the sink, so a test looking for a later one must clear the events first.
        ASSERT_TRUE(waitFor(Kind::Expose)) << "the surface was never exposed";
    }
    void TearDown() override
    {
        backend.destroySurface(kWindow);
        // The sink is a member of the fixture and dies soon after this, so the backend must not be
        // left pointing at it.
        backend.setInputSink(nullptr);
    }

    // Waits up to ten seconds (a loaded machine is slow) for an event of the kind.
    const InputEvent* waitFor(Kind kind, const std::function<bool(const InputEvent&)>& accept = {})
    {
        QElapsedTimer clock;
        clock.start();
        // An index and not an iterator, because the vector may move its elements while the backend
        // waits. It starts at zero, so events recorded before the call count too, and each is
        // tested once.
        std::size_t seen = 0;
        while (clock.elapsed() < 10000) {
            for (; seen < sink.events.size(); ++seen)
                if (sink.events[seen].kind == kind && (!accept || accept(sink.events[seen])))
                    return &sink.events[seen];
            // The wait comes after the scan: an event already there is returned without waiting.
            // The pointer returned goes stale with the next delivery, so callers read it before
            // they wait again.
            backend.waitForInput(100);
        }
        return nullptr;
    }
    // Gives unwanted events time to arrive before a test says they did not. One wait may end early
    // on input, hence the loop; the last one may overrun the time by about 50 ms.
    void pumpFor(int milliseconds)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < milliseconds)
            backend.waitForInput(50);
    }
    // Looks only at what is already recorded and never waits, so a check that nothing came needs
    // pumpFor() before it.
    bool received(Kind kind) const
    {
        for (const InputEvent& e : sink.events)
            if (e.kind == kind)
                return true;
        return false;
    }
    QWindow* window() const
    {
        // Only the start of the title is compared, so the window is still found after the title
        // test has added to it. With no such surface the result is null.
        for (QWindow* w : QGuiApplication::allWindows())
            if (w->title().startsWith(QStringLiteral("Surface Test")))
                return w;
        return nullptr;
    }
    // The X window id in decimal, as xdotool and xprop take it. The surface must exist, since
    // window() is used unchecked.
    QString windowId() const { return QString::number(window()->winId()); }
    // Paints the area in one colour, as a control's paint would.
    void fill(const RECT& area, COLORREF color)
    {
        platform::Canvas* canvas = backend.beginPaint(kWindow);
        // A fatal assertion leaves only this function; the calling test goes on and reports the
        // failure.
        ASSERT_TRUE(canvas);
        canvas->fillRect(area, color);
        backend.endPaint(kWindow, area);
    }

    platform::Backend& backend = desktopBackend();
    RecordingSink sink;
};

TEST_F(QtSurfaceTest, PaintingReachesTheScreen)
{
    platform::Canvas* canvas = backend.beginPaint(kWindow);
    ASSERT_TRUE(canvas);
    canvas->fillRect(RECT{0, 0, 300, 200}, RGB(0, 0, 255));
    canvas->fillRect(RECT{10, 10, 50, 40}, RGB(255, 0, 0));
    backend.endPaint(kWindow, RECT{0, 0, 300, 200});
    pumpFor(300);
    // Read back from the screen, not from the backend's own image, so the whole way to the X
    // server is tested.
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(window()->winId()).toImage();
    ASSERT_FALSE(shot.isNull());
    const qreal dpr = shot.devicePixelRatio();
    // Points are in logical units and the grab in device pixels: at a ratio of 2, (20, 20) reads
    // pixel (40, 40). Colours come back with alpha first, so RGB(255, 0, 0) reads as 0xFFFF0000.
    EXPECT_EQ(shot.pixel(QPoint(20, 20) * dpr), 0xFFFF0000u);
    EXPECT_EQ(shot.pixel(QPoint(100, 100) * dpr), 0xFF0000FFu);
}

// A paint is put on the screen when the layer waits, unless the program
// wants it seen at once: then it is there before any wait.
TEST_F(QtSurfaceTest, PaintShownAtOnceIsOnTheScreenBeforeTheWait)
{
    fill(RECT{0, 0, 300, 200}, RGB(0, 0, 255));
    pumpFor(200);
    // Grabs without letting the backend handle events, since a wait here would itself put the
    // paint on the screen. A failed grab gives 0, which equals neither expected colour because
    // both have full alpha.
    const auto shownAt = [this](QPoint point) {
        const QImage shot = QGuiApplication::primaryScreen()->grabWindow(window()->winId()).toImage();
        return shot.isNull() ? 0u : shot.pixel(point * shot.devicePixelRatio());
    };
    fill(RECT{10, 10, 290, 40}, RGB(255, 0, 0));
    EXPECT_EQ(shownAt(QPoint(20, 20)), 0xFF0000FFu) << "a paint reached the screen before the wait";
    backend.showPainted(kWindow);
    EXPECT_EQ(shownAt(QPoint(20, 20)), 0xFFFF0000u);
    // The red strip ends at row 40, so row 100 must still show the blue from before.
    EXPECT_EQ(shownAt(QPoint(20, 100)), 0xFF0000FFu);
}

// The surface keeps every pixel the layer painted: a window shown again
// puts them back itself, and asks the layer only for what it never painted.
TEST_F(QtSurfaceTest, AnExposedWindowAsksTheLayerOnlyForWhatItNeverPainted)
{
    const auto showAgain = [this] {
        // Drops the Expose of the first show and of earlier rounds, so that what is found later
        // was caused by this hiding and showing.
        sink.events.clear();
        backend.showSurface(kWindow, false, false);
        pumpFor(200);
        backend.showSurface(kWindow, true, false);
        pumpFor(500);
    };
    fill(RECT{0, 0, 300, 100}, RGB(0, 0, 255));
    showAgain();
    // Rows 0 to 99 were painted, so only 100 to 200 may be asked for. The result points into the
    // sink, which the next showAgain() clears, so it is read before that.
    const InputEvent* asked = waitFor(Kind::Expose);
    ASSERT_TRUE(asked) << "the part never painted was not asked for";
    EXPECT_EQ(asked->rect.top, 100);
    EXPECT_EQ(asked->rect.bottom, 200);

    fill(RECT{0, 100, 300, 200}, RGB(255, 0, 0));
    showAgain();
    EXPECT_FALSE(received(Kind::Expose)) << "a window painted all over was repainted";
    // Nobody painted since the window was hidden, so both colours can only come from the pixels
    // the surface kept.
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(window()->winId()).toImage();
    ASSERT_FALSE(shot.isNull());
    const qreal dpr = shot.devicePixelRatio();
    EXPECT_EQ(shot.pixel(QPoint(20, 50) * dpr), 0xFF0000FFu);
    EXPECT_EQ(shot.pixel(QPoint(20, 150) * dpr), 0xFFFF0000u);
}

// Dialogs are laid out in units of the UI font's metrics and their labels
// measured on the measuring canvas, then drawn on a surface: all three must
// be the same font at the same resolution, or a label sized to fit its
// text is drawn clipped.
// Two paints far apart go to the screen in one flush, each as its own band
// of rows; what lies between them stays as it was.
TEST_F(QtSurfaceTest, PaintedBandsApartBothReachTheScreen)
{
    platform::Canvas* canvas = backend.beginPaint(kWindow);
    ASSERT_TRUE(canvas);
    canvas->fillRect(RECT{0, 0, 300, 200}, RGB(0, 0, 255));
    backend.endPaint(kWindow, RECT{0, 0, 300, 200});
    // Puts the blue on the screen first, so that the two paints below are flushed apart from it.
    // There is no wait between those two, which lets them share one flush.
    pumpFor(200);
    canvas = backend.beginPaint(kWindow);
    canvas->fillRect(RECT{10, 10, 290, 20}, RGB(255, 0, 0));
    backend.endPaint(kWindow, RECT{10, 10, 290, 20});
    canvas = backend.beginPaint(kWindow);
    canvas->fillRect(RECT{20, 150, 60, 170}, RGB(0, 255, 0));
    backend.endPaint(kWindow, RECT{20, 150, 60, 170});
    pumpFor(300);
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(window()->winId()).toImage();
    ASSERT_FALSE(shot.isNull());
    const qreal dpr = shot.devicePixelRatio();
    EXPECT_EQ(shot.pixel(QPoint(150, 15) * dpr), 0xFFFF0000u);
    EXPECT_EQ(shot.pixel(QPoint(30, 160) * dpr), 0xFF00FF00u);
    EXPECT_EQ(shot.pixel(QPoint(150, 100) * dpr), 0xFF0000FFu);
    // Lies in the rows of the green band but right of its last column, 59, so it shows that the
    // band did not spread sideways.
    EXPECT_EQ(shot.pixel(QPoint(200, 160) * dpr), 0xFF0000FFu);
}

// A part narrower than half the window goes to the screen on its own, its
// pixels gathered from the image's rows: each lands where it was painted,
// two side by side in the same rows as well, and nothing around them moves.
TEST_F(QtSurfaceTest, NarrowPaintsLandWhereTheyWerePainted)
{
    fill(RECT{0, 0, 300, 200}, RGB(0, 0, 255));
    pumpFor(200);
    // The four parts are 20, 30, 20 and 20 wide, all well under half of 300. The first two share
    // rows 50 to 79 and meet at x = 270; the last two overlap only in rows 110 to 119.
    fill(RECT{250, 50, 270, 80}, RGB(255, 0, 0));
    fill(RECT{270, 50, 300, 80}, RGB(0, 255, 0));
    fill(RECT{20, 100, 40, 120}, RGB(255, 255, 0));
    fill(RECT{200, 110, 220, 130}, RGB(0, 255, 255));
    pumpFor(300);
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(window()->winId()).toImage();
    ASSERT_FALSE(shot.isNull());
    const qreal dpr = shot.devicePixelRatio();
    // The points sit just inside or outside the edges, where an offset of one shows. Right and
    // bottom are exclusive: red from 250 to 270 still covers (269, 79), while (270, 50) is already
    // green and (249, 60) still blue.
    const struct {
        QPoint point;
        QRgb color;
    } expected[] = {
        { { 251, 51 }, 0xFFFF0000u }, { { 269, 79 }, 0xFFFF0000u }, { { 270, 50 }, 0xFF00FF00u },
        { { 299, 79 }, 0xFF00FF00u }, { { 249, 60 }, 0xFF0000FFu }, { { 260, 49 }, 0xFF0000FFu },
        { { 260, 80 }, 0xFF0000FFu }, { { 20, 100 }, 0xFFFFFF00u }, { { 39, 119 }, 0xFFFFFF00u },
        { { 200, 110 }, 0xFF00FFFFu }, { { 219, 129 }, 0xFF00FFFFu }, { { 100, 115 }, 0xFF0000FFu },
        { { 41, 110 }, 0xFF0000FFu }, { { 210, 105 }, 0xFF0000FFu },
    };
    for (const auto& e : expected)
        EXPECT_EQ(shot.pixel(e.point * dpr), e.color) << "at " << e.point.x() << "," << e.point.y();
}

TEST_F(QtSurfaceTest, LayoutMeasuresWithTheFontItDrawsWith)
{
    const platform::FontMetrics layout = backend.uiFontMetrics();
    platform::Canvas* measuring = backend.measuringCanvas();
    ASSERT_TRUE(measuring);
    measuring->setFont(platform::FontRole::Ui);
    const int measured = measuring->textWidth("Version");
    EXPECT_EQ(measuring->metrics().averageCharWidth, layout.averageCharWidth);
    EXPECT_EQ(measuring->metrics().height, layout.height);
    platform::Canvas* canvas = backend.beginPaint(kWindow);
    ASSERT_TRUE(canvas);
    canvas->setFont(platform::FontRole::Ui);
    EXPECT_EQ(canvas->textWidth("Version"), measured);
    EXPECT_EQ(canvas->metrics().averageCharWidth, layout.averageCharWidth);
    EXPECT_EQ(canvas->metrics().ascent, layout.ascent);
    // Nothing was drawn, so the area is empty, but the paint begun above must still be ended.
    backend.endPaint(kWindow, RECT{0, 0, 0, 0});
}

TEST_F(QtSurfaceTest, LayerMovesDoNotComeBackAsInput)
{
    sink.events.clear();
    // Changes both the place and the size, from 300 by 200 to 350 by 240, so either kind of event
    // would show up if the move were reported.
    backend.moveSurface(kWindow, RECT{150, 160, 500, 400});
    pumpFor(500);
    EXPECT_FALSE(received(Kind::Resized));
    EXPECT_FALSE(received(Kind::Moved));
}

TEST_F(QtSurfaceTest, ResizeByTheUserArrives)
{
    // The request comes from another process, so to the backend it is a change the layer did not
    // make.
    run(QStringLiteral("xdotool"), {QStringLiteral("windowsize"), windowId(), QStringLiteral("360"), QStringLiteral("250")});
    const InputEvent* resized = waitFor(Kind::Resized);
    ASSERT_TRUE(resized);
    EXPECT_EQ(resized->width, 360);
    EXPECT_EQ(resized->height, 250);
}

TEST_F(QtSurfaceTest, CloseButtonAsksAndKeepsTheWindow)
{
    // The key below goes to whichever window has the focus, so the test waits until this one is
    // active. It also needs a window manager that closes windows on Alt+F4.
    run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), windowId()});
    run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("alt+F4")});
    ASSERT_TRUE(waitFor(Kind::CloseRequested));
    // The event is only a request: the window stays until the layer destroys or hides it.
    EXPECT_TRUE(window()->isVisible());
}

TEST_F(QtSurfaceTest, DisabledSurfaceIgnoresKeys)
{
    run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), windowId()});
    // Disabled only after it was activated, so the key does reach this window and is dropped for
    // the right reason. The second key, after enabling, shows that the focus was there.
    backend.setSurfaceEnabled(kWindow, false);
    run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("a")});
    pumpFor(300);
    EXPECT_FALSE(received(Kind::KeyDown));
    backend.setSurfaceEnabled(kWindow, true);
    run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("a")});
    // The key code is the capital letter whatever the shift state, while the text carries the
    // character typed, a small a.
    const InputEvent* key = waitFor(Kind::KeyDown, [](const InputEvent& e) { return e.vk == 'A'; });
    ASSERT_TRUE(key);
    EXPECT_TRUE(key->text == U"a");
}

TEST_F(QtSurfaceTest, InputEndsTheWaitAtOnce)
{
    run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), windowId()});
    pumpFor(200);
    sink.events.clear();
    QProcess typist;
    // Started in the background and not with run(), which would handle the key itself. The sleep
    // lets the wait below begin before the key is pressed.
    typist.start(QStringLiteral("xdotool"), {QStringLiteral("sleep"), QStringLiteral("0.3"), QStringLiteral("key"), QStringLiteral("7")});
    QElapsedTimer clock;
    clock.start();
    // No time limit, so only input ends this wait. The key is due after about 300 ms and must
    // already be in the sink when the call returns.
    backend.waitForInput(-1);
    EXPECT_LT(clock.elapsed(), 3000);
    ASSERT_FALSE(sink.events.empty());
    EXPECT_EQ(sink.events.front().kind, Kind::KeyDown);
    EXPECT_EQ(sink.events.front().vk, static_cast<unsigned>('7'));
    // Lets the tool end by itself; the destructor would kill it if it were still running.
    typist.waitForFinished(3000);
}

TEST_F(QtSurfaceTest, KeepOnTopIsTheAboveState)
{
    backend.setSurfaceTopmost(kWindow, true);
    pumpFor(300);
    // Asks the X server for the property, so the check covers what other programs see and not the
    // backend's own record.
    EXPECT_TRUE(run(QStringLiteral("xprop"), {QStringLiteral("-id"), windowId(), QStringLiteral("_NET_WM_STATE")})
                    .contains(QStringLiteral("_NET_WM_STATE_ABOVE")));
    backend.setSurfaceTopmost(kWindow, false);
    pumpFor(300);
    EXPECT_FALSE(run(QStringLiteral("xprop"), {QStringLiteral("-id"), windowId(), QStringLiteral("_NET_WM_STATE")})
                     .contains(QStringLiteral("_NET_WM_STATE_ABOVE")));
}

TEST_F(QtSurfaceTest, SizeHintsGoToTheWindowManager)
{
    platform::SizeHints hints;
    hints.minWidth = 300;
    hints.maxWidth = 300;
    hints.minHeight = 100;
    // Heights run in steps from the base: 46 + 3 * 18 = 100, so the minimum height is itself a
    // whole step. Equal minimum and maximum widths fix the width.
    hints.heightStep = 18;
    hints.baseHeight = 46;
    backend.setSurfaceSizeHints(kWindow, hints);
    pumpFor(200);
    const QString normal = run(QStringLiteral("xprop"), {QStringLiteral("-id"), windowId(), QStringLiteral("WM_NORMAL_HINTS")});
    EXPECT_TRUE(normal.contains(QStringLiteral("minimum size: 300 by 100"))) << normal.toStdString();
    EXPECT_TRUE(normal.contains(QStringLiteral("resize increment: 1 by 18"))) << normal.toStdString();
    // The hints set no base width or width step; the window manager is expected to get the minimum
    // width, 300, and a step of 1.
    EXPECT_TRUE(normal.contains(QStringLiteral("base size: 300 by 46"))) << normal.toStdString();
}

TEST_F(QtSurfaceTest, IconAndTitleReachTheWindowManager)
{
    std::vector<std::uint32_t> small(16 * 16, 0xFF2060A0u);
    std::vector<std::uint32_t> large(32 * 32, 0x80FF0000u);
    // (xprop shows no image of 256 pixels or more, so the one left out is smaller.)
    std::vector<std::uint32_t> huge(160 * 160, 0xFF00FF00u);
    backend.setSurfaceIcon(kWindow, {{16, small.data()}, {32, large.data()}, {160, huge.data()}});
    // Still begins with the fixture's title, so windowId() below finds the window.
    backend.setSurfaceTitle(kWindow, "Surface Test \u00e9");
    pumpFor(200);
    const QString icon = run(QStringLiteral("xprop"), {QStringLiteral("-id"), windowId(), QStringLiteral("_NET_WM_ICON")});
    EXPECT_TRUE(icon.contains(QStringLiteral("Icon (16 x 16)"))) << icon.left(200).toStdString();
    EXPECT_TRUE(icon.contains(QStringLiteral("Icon (32 x 32)")));
    EXPECT_FALSE(icon.contains(QStringLiteral("Icon (160 x 160)"))) << "the theme's icons serve the large sizes";
    EXPECT_EQ(run(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), windowId()}).trimmed(),
              QStringLiteral("Surface Test \u00e9"));
}

TEST_F(QtSurfaceTest, AnIconWithOnlyLargeImagesKeepsItsSmallest)
{
    std::vector<std::uint32_t> large(160 * 160, 0xFF2060A0u);
    std::vector<std::uint32_t> larger(192 * 192, 0xFF00FF00u);
    // The larger one is given first, so taking the first image would fail. Both are of sizes left
    // out when a small image is present, yet one must stay or the window would have no icon.
    backend.setSurfaceIcon(kWindow, {{192, larger.data()}, {160, large.data()}});
    pumpFor(200);
    const QString icon = run(QStringLiteral("xprop"), {QStringLiteral("-id"), windowId(), QStringLiteral("_NET_WM_ICON")});
    EXPECT_TRUE(icon.contains(QStringLiteral("Icon (160 x 160)"))) << icon.left(200).toStdString();
    EXPECT_FALSE(icon.contains(QStringLiteral("Icon (192 x 192)")));
}

TEST_F(QtSurfaceTest, MinimiseByTheUserArrives)
{
    run(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), QStringLiteral("--sync"), windowId()});
    ASSERT_TRUE(waitFor(Kind::Minimized));
}

TEST_F(QtSurfaceTest, ShowingAMinimisedWindowKeepsItMinimised)
{
    backend.setSurfaceMinimized(kWindow, true);
    pumpFor(300);
    backend.showSurface(kWindow, true, false);
    pumpFor(300);
    // Nothing cleared the sink since SetUp, so this and the later check cover the whole life of
    // the surface.
    EXPECT_FALSE(received(Kind::Restored));
    EXPECT_TRUE(run(QStringLiteral("xprop"), {QStringLiteral("-id"), windowId(), QStringLiteral("WM_STATE")})
                    .contains(QStringLiteral("Iconic")));
    backend.setSurfaceMinimized(kWindow, false);
    pumpFor(300);
    EXPECT_FALSE(received(Kind::Restored)) << "the layer's own restore came back as input";
    EXPECT_TRUE(run(QStringLiteral("xprop"), {QStringLiteral("-id"), windowId(), QStringLiteral("WM_STATE")})
                    .contains(QStringLiteral("Normal")));
}

// A program started minimised: the layer tells the backend of the icon
// before the window's first show. Nothing appears then, and the window
// manager learns of the icon before the map, so it never shows a normal
// window first (which came back as the user's restore).
TEST(QtBackend, AWindowMinimisedBeforeItsFirstShowAppearsAsAnIcon)
{
    // A test without the fixture, because SetUp there shows its surface at once and here the time
    // before the first show matters.
    constexpr HWND kIcon = 0x322;
    platform::Backend& backend = desktopBackend();
    RecordingSink sink;
    backend.setInputSink(&sink);
    platform::SurfaceInfo info;
    info.title = "Icon Test";
    info.rect = RECT{100, 120, 400, 320};
    info.minimizable = true;
    backend.createSurface(kIcon, info);
    backend.setSurfaceMinimized(kIcon, true);
    backend.waitForInput(200);
    QWindow* window = nullptr;
    for (QWindow* w : QGuiApplication::allWindows())
        if (w->title() == QStringLiteral("Icon Test"))
            window = w;
    ASSERT_NE(window, nullptr);
    // winId() makes the native window if there is none yet, so xprop has something to ask about
    // before the show.
    const QString id = QString::number(window->winId());
    EXPECT_FALSE(window->isVisible()) << "minimised before its show, it was shown";
    // WM_HINTS holds the state the program wishes for at the map; WM_STATE, read further down, is
    // what the window manager then made of it.
    EXPECT_TRUE(run(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("WM_HINTS")})
                    .contains(QStringLiteral("Iconic")));

    backend.showSurface(kIcon, true, false);
    QElapsedTimer clock;
    clock.start();
    QString state;
    // The window manager answers in its own time, so the state is asked for again until it is
    // Iconic or five seconds are over.
    while (clock.elapsed() < 5000 && !state.contains(QStringLiteral("Iconic"))) {
        backend.waitForInput(50);
        state = run(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("WM_STATE")});
    }
    EXPECT_TRUE(state.contains(QStringLiteral("Iconic"))) << state.toStdString();
    for (const InputEvent& e : sink.events)
        EXPECT_NE(e.kind, Kind::Restored) << "the window manager showed a normal window first";
    backend.destroySurface(kIcon);
    // The sink is a local variable, so the backend must let go of it before the test returns.
    backend.setInputSink(nullptr);
}

TEST(QtBackend, WaitingEndsAtTheTimeout)
{
    platform::Backend& backend = desktopBackend();
    QElapsedTimer clock;
    clock.start();
    backend.waitForInput(200);
    // The lower bound leaves 10 ms for timer rounding, the upper one much more for a busy machine.
    EXPECT_GE(clock.elapsed(), 190);
    EXPECT_LT(clock.elapsed(), 2000);
    const std::uint32_t before = backend.tickCount();
    backend.waitForInput(50);
    // Unsigned subtraction stays right when a 32-bit count wraps: from 0xFFFFFFF0 to 0x20 is 0x30,
    // or 48.
    EXPECT_GE(backend.tickCount() - before, 45u);
}

TEST(QtBackend, ProgramsStartWithTheirArgumentsAsGiven)
{
    QTemporaryDir folder;
    // A shell would split this name at the blanks and the semicolon. The file appears under its
    // full name only if the argument arrives in one piece.
    const QString marker = QDir(folder.path()).filePath(QStringLiteral("it ran; rm -rf x"));
    platform::Backend& backend = desktopBackend();
    ASSERT_TRUE(backend.launchProgram({"/usr/bin/touch", marker.toStdString()}, SW_SHOWNORMAL));
    QElapsedTimer clock;
    clock.start();
    // The launch may return before the program has done its work, so the file is waited for.
    while (!QFileInfo::exists(marker) && clock.elapsed() < 5000)
        backend.waitForInput(20);
    EXPECT_TRUE(QFileInfo::exists(marker));
    // A program that cannot be started and an empty argument list are both reported as false.
    EXPECT_FALSE(backend.launchProgram({"/nonexistent/program"}, SW_SHOWNORMAL));
    EXPECT_FALSE(backend.launchProgram({}, SW_SHOWNORMAL));
}

TEST(QtBackend, OwnClipboardIsNotFetchedBack)
{
    platform::Backend& backend = desktopBackend();
    backend.publishClipboard({{"text/plain;charset=utf-8", "12.50"}, {"text/plain", "12.50"}, {"text/rtf", "{\\rtf1 12.50}"}});
    EXPECT_TRUE(backend.clipboardHasText());
    // The callback must not run at all: the owner already has the data, and the false result tells
    // the layer to use its own.
    EXPECT_FALSE(backend.fetchClipboard({"text/plain"}, [](const std::string&, std::string_view) { FAIL(); }));
    // Other programs see every format.
    EXPECT_EQ(run(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-o")}),
              QStringLiteral("12.50"));
    EXPECT_EQ(run(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-o"),
                                           QStringLiteral("-t"), QStringLiteral("text/rtf")}),
              QStringLiteral("{\\rtf1 12.50}"));
}

TEST(QtBackend, ClipboardOfAnotherProgramIsFetched)
{
    platform::Backend& backend = desktopBackend();
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-i")});
    xclip.write("3.25\n7");
    // The end of input tells xclip that the text is complete. It then leaves a copy of itself in
    // the background to serve the clipboard, so the process started here finishes.
    xclip.closeWriteChannel();
    xclip.waitForFinished(5000);
    QElapsedTimer clock;
    clock.start();
    std::optional<platform::ClipboardItem> item;
    auto read = [&item](const std::string& mimeType, std::string_view bytes) {
        // Copies the bytes, since the view need not outlive the callback.
        item = platform::ClipboardItem { mimeType, std::string(bytes) };
    };
    // Until the backend has heard of the new owner a fetch may fail, so it is tried again for up
    // to three seconds.
    while (clock.elapsed() < 3000 && !backend.fetchClipboard({"text/plain;charset=utf-8", "text/plain"}, read))
        backend.waitForInput(50);
    ASSERT_TRUE(item.has_value());
    // Tests for a beginning, so the type is accepted with or without its charset.
    EXPECT_EQ(item->mimeType.rfind("text/plain", 0), 0u);
    EXPECT_EQ(item->bytes, "3.25\n7");
    EXPECT_TRUE(backend.clipboardHasText());
}

// The Edit menu's Paste items follow what the clipboard's owner offers;
// each owner replaces the one before, so every row is a change to notice.
TEST(QtBackend, ClipboardTextFollowsTheOwnersFormats)
{
    struct Case {
        const char* target;
        bool text;
    };
    // UTF8_STRING and STRING are X's own names for text. HTML alone does not count as text, but a
    // list of URIs does.
    const Case cases[] = {
        {"image/png", false},   {"UTF8_STRING", true},   {"text/html", false}, {"STRING", true},
        {"application/x-nubrik", false}, {"text/uri-list", true}, {"text/plain;charset=utf-8", true},
    };
    platform::Backend& backend = desktopBackend();
    for (const Case& c : cases) {
        QProcess xclip;
        xclip.start(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-t"),
                                              QString::fromLatin1(c.target), QStringLiteral("-i")});
        xclip.write("42");
        xclip.closeWriteChannel();
        xclip.waitForFinished(5000);
        QElapsedTimer clock;
        clock.start();
        // News of the new owner comes in as events, so the answer is asked for again until it fits
        // or five seconds pass; the check after it then names the format that failed.
        while (clock.elapsed() < 5000 && backend.clipboardHasText() != c.text)
            backend.waitForInput(50);
        EXPECT_EQ(backend.clipboardHasText(), c.text) << c.target;
    }
}

}  // namespace
