/*
 * Drives the window layer on a headless backend and checks who holds the focus, the activation and
 * the capture, and what minimising does to owned windows. The fixture makes two visible top-level
 * windows and a child, then empties the message log, so that a test finds what its own steps
 * caused. Simulated user input goes through the headless helpers and takes effect once
 * pumpMessages() has run. Results are read from the layer's own state, such as GetFocus(), or from
 * the logged messages. The log is one shared instance, so a test with several phases clears it
 * between them.
 */
#include "MessageLog.h"
#include "headless/HeadlessBackend.h"
#include "layer/Layer.h"
#include "support/LayerTest.h"

namespace {

class FocusActivationTest : public LayerTest {
protected:
    void SetUp() override
    {
        // The base is set up first and the class registered before any window is created from it.
        // The second window comes last, which leaves it active and focused; several tests start
        // from that.
        LayerTest::SetUp();
        MessageLog::registerClass();
        first = createTopLevel(0, 0, 200, 200, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        edit = createChild(first, 1, 10, 10, 50, 20);
        second = createTopLevel(300, 0, 200, 200, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        // Whatever creation left in the queue must be taken before the clear, or it would turn up
        // later among a test's own messages.
        headless::pumpMessages();
        log().clear();
    }
    MessageLog& log() { return MessageLog::instance(); }
    // Gives the earliest matching entry, or null when there is none. The pointer refers to the
    // log's own entry, so it has to be looked up again after a clear().
    const LoggedMessage* find(HWND hwnd, UINT message) const
    {
        for (const LoggedMessage& m : MessageLog::instance().messages()) {
            if (m.hwnd == hwnd && m.message == message)
                return &m;
        }
        return nullptr;
    }
    HWND first = 0;
    HWND edit = 0;
    HWND second = 0;
};

TEST_F(FocusActivationTest, SetFocusTellsBothWindowsAboutEachOther)
{
    ASSERT_EQ(GetFocus(), second);
    // Activating the parent first keeps activation out of the picture: the SetFocus() below then
    // moves the focus within one top-level window.
    SetActiveWindow(first);
    log().clear();
    HWND before = GetFocus();
    EXPECT_EQ(SetFocus(edit), before);
    const LoggedMessage* kill = find(before, WM_KILLFOCUS);
    const LoggedMessage* set = find(edit, WM_SETFOCUS);
    ASSERT_TRUE(kill && set);
    // Each message names the other window in wParam: the loser learns who gains the focus, the
    // gainer who had it.
    EXPECT_EQ(kill->wParam, edit);
    EXPECT_EQ(set->wParam, before);
    // Both pointers lead into the same log, so the lower address is the earlier message: the focus
    // is lost before it is gained.
    EXPECT_LT(kill, set);
    EXPECT_EQ(GetFocus(), edit);
}

TEST_F(FocusActivationTest, ActivationUsesTheOldPacking)
{
    SetActiveWindow(first);
    const LoggedMessage* lost = find(second, WM_ACTIVATE);
    const LoggedMessage* gained = find(first, WM_ACTIVATE);
    ASSERT_TRUE(lost && gained);
    // In this packing wParam holds the activation state alone. The low word of lParam is the other
    // window and the high word the minimised flag, zero here. A handle must therefore fit in 16
    // bits.
    EXPECT_EQ(lost->wParam, WA_INACTIVE);
    EXPECT_EQ(LOWORD(lost->lParam), first);
    EXPECT_EQ(gained->wParam, WA_ACTIVE);
    EXPECT_EQ(LOWORD(gained->lParam), second);
    EXPECT_EQ(HIWORD(gained->lParam), 0);
    EXPECT_TRUE(log().received(first, WM_NCACTIVATE));
    EXPECT_EQ(GetActiveWindow(), first);
    // The default processing gives the activated window the keyboard.
    EXPECT_EQ(GetFocus(), first);
}

TEST_F(FocusActivationTest, FocusInAnotherTopLevelActivatesIt)
{
    // The second window is still active here, so focusing a child of the first has to switch the
    // activation as well.
    SetFocus(edit);
    EXPECT_EQ(GetActiveWindow(), first);
    EXPECT_EQ(GetFocus(), edit);
}

TEST_F(FocusActivationTest, ClickActivatesItsTopLevelAndFocusesTheWindowClicked)
{
    // The point is in the child's own client coordinates and must arrive unchanged in the message,
    // 3 in the low word and 4 in the high one.
    headless::click(edit, POINT { 3, 4 });
    headless::pumpMessages();
    EXPECT_EQ(GetActiveWindow(), first);
    EXPECT_EQ(GetFocus(), edit);
    const LoggedMessage* down = find(edit, WM_LBUTTONDOWN);
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(LOWORD(down->lParam), 3);
    EXPECT_EQ(HIWORD(down->lParam), 4);
    // Activation by the mouse is told apart from activation by a call, which reports WA_ACTIVE.
    EXPECT_EQ(find(first, WM_ACTIVATE)->wParam, WA_CLICKACTIVE);
}

TEST_F(FocusActivationTest, DisabledWindowGetsNoClicksAndDisabledTopLevelNothing)
{
    // A click on a disabled child falls through to the enabled parent beneath it.
    EnableWindow(edit, FALSE);
    headless::click(edit, POINT { 3, 4 });
    headless::pumpMessages();
    EXPECT_FALSE(log().received(edit, WM_LBUTTONDOWN));
    EXPECT_TRUE(log().received(first, WM_LBUTTONDOWN));  // the parent under it
    log().clear();
    // With the top-level window itself disabled there is nothing to fall through to, and the
    // user's request to close it is dropped as well. The point 100, 100 lies outside the child.
    EnableWindow(first, FALSE);
    headless::click(first, POINT { 100, 100 });
    headless::closeByUser(first);
    headless::pumpMessages();
    EXPECT_FALSE(log().received(first, WM_LBUTTONDOWN));
    EXPECT_FALSE(log().received(first, WM_CLOSE));
    EXPECT_TRUE(IsWindow(first));
}

TEST_F(FocusActivationTest, CaptureTakesTheMouseWherever)
{
    SetCapture(edit);
    // The pointer is over the parent at 150, 150, outside the child, whose corner is at 10, 10.
    // The captured move is given relative to the child, so 140, 140. The words are read as signed
    // because a captured position may also lie left of or above the window.
    headless::mouseMove(first, POINT { 150, 150 });
    headless::pumpMessages();
    const LoggedMessage* move = find(edit, WM_MOUSEMOVE);
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(static_cast<INT16>(LOWORD(move->lParam)), 140);
    EXPECT_EQ(static_cast<INT16>(HIWORD(move->lParam)), 140);
    EXPECT_EQ(move->wParam & MK_LBUTTON, 0);
    // A drag: the move between press and release reports the button held.
    log().clear();
    headless::mouseDown(edit, POINT { 1, 1 });
    headless::mouseMove(edit, POINT { 9, 1 });
    headless::mouseUp(edit, POINT { 9, 1 });
    headless::pumpMessages();
    // The clear above dropped the entry found earlier, so the pointer is fetched anew.
    move = find(edit, WM_MOUSEMOVE);
    ASSERT_NE(move, nullptr);
    EXPECT_NE(move->wParam & MK_LBUTTON, 0);
    ReleaseCapture();
    EXPECT_EQ(GetCapture(), 0);
}

TEST_F(FocusActivationTest, DestroyingTheActiveWindowActivatesAnother)
{
    ASSERT_EQ(GetActiveWindow(), second);
    // The activation and the focus pass on within DestroyWindow() itself; no messages are pumped
    // before the checks.
    DestroyWindow(second);
    EXPECT_EQ(GetActiveWindow(), first);
    EXPECT_EQ(GetFocus(), first);
}

TEST_F(FocusActivationTest, HidingTheFocusChildMovesTheFocusToItsParent)
{
    SetFocus(edit);
    // A hidden window must not keep the keyboard, so the focus goes up to the parent.
    ShowWindow(edit, SW_HIDE);
    EXPECT_EQ(GetFocus(), first);
}

TEST_F(FocusActivationTest, MinimizeAndRestoreByTheUserSendTheirSizes)
{
    headless::minimizeByUser(second);
    headless::pumpMessages();
    EXPECT_TRUE(IsIconic(second));
    const LoggedMessage* size = find(second, WM_SIZE);
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(size->wParam, SIZE_MINIMIZED);
    // Without this clear, find() would return the earlier SIZE_MINIMIZED message again.
    log().clear();
    headless::restoreByUser(second);
    headless::pumpMessages();
    EXPECT_FALSE(IsIconic(second));
    EXPECT_EQ(find(second, WM_SIZE)->wParam, SIZE_RESTORED);
}

TEST_F(FocusActivationTest, MinimizingAWindowHidesWhatItOwnsUntilItIsRestored)
{
    // For a popup the window argument is the owner, not a parent: it is no child of the first
    // window but follows its minimising.
    HWND owned = CreateWindow(TEST_CLASS, "Owned", WS_POPUP | WS_CAPTION | WS_VISIBLE, 20, 20, 100, 80, first, 0, 1,
                              nullptr);
    ASSERT_NE(owned, 0);
    // Created without WS_VISIBLE, to show that the restore brings back only what the minimising
    // hid.
    HWND hiddenBefore = CreateWindow(TEST_CLASS, "Hidden", WS_POPUP | WS_CAPTION, 20, 20, 100, 80, first, 0, 1, nullptr);
    log().clear();
    headless::minimizeByUser(first);
    headless::pumpMessages();
    EXPECT_FALSE(IsWindowVisible(owned));
    const LoggedMessage* hidden = find(owned, WM_SHOWWINDOW);
    ASSERT_NE(hidden, nullptr);
    EXPECT_EQ(hidden->wParam, 0u);
    // The reason code tells the window that it vanished because of its owner; a direct
    // ShowWindow() call sends 0 here.
    EXPECT_EQ(hidden->lParam, SW_PARENTCLOSING);
    EXPECT_TRUE(IsWindowVisible(second)) << "a window of its own stays";

    log().clear();
    headless::restoreByUser(first);
    headless::pumpMessages();
    EXPECT_TRUE(IsWindowVisible(owned));
    const LoggedMessage* shown = find(owned, WM_SHOWWINDOW);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->lParam, SW_PARENTOPENING);
    EXPECT_FALSE(IsWindowVisible(hiddenBefore)) << "what was hidden before stays hidden";
}

// A program started minimised that then shows a box of the main window's
// (the start-up About box) keeps it for the restore: nothing appears on the
// screen and nothing takes the focus meanwhile.
TEST_F(FocusActivationTest, AWindowShownWhileItsOwnerIsAnIconComesWithTheRestore)
{
    SetActiveWindow(second);
    // Minimises without taking the activation, so the second window stays active and any change
    // below would come from the owned one.
    ShowWindow(first, SW_SHOWMINNOACTIVE);
    ASSERT_TRUE(IsIconic(first));
    HWND owned = CreateWindow(TEST_CLASS, "Owned", WS_POPUP | WS_CAPTION | WS_VISIBLE, 20, 20, 100, 80, first, 0, 1,
                              nullptr);
    ASSERT_NE(owned, 0);
    headless::pumpMessages();
    EXPECT_FALSE(IsWindowVisible(owned));
    EXPECT_EQ(GetActiveWindow(), second);

    headless::restoreByUser(first);
    headless::pumpMessages();
    EXPECT_TRUE(IsWindowVisible(owned));
}

// The calculator shows its start-up About box before its own first show; a
// start at login asks for that show minimised. The box waits for the restore,
// and the main window is never activated, which on the desktop would restore it.
TEST_F(FocusActivationTest, ABoxShownBeforeAMinimisedFirstShowComesWithTheRestore)
{
    // Set before the main window's first show, since that is the show it applies to. The window is
    // created without WS_VISIBLE so that this show is still to come.
    platform::setStartupShowCommand(SW_SHOWMINNOACTIVE);
    HWND main = createTopLevel(0, 0, 200, 200, WS_OVERLAPPEDWINDOW);
    SetActiveWindow(second);
    HWND box = CreateWindow(TEST_CLASS, "About", WS_POPUP | WS_CAPTION | WS_VISIBLE, 20, 20, 100, 80, main, 0, 1,
                            nullptr);
    ASSERT_NE(box, 0);
    headless::pumpMessages();
    EXPECT_FALSE(IsWindowVisible(box)) << "shown before its owner, which is to start as an icon";
    EXPECT_EQ(GetActiveWindow(), second);

    // A plain first show gives way to the start-up command, so asking for SW_SHOWNORMAL still ends
    // in an icon.
    ShowWindow(main, SW_SHOWNORMAL);
    headless::pumpMessages();
    EXPECT_TRUE(IsIconic(main));
    EXPECT_FALSE(IsWindowVisible(box));
    EXPECT_EQ(GetActiveWindow(), second);

    headless::restoreByUser(main);
    headless::pumpMessages();
    EXPECT_TRUE(IsWindowVisible(box));
}

// Each way of showing a hidden window minimised tells the desktop of the icon
// before the window appears; one shown first and minimised later appears
// as it was.
TEST_F(FocusActivationTest, AWindowShownMinimisedAppearsAsAnIcon)
{
    struct Case {
        int command;
        bool appearsMinimized;
    };
    // The last row is the contrast: a window shown without activation appears at its normal size.
    for (const Case& c : { Case { SW_SHOWMINNOACTIVE, true }, Case { SW_SHOWMINIMIZED, true },
                           Case { SW_MINIMIZE, true }, Case { SW_SHOWNOACTIVATE, false } }) {
        // A fresh window for each command, since the check is about the first time a window
        // appears.
        HWND window = createTopLevel(0, 0, 200, 200, WS_OVERLAPPEDWINDOW);
        ShowWindow(window, c.command);
        headless::pumpMessages();
        const headless::HeadlessSurface* surface = headless::currentBackend()->surface(window);
        ASSERT_NE(surface, nullptr);
        // No value would mean that the window never appeared on the backend, which is a different
        // failure from appearing in the wrong state.
        ASSERT_TRUE(surface->appearedMinimized.has_value()) << c.command;
        EXPECT_EQ(*surface->appearedMinimized, c.appearsMinimized) << c.command;
        EXPECT_EQ(IsIconic(window) != FALSE, c.appearsMinimized) << c.command;
        DestroyWindow(window);
    }
}

// A first show that is not a plain one keeps its own command; what waited
// for a minimised one shows with it.
TEST_F(FocusActivationTest, ABoxWaitingForAFirstShowThatIsNotMinimisedShowsWithIt)
{
    platform::setStartupShowCommand(SW_SHOWMINNOACTIVE);
    HWND main = createTopLevel(0, 0, 200, 200, WS_OVERLAPPEDWINDOW);
    HWND box = CreateWindow(TEST_CLASS, "About", WS_POPUP | WS_CAPTION | WS_VISIBLE, 20, 20, 100, 80, main, 0, 1,
                            nullptr);
    headless::pumpMessages();
    ASSERT_FALSE(IsWindowVisible(box));
    // Only a plain show gives way to the start-up command. Maximised is kept, and as the owner is
    // now on the screen the waiting box has nothing left to wait for.
    ShowWindow(main, SW_SHOWMAXIMIZED);
    headless::pumpMessages();
    EXPECT_FALSE(IsIconic(main));
    EXPECT_TRUE(IsWindowVisible(box));
}

// The user minimises the main window while a box of its is active: the box
// goes with it, and the activation does not fall to the icon.
TEST_F(FocusActivationTest, MinimizingAnOwnerWhoseBoxIsActiveActivatesNoIcon)
{
    HWND box = CreateWindow(TEST_CLASS, "Box", WS_POPUP | WS_CAPTION | WS_VISIBLE, 20, 20, 100, 80, first, 0, 1,
                            nullptr);
    headless::pumpMessages();
    // The case depends on the box having taken the activation when it was created visible.
    ASSERT_EQ(GetActiveWindow(), box);
    headless::minimizeByUser(first);
    headless::pumpMessages();
    EXPECT_TRUE(IsIconic(first));
    EXPECT_FALSE(IsWindowVisible(box));
    // Only the icon is ruled out; which other window becomes active is left open.
    EXPECT_NE(GetActiveWindow(), first);
}

TEST_F(FocusActivationTest, MinimizingAnOwnedWindowMinimizesItsOwner)
{
    HWND owned = CreateWindow(TEST_CLASS, "Owned", WS_POPUP | WS_CAPTION | WS_VISIBLE, 20, 20, 100, 80, first, 0, 1,
                              nullptr);
    headless::minimizeByUser(owned);
    headless::pumpMessages();
    EXPECT_TRUE(IsIconic(first));
    // The owned window never becomes an icon itself. Its owner does, and the owned one is hidden
    // with it, so restoring the owner is what brings it back.
    EXPECT_FALSE(IsIconic(owned));
    EXPECT_FALSE(IsWindowVisible(owned));
    headless::restoreByUser(first);
    headless::pumpMessages();
    EXPECT_TRUE(IsWindowVisible(owned));
}

TEST_F(FocusActivationTest, KeyStateFollowsTheInputTaken)
{
    headless::keyDown(VK_SHIFT, headless::Shift);
    headless::pumpMessages();
    // A key that is down sets the top bit of the state, which makes the value negative. The state
    // changes as the input is taken from the queue, hence the pump before each check.
    EXPECT_LT(GetKeyState(VK_SHIFT), 0);
    headless::keyUp(VK_SHIFT);
    headless::pumpMessages();
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);
    headless::mouseDown(first, POINT { 100, 100 });
    headless::pumpMessages();
    // The mouse button is read by the same call under its own key code.
    EXPECT_LT(GetKeyState(VK_LBUTTON), 0);
    headless::mouseUp(first, POINT { 100, 100 });
    headless::pumpMessages();
    EXPECT_GE(GetKeyState(VK_LBUTTON), 0);
}

}  // namespace

namespace {

TEST_F(FocusActivationTest, DesktopActivatingADisabledOwnerActivatesItsDialogInstead)
{
    // Created visible, the dialog takes the activation; disabling its owner then sets up the usual
    // modal state.
    HWND dialog = CreateWindow(TEST_CLASS, "", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 50, 50, first, 0, 1, nullptr);
    EnableWindow(first, FALSE);
    ASSERT_EQ(GetActiveWindow(), dialog);
    // Hands the backend's own event to the layer, as if the desktop had activated the window by
    // itself, without a click or a call from the program.
    platform::InputEvent activated;
    activated.kind = platform::InputEvent::Kind::Activated;
    activated.surface = first;
    headless::currentBackend()->deliver(activated);
    headless::pumpMessages();
    EXPECT_EQ(GetActiveWindow(), dialog);
    // The same event is delivered again with the owner enabled: the redirection depends on the
    // disabled state and not on the dialog being there.
    EnableWindow(first, TRUE);
    headless::currentBackend()->deliver(activated);
    headless::pumpMessages();
    EXPECT_EQ(GetActiveWindow(), first);
}

}  // namespace
