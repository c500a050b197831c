/*
 * Drives the button control as a user or a program would and checks what comes back: notifications
 * to the parent, check and push state, dialog codes, accessible data and painted pixels. Each test
 * creates its buttons as children of the fixture's parent window, whose procedure records every
 * WM_COMMAND for the test to read. Mouse, keyboard and clock steps go through the headless helpers
 * and are followed by a pump before their effects are read, while messages sent directly are
 * checked at once. Looks are compared as whole images, so a reference image has to be painted
 * before the state changes.
 */
#include "ControlsFixture.h"

#include <algorithm>

namespace {

class ButtonTest : public ControlsTest {
protected:
    // The default place is 80 by 24 pixels at (10, 10). Tests that show several buttons together
    // pass other rectangles, so that the buttons don't cover each other.
    HWND button(DWORD style, const char* text = "&Go", int id = 11, RECT rect = RECT { 10, 10, 90, 34 })
    {
        return create("Button", text, style, rect, id);
    }
    void clickOn(HWND hwnd)
    {
        headless::click(hwnd, centreOf(hwnd));
        pump();
    }
    static UINT check(HWND hwnd) { return static_cast<UINT>(SendMessage(hwnd, BM_GETCHECK, 0, 0)); }
    // Counts only BN_CLICKED, so any other code the button sends its parent doesn't disturb the
    // result.
    int clicksFrom(HWND hwnd) const
    {
        const std::vector<WORD> codes = codesFrom(hwnd);
        return static_cast<int>(std::count(codes.begin(), codes.end(), BN_CLICKED));
    }
};

TEST_F(ButtonTest, AClickTellsTheParentWithIdAndWindow)
{
    for (DWORD style : { BS_PUSHBUTTON, BS_DEFPUSHBUTTON, BS_AUTOCHECKBOX, BS_AUTORADIOBUTTON, BS_CHECKBOX }) {
        SCOPED_TRACE(testing::Message() << "style " << style);
        // The size check below expects exactly one notification, so the record of the previous
        // style has to go first.
        clearRecords();
        HWND hwnd = button(style, "&Go", 42);
        clickOn(hwnd);
        ASSERT_EQ(notifications.size(), 1u);
        EXPECT_EQ(notifications[0].id, 42);
        EXPECT_EQ(notifications[0].control, hwnd);
        EXPECT_EQ(notifications[0].code, BN_CLICKED);
        DestroyWindow(hwnd);
    }
}

TEST_F(ButtonTest, AReleaseOutsideTheButtonIsNoClick)
{
    HWND hwnd = button(BS_PUSHBUTTON);
    headless::mouseDown(hwnd, centreOf(hwnd));
    pump();
    EXPECT_TRUE(SendMessage(hwnd, BM_GETSTATE, 0, 0) & BST_PUSHED) << "drawn pushed while held";
    // The button is 80 by 24, so (200, 100) is well outside it. The move comes before the release,
    // as it would with a real mouse.
    headless::mouseMove(hwnd, POINT { 200, 100 });
    headless::mouseUp(hwnd, POINT { 200, 100 });
    pump();
    EXPECT_EQ(clicksFrom(hwnd), 0);
    EXPECT_FALSE(SendMessage(hwnd, BM_GETSTATE, 0, 0) & BST_PUSHED);
    // The capture must be given up even when no click results, or later mouse input would still go
    // to this button.
    EXPECT_EQ(GetCapture(), 0);
}

TEST_F(ButtonTest, AutomaticBoxesChangeTheirCheckOnEachClick)
{
    struct Case {
        const char* what;
        DWORD style;
        std::vector<UINT> checks;  // after each click
    };
    // Every case starts from a new, unchecked button. The three-state box therefore needs three
    // clicks to go through checked and indeterminate back to unchecked, and the radio button gets
    // a second click to show that it doesn't toggle.
    const Case cases[] = {
        { "auto check box", BS_AUTOCHECKBOX, { BST_CHECKED, BST_UNCHECKED } },
        { "auto three-state", BS_AUTO3STATE, { BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED } },
        { "plain check box leaves it to the program", BS_CHECKBOX, { BST_UNCHECKED, BST_UNCHECKED } },
        { "auto radio stays checked", BS_AUTORADIOBUTTON, { BST_CHECKED, BST_CHECKED } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HWND hwnd = button(c.style);
        for (UINT expected : c.checks) {
            clickOn(hwnd);
            EXPECT_EQ(check(hwnd), expected);
        }
        DestroyWindow(hwnd);
    }
}

TEST_F(ButtonTest, SetCheckKeepsToWhatTheKindCanShow)
{
    HWND box = button(BS_AUTOCHECKBOX);
    HWND three = button(BS_3STATE, "three", 12, RECT { 10, 40, 90, 60 });
    HWND push = button(BS_PUSHBUTTON, "push", 13, RECT { 10, 70, 90, 90 });
    // Each kind reduces the value to what it can show: the two-state box turns indeterminate into
    // checked, the three-state box keeps it, and the push button stays unchecked.
    SendMessage(box, BM_SETCHECK, BST_INDETERMINATE, 0);
    SendMessage(three, BM_SETCHECK, BST_INDETERMINATE, 0);
    SendMessage(push, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(check(box), BST_CHECKED);
    EXPECT_EQ(check(three), BST_INDETERMINATE);
    EXPECT_EQ(check(push), BST_UNCHECKED);
    // A check set by the program is not a click, so the parent hears nothing.
    EXPECT_TRUE(notifications.empty());
}

TEST_F(ButtonTest, AnAutoRadioButtonUnchecksTheOthersOfItsGroupOnly)
{
    // The group runs in creation order from this WS_GROUP button up to the next one, so it holds
    // first, second, box and third. The check box sits in the middle to show that it neither ends
    // the group nor is cleared with it.
    HWND first = button(BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, "Deg", 1, RECT { 10, 10, 90, 30 });
    HWND second = button(BS_AUTORADIOBUTTON | WS_TABSTOP, "Rad", 2, RECT { 10, 40, 90, 60 });
    HWND box = button(BS_AUTOCHECKBOX | WS_TABSTOP, "Inv", 3, RECT { 10, 70, 90, 90 });
    HWND third = button(BS_AUTORADIOBUTTON, "Grad", 4, RECT { 10, 100, 90, 120 });
    HWND otherGroup = button(BS_AUTORADIOBUTTON | WS_GROUP, "Other", 5, RECT { 100, 10, 190, 30 });
    // Set by message and not by clicks, so that first, box and otherGroup are all checked before
    // the one click under test.
    SendMessage(first, BM_SETCHECK, BST_CHECKED, 0);
    SendMessage(box, BM_SETCHECK, BST_CHECKED, 0);
    SendMessage(otherGroup, BM_SETCHECK, BST_CHECKED, 0);
    clickOn(third);
    EXPECT_EQ(check(first), BST_UNCHECKED);
    EXPECT_EQ(check(second), BST_UNCHECKED);
    EXPECT_EQ(check(third), BST_CHECKED);
    EXPECT_EQ(check(box), BST_CHECKED) << "check boxes are not part of the radio group";
    EXPECT_EQ(check(otherGroup), BST_CHECKED) << "the next WS_GROUP starts another group";
    // The first click cleared a button before the clicked one; this click has to clear third,
    // which comes after it, so the search must go both ways.
    clickOn(second);
    EXPECT_EQ(check(third), BST_UNCHECKED);
    EXPECT_EQ(check(second), BST_CHECKED);
}

TEST_F(ButtonTest, SetStateShowsPushedWithoutTellingAnyone)
{
    HWND hwnd = button(BS_PUSHBUTTON, "7");
    const headless::Image normal = headless::paintWindow(hwnd);
    SendMessage(hwnd, BM_SETSTATE, TRUE, 0);
    EXPECT_TRUE(SendMessage(hwnd, BM_GETSTATE, 0, 0) & BST_PUSHED);
    const headless::Image pushed = headless::paintWindow(hwnd);
    EXPECT_NE(normal.pixels, pushed.pixels) << "the pushed look differs";
    SendMessage(hwnd, BM_SETSTATE, FALSE, 0);
    EXPECT_FALSE(SendMessage(hwnd, BM_GETSTATE, 0, 0) & BST_PUSHED);
    // Lets anything posted arrive, so that the empty record below means that nothing was sent or
    // posted.
    pump();
    EXPECT_TRUE(notifications.empty());
}

TEST_F(ButtonTest, FlashingAButtonAsTheBarsDoLeavesItUnpushed)
{
    // Push, focus, release, focus back: what the calculator's key echo does.
    HWND hwnd = button(BS_PUSHBUTTON, "5");
    SendMessage(hwnd, BM_SETSTATE, 1, 0);
    SetFocus(hwnd);
    SendMessage(hwnd, BM_SETSTATE, 0, 0);
    SetFocus(parent);
    pump();
    // The whole state is compared with 0, so the focus bit must be gone as well as the pushed bit.
    EXPECT_EQ(SendMessage(hwnd, BM_GETSTATE, 0, 0), 0);
    EXPECT_TRUE(notifications.empty());
}

// The key echo's flash: pushed, focused, released and focus back in one
// handler. The state is released at once; the pressed look stays on the
// screen for a few frames and then goes by itself.
void advanceAndPump(unsigned milliseconds)
{
    // The pump follows the step so that whatever became due in that time is handled before the
    // caller paints.
    headless::advanceClock(milliseconds);
    headless::pumpMessages();
}

// The button gets the focus while pushed and loses it only after the release. There is no pump
// here, so a caller can flash two buttons with nothing handled in between.
void flash(HWND hwnd, HWND back)
{
    SendMessage(hwnd, BM_SETSTATE, 1, 0);
    SetFocus(hwnd);
    SendMessage(hwnd, BM_SETSTATE, 0, 0);
    SetFocus(back);
}

TEST_F(ButtonTest, AFlashedButtonLooksPressedForAVisibleMoment)
{
    HWND hwnd = button(BS_PUSHBUTTON, "5");
    // Keeps the focus off the button, so that the reference images differ by the push alone and
    // match the button after a flash, when the focus is back on the parent.
    SetFocus(parent);
    const headless::Image normal = headless::paintWindow(hwnd);
    SendMessage(hwnd, BM_SETSTATE, 1, 0);
    const headless::Image pressed = headless::paintWindow(hwnd);
    ASSERT_NE(pressed.pixels, normal.pixels);
    SendMessage(hwnd, BM_SETSTATE, 0, 0);
    // Leaves time for any pressed look to end, so that the flash below starts from the normal
    // picture.
    advanceAndPump(100);
    ASSERT_EQ(headless::paintWindow(hwnd).pixels, normal.pixels) << "a released button looks released";

    flash(hwnd, parent);
    pump();
    EXPECT_EQ(SendMessage(hwnd, BM_GETSTATE, 0, 0), 0) << "the state is released at once";
    EXPECT_EQ(headless::paintWindow(hwnd).pixels, pressed.pixels) << "the pressed look is still shown";
    // The two steps bound the time: the pressed look must last at least 30 ms and be gone by 30 +
    // 40 = 70 ms.
    advanceAndPump(30);
    EXPECT_EQ(headless::paintWindow(hwnd).pixels, pressed.pixels) << "two frames later it still is";
    advanceAndPump(40);
    EXPECT_EQ(headless::paintWindow(hwnd).pixels, normal.pixels) << "then it goes by itself";
    EXPECT_TRUE(notifications.empty());
}

TEST_F(ButtonTest, ASecondFlashReleasesTheFirstButtonAtOnce)
{
    HWND first = button(BS_PUSHBUTTON, "5", 11, RECT { 10, 10, 90, 34 });
    HWND second = button(BS_PUSHBUTTON, "6", 12, RECT { 10, 40, 90, 64 });
    const headless::Image firstNormal = headless::paintWindow(first);
    flash(first, parent);
    flash(second, parent);
    pump();
    // The clock has not been advanced since the first flash, so it is the second flash that ended
    // the first button's pressed look, not the passing of time.
    EXPECT_EQ(headless::paintWindow(first).pixels, firstNormal.pixels);
    EXPECT_NE(headless::paintWindow(second).pixels, firstNormal.pixels);
}

TEST_F(ButtonTest, AButtonHeldLongerLetsGoWhenReleased)
{
    HWND hwnd = button(BS_PUSHBUTTON, "5");
    const headless::Image normal = headless::paintWindow(hwnd);
    SendMessage(hwnd, BM_SETSTATE, 1, 0);
    // Well beyond the 70 ms by which a flash has faded. After so long a push the release must show
    // at once, with neither a pump nor a clock step before the painting.
    advanceAndPump(200);
    SendMessage(hwnd, BM_SETSTATE, 0, 0);
    EXPECT_EQ(headless::paintWindow(hwnd).pixels, normal.pixels);
}

TEST_F(ButtonTest, SpaceClicksTheFocusedButton)
{
    HWND hwnd = button(BS_AUTOCHECKBOX);
    SetFocus(hwnd);
    // The key goes to whichever window has the focus, hence the SetFocus before it. Pressing only
    // pushes the button; the check and the notification wait for the key to come up.
    headless::keyDown(VK_SPACE, 0, U" ");
    pump();
    EXPECT_TRUE(SendMessage(hwnd, BM_GETSTATE, 0, 0) & BST_PUSHED);
    EXPECT_EQ(clicksFrom(hwnd), 0) << "the click comes with the release";
    headless::keyUp(VK_SPACE);
    pump();
    EXPECT_EQ(clicksFrom(hwnd), 1);
    EXPECT_EQ(check(hwnd), BST_CHECKED);
}

TEST_F(ButtonTest, ClickMessageOfTheProgram)
{
    HWND hwnd = button(BS_AUTOCHECKBOX);
    SendMessage(hwnd, BM_CLICK, 0, 0);
    EXPECT_EQ(check(hwnd), BST_CHECKED);
    EXPECT_EQ(clicksFrom(hwnd), 1);
    // The count stays at 1 from the first BM_CLICK, so a second one sent to the disabled button
    // must add nothing.
    EnableWindow(hwnd, FALSE);
    SendMessage(hwnd, BM_CLICK, 0, 0);
    EXPECT_EQ(clicksFrom(hwnd), 1) << "a disabled button cannot be clicked";
}

TEST_F(ButtonTest, DialogCodesTellTheKinds)
{
    struct Case {
        DWORD style;
        LRESULT code;
    };
    // Check boxes answer plain DLGC_BUTTON, radio buttons add their own bit whether automatic or
    // not, and a group box answers as a static control.
    const Case cases[] = {
        { BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON },
        { BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON },
        { BS_AUTOCHECKBOX, DLGC_BUTTON },
        { BS_AUTORADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON },
        { BS_RADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON },
        { BS_GROUPBOX, DLGC_STATIC },
    };
    for (const Case& c : cases) {
        HWND hwnd = button(c.style);
        EXPECT_EQ(SendMessage(hwnd, WM_GETDLGCODE, 0, 0), c.code) << "style " << c.style;
        DestroyWindow(hwnd);
    }
}

TEST_F(ButtonTest, TheDialogCodeMovesTheDefaultWithSetStyle)
{
    HWND ok = button(BS_DEFPUSHBUTTON, "OK", 1);
    const headless::Image asDefault = headless::paintWindow(ok);
    // BS_PUSHBUTTON is 0, so writing it over the whole style word would clear WS_VISIBLE too; only
    // the button's kind may change. TRUE asks for a redraw.
    SendMessage(ok, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    EXPECT_EQ(SendMessage(ok, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
    EXPECT_TRUE(GetWindowLong(ok, GWL_STYLE) & WS_VISIBLE) << "window styles stay";
    const headless::Image plain = headless::paintWindow(ok);
    EXPECT_NE(asDefault.pixels, plain.pixels) << "the default button looks different";
    EXPECT_FALSE(platform::accessibleInfo(ok).states & platform::AccessibleDefault);
}

TEST_F(ButtonTest, TheFocusShows)
{
    HWND hwnd = button(BS_AUTOCHECKBOX, "Show List?");
    const headless::Image unfocused = headless::paintWindow(hwnd);
    SetFocus(hwnd);
    pump();
    EXPECT_NE(headless::paintWindow(hwnd).pixels, unfocused.pixels);
    EXPECT_TRUE(SendMessage(hwnd, BM_GETSTATE, 0, 0) & BST_FOCUS);
}

TEST_F(ButtonTest, AGroupBoxLeavesTheControlsInsideItAlone)
{
    HWND radio = button(BS_AUTORADIOBUTTON, "Save Tape", 105, RECT { 20, 30, 150, 50 });
    SendMessage(radio, BM_SETCHECK, BST_CHECKED, 0);
    // Created after the radio button and around it, so a group box that filled its inside could
    // wipe the radio button out.
    button(BS_GROUPBOX, "Exit Behavior", 20, RECT { 10, 10, 190, 120 });
    const headless::Image alone = headless::paintWindow(radio);
    pump();
    const headless::Image whole = headless::paintWindow(parent);
    int differing = 0;
    // The radio button lies at (20, 30) in the parent, so its pixel (0, 0) is compared with the
    // parent's (20, 30). A single differing pixel fails the test.
    for (int y = 0; y < alone.height; ++y)
        for (int x = 0; x < alone.width; ++x)
            differing += alone.at(x, y) != whole.at(20 + x, 30 + y);
    EXPECT_EQ(differing, 0) << "the group box painted over the radio button";
}

TEST_F(ButtonTest, AGroupBoxTakesNoClicks)
{
    HWND group = button(BS_GROUPBOX, "Visibility", 20, RECT { 10, 10, 190, 120 });
    clickOn(group);
    EXPECT_TRUE(notifications.empty());
    EXPECT_EQ(platform::accessibleInfo(group).role, platform::AccessibleRole::GroupBox);
}

TEST_F(ButtonTest, AccessibleInfoFollowsTheState)
{
    HWND hwnd = button(BS_AUTOCHECKBOX, "Show &List?");
    platform::AccessibleInfo info = platform::accessibleInfo(hwnd);
    EXPECT_EQ(info.role, platform::AccessibleRole::CheckBox);
    // The ampersand marks the access key and is not part of the text that is reported.
    EXPECT_EQ(info.text, "Show List?");
    EXPECT_EQ(info.states & platform::AccessibleChecked, 0u);
    clickOn(hwnd);
    EnableWindow(hwnd, FALSE);
    info = platform::accessibleInfo(hwnd);
    // Disabling must not hide the check: both bits are expected together.
    EXPECT_TRUE(info.states & platform::AccessibleChecked);
    EXPECT_TRUE(info.states & platform::AccessibleDisabled);
}

TEST_F(ButtonTest, TheTextDrawsInTheButtonTextColour)
{
    HWND hwnd = button(BS_PUSHBUTTON, "MMMM", 11, RECT { 10, 10, 110, 40 });
    const headless::Image image = headless::paintWindow(hwnd);
    const COLORREF text = GetSysColor(COLOR_BTNTEXT);
    // A COLORREF keeps red in its lowest byte, the image in its third. RGB(1, 2, 3) is 0x030201 as
    // a COLORREF and 0x010203 here; the loops mask off the top byte before comparing.
    const std::uint32_t ink = (GetRValue(text) << 16) | (GetGValue(text) << 8) | GetBValue(text);
    int inked = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            inked += (image.at(x, y) & 0xFFFFFF) == ink;
    // Only pixels of exactly the text colour count, so blended edges are left out. Four wide
    // letters leave enough solid ones to pass 10.
    EXPECT_GT(inked, 10);
    EnableWindow(hwnd, FALSE);
    const headless::Image disabled = headless::paintWindow(hwnd);
    int stillInked = 0;
    for (int y = 0; y < disabled.height; ++y)
        for (int x = 0; x < disabled.width; ++x)
            stillInked += (disabled.at(x, y) & 0xFFFFFF) == ink;
    EXPECT_EQ(stillInked, 0) << "a disabled button is drawn in the gray text colour";
}

}  // namespace
