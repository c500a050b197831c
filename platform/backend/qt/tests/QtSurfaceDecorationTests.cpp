// What the window manager makes of the surfaces: the buttons it offers
// follow the layer's style, and an owned window stays above its owner
// without taking the keyboard from it.
#include "DesktopBackend.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// Drops every event, for tests that look only at what the window manager does.
class NullSink final : public platform::InputSink {
public:
    void deliver(const platform::InputEvent&) override {}
};

// Keeps events flowing for at least the given time. The clock is read only between waits, so the
// last wait can run past the end.
void pumpFor(int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds)
        desktopBackend().waitForInput(50);
}

// Waits up to ten seconds and returns standard output only. A program that is missing or fails to
// start gives an empty string, the same as one that printed nothing. No Qt events are handled
// during the wait, so callers that need the window to react must pump afterwards.
QString run(const QString& program, const QStringList& args)
{
    QProcess process;
    process.start(program, args);
    process.waitForFinished(10000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Returns the first window with exactly this title, or null. Surfaces alive at the same time
// therefore need different titles.
QWindow* windowTitled(const QString& title)
{
    for (QWindow* w : QGuiApplication::allWindows())
        if (w->title() == title)
            return w;
    return nullptr;
}

// Gives the property as xprop prints it, name and type included, so callers search or split the
// text.
QString property(QWindow* window, const char* name)
{
    return run(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window->winId()), QString::fromLatin1(name)});
}

// The window manager sets the allowed actions once it manages the window.
QString waitForAllowedActions(QWindow* window)
{
    // The close action serves as the sign that the list has been set. On timeout the last answer
    // is returned as it is, so callers that rely on the list must check for the close action
    // themselves.
    QElapsedTimer clock;
    clock.start();
    QString actions;
    while (clock.elapsed() < 10000) {
        actions = property(window, "_NET_WM_ALLOWED_ACTIONS");
        if (actions.contains(QStringLiteral("_NET_WM_ACTION_CLOSE")))
            break;
        pumpFor(100);
    }
    return actions;
}

// The Motif hints are how a program tells any window manager which
// functions and buttons a window has: flags, functions, decorations.
struct MotifHints {
    // Both words stay zero when the property is missing or too short, which reads as no function
    // and no button.
    unsigned functions = 0;
    unsigned decorations = 0;
};
// The same button has a different bit in each word: minimise is 8 among the functions but 32 among
// the decorations. Each mask must be used with its own word.
constexpr unsigned kMotifMinimize = 1u << 3;   // function
constexpr unsigned kMotifMaximize = 1u << 4;   // function
constexpr unsigned kMotifMinimizeButton = 1u << 5;
constexpr unsigned kMotifMaximizeButton = 1u << 6;

MotifHints motifHints(QWindow* window)
{
    // For a line ending in "= 0x3, 0x2c, 0x3a, 0x0, 0x0", values[1] is 0x2c and values[2] is 0x3a.
    // Bit 3 of the first and bit 5 of the second are set, so minimising is offered with its
    // button; bits 4 and 6 are clear, so maximising is not.
    const QStringList values = property(window, "_MOTIF_WM_HINTS").section(QLatin1Char('='), 1).split(QLatin1Char(','));
    MotifHints hints;
    if (values.size() >= 3) {
        hints.functions = values[1].trimmed().toUInt(nullptr, 16);
        hints.decorations = values[2].trimmed().toUInt(nullptr, 16);
    }
    return hints;
}

// Sets the sink before a test makes its surfaces, and takes down whatever show or the test
// recorded in created, even when an assertion ended the test early.
class SurfaceDecorationTest : public testing::Test {
protected:
    void SetUp() override { desktopBackend().setInputSink(&sink); }
    void TearDown() override
    {
        // The surfaces go while the sink is still set, and the sink is unset before the fixture
        // that owns it is destroyed.
        for (HWND window : created)
            desktopBackend().destroySurface(window);
        desktopBackend().setInputSink(nullptr);
        // Lets the removal be handled before the next test, as the button cases all use the same
        // handle.
        pumpFor(100);
    }
    QWindow* show(HWND window, const platform::SurfaceInfo& info, bool activate)
    {
        desktopBackend().createSurface(window, info);
        // Recorded before it is shown, so a test that stops right after this call still has its
        // surface destroyed.
        created.push_back(window);
        desktopBackend().showSurface(window, true, activate);
        return windowTitled(QString::fromStdString(info.title));
    }

    NullSink sink;
    std::vector<HWND> created;
};

// What the layer asks for is kept apart from what the window manager should be told, because a
// dialog's requests are expected to be ignored.
struct ButtonCase {
    const char* name;
    platform::SurfaceKind kind;
    bool minimizable;
    bool maximizable;
    bool expectMinimize;
    bool expectMaximize;
};

class SurfaceButtonsTest : public SurfaceDecorationTest, public testing::WithParamInterface<ButtonCase> {};

TEST_P(SurfaceButtonsTest, WindowManagerOffersOnlyTheStylesButtons)
{
    const ButtonCase& c = GetParam();
    platform::SurfaceInfo info;
    info.kind = c.kind;
    // The case's name makes the title unique, and show finds the window by that title.
    info.title = std::string("Buttons ") + c.name;
    info.rect = RECT{200, 200, 420, 340};
    info.resizable = true;  // a resizable frame alone must not bring a maximise button
    info.minimizable = c.minimizable;
    info.maximizable = c.maximizable;
    QWindow* window = show(0x3A0, info, true);
    ASSERT_TRUE(window);
    const QString actions = waitForAllowedActions(window);
    ASSERT_TRUE(actions.contains(QStringLiteral("_NET_WM_ACTION_CLOSE"))) << actions.toStdString();
    const MotifHints hints = motifHints(window);
    // Functions and decorations are checked separately: a button without its function, or the
    // reverse, is a failure.
    EXPECT_EQ((hints.functions & kMotifMinimize) != 0, c.expectMinimize);
    EXPECT_EQ((hints.decorations & kMotifMinimizeButton) != 0, c.expectMinimize);
    EXPECT_EQ((hints.functions & kMotifMaximize) != 0, c.expectMaximize);
    EXPECT_EQ((hints.decorations & kMotifMaximizeButton) != 0, c.expectMaximize);
}

INSTANTIATE_TEST_SUITE_P(
    Styles, SurfaceButtonsTest,
    testing::Values(ButtonCase{"CalculatorMain", platform::SurfaceKind::Main, true, false, true, false},
                    ButtonCase{"FullMain", platform::SurfaceKind::Main, true, true, true, true},
                    ButtonCase{"PlainMain", platform::SurfaceKind::Main, false, false, false, false},
                    // A dialog never gets them, whatever it asks for.
                    ButtonCase{"Dialog", platform::SurfaceKind::Dialog, true, true, false, false}),
    [](const testing::TestParamInfo<ButtonCase>& info) { return std::string(info.param.name); });

// A dialog's size is its template's: the window manager offers neither to
// resize nor to maximise it.
TEST_F(SurfaceDecorationTest, DialogsCannotBeResizedOrMaximized)
{
    platform::SurfaceInfo info;
    info.kind = platform::SurfaceKind::Dialog;
    info.title = "Fixed Dialog";
    info.rect = RECT{220, 220, 400, 330};
    QWindow* window = show(0x3A4, info, true);
    ASSERT_TRUE(window);
    const QString actions = waitForAllowedActions(window);
    // Without this the two checks below would pass on an empty answer, since they only look for
    // what is absent.
    ASSERT_TRUE(actions.contains(QStringLiteral("_NET_WM_ACTION_CLOSE"))) << actions.toStdString();
    EXPECT_FALSE(actions.contains(QStringLiteral("_NET_WM_ACTION_MAXIMIZE"))) << actions.toStdString();
    EXPECT_FALSE(actions.contains(QStringLiteral("_NET_WM_ACTION_RESIZE"))) << actions.toStdString();
    const QString type = property(window, "_NET_WM_WINDOW_TYPE");
    EXPECT_TRUE(type.contains(QStringLiteral("_NET_WM_WINDOW_TYPE_DIALOG"))) << type.toStdString();
}

// Keeps a copy of every event in the order delivered, so a test can look back over what the layer
// was told.
class RecordingSink final : public platform::InputSink {
public:
    void deliver(const platform::InputEvent& event) override { events.push_back(event); }
    std::vector<platform::InputEvent> events;
};

// A window manager may offer to maximise a window whose height can be
// dragged even when it has no maximise box; the window keeps its size.
TEST_F(SurfaceDecorationTest, AWindowWithoutAMaximizeBoxStaysItsSize)
{
    RecordingSink recording;
    desktopBackend().setInputSink(&recording);
    platform::SurfaceInfo info;
    info.title = "No Maximize";
    info.rect = RECT{240, 100, 480, 400};
    info.resizable = true;
    info.minimizable = true;
    QWindow* window = show(0x3A5, info, true);
    ASSERT_TRUE(window);
    waitForAllowedActions(window);
    // The size is read only after the window manager has had time to place the window, and the
    // events of that phase are cleared, so that what follows comes from the double click.
    pumpFor(300);
    const QSize before = window->size();
    recording.events.clear();
    // A double click on the caption is openbox's way to maximise.
    const QRect area = window->geometry();
    // geometry() leaves out the frame, so the caption lies above area.top(). With a top margin of
    // 24 and a top of 100 the click lands at 100 - 12 = 88; the minimum of 4 keeps it above the
    // client area when the margin is reported as 0.
    const int captionY = area.top() - std::max(4, window->frameMargins().top() / 2);
    run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(area.center().x()),
                                    QString::number(captionY), QStringLiteral("click"), QStringLiteral("--repeat"),
                                    QStringLiteral("2"), QStringLiteral("--delay"), QStringLiteral("80"),
                                    QStringLiteral("1")});
    // Long enough for a maximise to be granted and undone again, as the checks are about the state
    // the window ends in.
    pumpFor(1500);
    EXPECT_FALSE(property(window, "_NET_WM_STATE").contains(QStringLiteral("MAXIMIZED")));
    EXPECT_FALSE(window->windowStates().testFlag(Qt::WindowMaximized));
    EXPECT_EQ(window->size(), before);
    // The final size alone would miss a brief maximise, so every resize told to the layer is
    // checked for its height.
    for (const platform::InputEvent& event : recording.events) {
        if (event.kind == platform::InputEvent::Kind::Resized) {
            EXPECT_EQ(event.height, before.height()) << "the layer heard of a maximised height";
        }
    }
    // The recording sink is a local and is gone before TearDown destroys the surface, so the
    // fixture's sink must be back by then.
    desktopBackend().setInputSink(&sink);
}

// _NET_CLIENT_LIST_STACKING lists the managed windows bottom to top.
int stackingPosition(QWindow* window)
{
    const QString list = run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    // Written as xprop prints ids, in lower-case hex after 0x, because the match is made on text.
    const QString id = QStringLiteral("0x%1").arg(window->winId(), 0, 16);
    const QStringList ids = list.section(QLatin1Char('#'), 1).split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (int i = 0; i < ids.size(); ++i)
        if (ids[i].trimmed() == id)
            return i;
    // Not listed, for instance because the window is not managed yet; -1 sorts below every real
    // position.
    return -1;
}

// Returns the id as text in the same 0x form, to be compared with an id built the same way.
QString activeWindow()
{
    const QString active = run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_ACTIVE_WINDOW")});
    return active.section(QLatin1Char('#'), 1).section(QLatin1Char(','), 0, 0).trimmed();
}

TEST_F(SurfaceDecorationTest, BoxShownBeforeItsOwnerStaysAboveItAndLeavesItTheKeyboard)
{
    constexpr HWND kOwner = 0x3B0;
    constexpr HWND kBox = 0x3B1;
    platform::SurfaceInfo main;
    main.title = "Stacking Owner";
    main.rect = RECT{100, 100, 500, 400};
    main.minimizable = true;
    // The owner is created but not shown, so that the box can name it while it is still hidden.
    desktopBackend().createSurface(kOwner, main);
    created.push_back(kOwner);
    platform::SurfaceInfo box;
    box.kind = platform::SurfaceKind::Dialog;
    box.title = "Stacking Box";
    box.rect = RECT{200, 150, 380, 260};
    box.owner = kOwner;
    // The start-up order: the box first, without the keyboard, then the owner.
    QWindow* boxWindow = show(kBox, box, false);
    desktopBackend().showSurface(kOwner, true, true);
    QWindow* ownerWindow = windowTitled(QStringLiteral("Stacking Owner"));
    ASSERT_TRUE(boxWindow && ownerWindow);
    ASSERT_EQ(boxWindow->transientParent(), ownerWindow);
    const QString ownerId = QStringLiteral("0x%1").arg(ownerWindow->winId(), 0, 16);
    QElapsedTimer clock;
    clock.start();
    // Waits until the owner is both active and listed. A timeout simply goes on to the checks,
    // which then report what is wrong.
    while (clock.elapsed() < 10000 && (activeWindow() != ownerId || stackingPosition(ownerWindow) < 0))
        pumpFor(100);
    pumpFor(300);
    EXPECT_EQ(activeWindow(), ownerId);
    // A higher position is nearer the top. A box missing from the list gives -1 and fails here
    // too.
    EXPECT_GT(stackingPosition(boxWindow), stackingPosition(ownerWindow));
    // Asks the X server itself, since the transient parent checked above is only Qt's own record.
    const QString transient = run(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(boxWindow->winId()),
                                                            QStringLiteral("WM_TRANSIENT_FOR")});
    EXPECT_TRUE(transient.contains(ownerId)) << transient.toStdString();

    // Raising the owner again brings the box along.
    desktopBackend().activateSurface(kOwner);
    pumpFor(500);
    EXPECT_GT(stackingPosition(boxWindow), stackingPosition(ownerWindow));
    EXPECT_EQ(activeWindow(), ownerId);
}

}  // namespace
