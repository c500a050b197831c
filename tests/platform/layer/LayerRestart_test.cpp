// Shutting the layer down and starting it again in one process: nothing of
// the first run may leak into the second, and the second works as the first.
#include "layer/Layer.h"
#include "platform/Api.h"
#include "support/LayerTest.h"

#include <cstring>
#include <vector>

namespace {

LRESULT CALLBACK plainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// RegisterClass returns 0 for a name that is already taken, so a nonzero result in the second run
// also proves that the first run's class is gone.
ATOM registerPlainClass()
{
    WNDCLASS wc {};
    wc.lpfnWndProc = plainProc;
    wc.lpszClassName = "RestartWindow";
    return RegisterClass(&wc);
}

HWND createPlainWindow()
{
    return CreateWindow("RestartWindow", "First run", WS_OVERLAPPEDWINDOW, 10, 10, 200, 100, 0, 0, 0, nullptr);
}

// What the first run leaves behind, to look for in the second.
struct FirstRun {
    // After a restart these are mere numbers. They may be passed to calls that check a handle, but
    // they no longer stand for anything the test owns.
    HWND window = 0;
    HWND child = 0;
    ATOM atom = 0;
    HMENU menu = 0;
    HGLOBAL memory = 0;
    HBRUSH brush = 0;
    HACCEL accelerators = 0;
};

// Puts something into many of the layer's stores: windows, focus, a timer, atoms, menus, memory,
// brushes, resources and the clipboard. It must run on a fresh layer, since registering the class
// is expected to succeed. Nothing is released here on purpose: clearing it up is the shutdown's
// work under test.
FirstRun fillTheLayer()
{
    FirstRun run;
    EXPECT_NE(registerPlainClass(), 0);
    run.window = createPlainWindow();
    run.child = CreateWindow("Edit", "text", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, run.window, 0, 0, nullptr);
    ShowWindow(run.window, SW_SHOWNORMAL);
    SetFocus(run.child);
    SetTimer(run.window, 7, 100, nullptr);
    run.atom = GlobalAddAtom("RestartAtom");
    run.menu = CreateMenu();
    AppendMenu(run.menu, MF_STRING, 1, "&Item");
    SetMenu(run.window, run.menu);
    run.memory = GlobalAlloc(GMEM_MOVEABLE, 64);
    run.brush = CreateSolidBrush(RGB(1, 2, 3));
    AddAcceleratorResource("RESTART_KEYS", { AcceleratorEntry { FVIRTKEY, VK_F1 + 4, 100 } });
    run.accelerators = LoadAccelerators(0, "RESTART_KEYS");
    AddDialogResource("RESTART_BOX", DialogTemplate {});
    const char text[] = "first run";
    // Once SetClipboardData has taken the block it belongs to the clipboard, so it is neither
    // freed here nor kept in the result. The clipboard must be open and emptied before data is
    // set.
    HGLOBAL clip = GlobalAlloc(GMEM_MOVEABLE, sizeof text);
    std::memcpy(GlobalLock(clip), text, sizeof text);
    GlobalUnlock(clip);
    OpenClipboard(run.window);
    EmptyClipboard();
    SetClipboardData(CF_TEXT, clip);
    CloseClipboard();
    return run;
}

class LayerRestartTest : public LayerTest {
protected:
    // Shuts down first and then installs the headless backend anew, as a second start would. The
    // message box handler is set again after that; a box nobody expected fails the test and is
    // answered with Cancel.
    void restart()
    {
        platform::shutdownLayer();
        headless::install();
        headless::setUnexpectedMessageBoxHandler([](const headless::MessageBoxCall& box) {
            ADD_FAILURE() << "unexpected message box: \"" << box.text << "\"";
            return IDCANCEL;
        });
    }
};

TEST_F(LayerRestartTest, NothingOfTheFirstRunSurvives)
{
    const FirstRun first = fillTheLayer();
    ASSERT_TRUE(IsWindow(first.window));
    ASSERT_NE(first.atom, 0);
    ASSERT_NE(first.accelerators, 0);

    restart();

    // Nothing may be created between the restart and these checks. Handles start over in the
    // second run, so a new window could get the old one's number and make IsWindow true.
    EXPECT_FALSE(IsWindow(first.window));
    EXPECT_FALSE(IsWindow(first.child));
    EXPECT_EQ(FindWindow("RestartWindow", nullptr), HWND(0));
    EXPECT_EQ(GetFocus(), HWND(0));
    EXPECT_EQ(GetActiveWindow(), HWND(0));
    EXPECT_EQ(GlobalFindAtom("RestartAtom"), 0);
    // For handles that are no longer known, the menu count is -1, the memory size 0 and
    // DeleteObject false.
    EXPECT_EQ(GetMenuItemCount(first.menu), -1);
    EXPECT_EQ(GlobalSize(first.memory), 0u);
    EXPECT_FALSE(DeleteObject(first.brush));
    EXPECT_EQ(LoadAccelerators(0, "RESTART_KEYS"), HACCEL(0));
    EXPECT_EQ(FindDialogResource("RESTART_BOX"), nullptr);
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
}

TEST_F(LayerRestartTest, TheSecondRunStartsFreshAndWorks)
{
    const FirstRun first = fillTheLayer();
    restart();

    // The class is gone with the first run, so it registers again, and the
    // handles start where the first run's did.
    EXPECT_NE(registerPlainClass(), 0);
    const HWND window = createPlainWindow();
    // The comparison holds because the first of a kind is set against the first of the same kind:
    // window, atom and menu were each the first made by the test in the first run too.
    EXPECT_EQ(window, first.window);
    EXPECT_EQ(GlobalAddAtom("RestartAtom"), first.atom);
    EXPECT_EQ(CreateMenu(), first.menu);

    // Timers, messages and painting run as in any first run.
    ShowWindow(window, SW_SHOWNORMAL);
    EXPECT_NE(SetTimer(window, 7, 100, nullptr), 0u);
    // 150 is past one period of 100 but short of the second. The peek is limited to WM_TIMER, so
    // messages from showing the window do not get in its way.
    headless::advanceClock(150);
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, window, WM_TIMER, WM_TIMER, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 7u);
    EXPECT_FALSE(headless::paintWindow(window).pixels.empty());
}

TEST_F(LayerRestartTest, ATimerOfTheFirstRunNeverFiresInTheSecond)
{
    const FirstRun first = fillTheLayer();
    restart();
    // Ten periods of the first run's timer go by. The peek has no filter, so a leftover message of
    // another kind fails the test as well.
    headless::advanceClock(1000);
    MSG msg;
    EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) << "message " << msg.message << " of the first run";
    (void)first;
}

}  // namespace
