/*
 * Creates modeless dialogs from registered templates and checks the windows that result: size and
 * place in pixels, items, focus, and what the dialog procedure was told. CreateDialog finishes its
 * work before it returns, so the windows can be read straight after the call. The recorder stands
 * behind the dialog procedure, logging messages and, where a test sets one, asking a handler. Base
 * units of 8 and 16 make one dialog unit two pixels on both axes, which the expected numbers build
 * on.
 */
#include "DialogRecorder.h"
#include "TestTemplates.h"
#include "support/LayerTest.h"

namespace {

// The recorder is shared and outlives a test, so its reset keeps earlier messages out of the
// counts made here, such as the single WM_INITDIALOG.
class DialogCreation : public LayerTest {
protected:
    void SetUp() override
    {
        LayerTest::SetUp();
        DialogRecorder::current().reset();
        addTestDialog("KEYS_DLG", keyboardDialog());
    }
    DialogRecorder& recorder() { return DialogRecorder::current(); }
};

// The low word is the width of the cell and the high word its height; a horizontal dialog unit is
// a quarter of the first, a vertical one an eighth of the second.
TEST_F(DialogCreation, BaseUnitsAreTheHeadlessFontCell)
{
    LONG units = GetDialogBaseUnits();
    EXPECT_EQ(LOWORD(units), 8);
    EXPECT_EQ(HIWORD(units), 16);
}

TEST_F(DialogCreation, TemplateSizesAreConvertedFromDialogUnits)
{
    HWND owner = createOwnerWindow();
    HWND dialog = CreateDialog(0, "KEYS_DLG", owner, DialogRecorder::procedure);
    ASSERT_NE(dialog, 0);
    RECT rect;
    GetWindowRect(dialog, &rect);
    EXPECT_EQ(rect.right - rect.left, 240);  // 120 units * 8 / 4
    EXPECT_EQ(rect.bottom - rect.top, 200);  // 100 units * 16 / 8

    HWND name = GetDlgItem(dialog, EDIT_NAME);
    RECT item;
    GetWindowRect(name, &item);
    POINT topLeft { item.left, item.top };
    // GetWindowRect answers in screen coordinates, while the template places items from the
    // dialog's client area, so the corner is converted before it is compared.
    ScreenToClient(dialog, &topLeft);
    EXPECT_EQ(topLeft.x, 88);   // 44 * 8 / 4
    EXPECT_EQ(topLeft.y, 68);   // 34 * 16 / 8
    EXPECT_EQ(item.right - item.left, 120);
    EXPECT_EQ(item.bottom - item.top, 24);

    // Horizontal fields scale by 8 / 4 and vertical ones by 16 / 8, so right goes from 10 to 20
    // and bottom from 16 to 32.
    RECT units { 4, 8, 10, 16 };
    ASSERT_TRUE(MapDialogRect(dialog, &units));
    EXPECT_EQ(units.left, 8);
    EXPECT_EQ(units.top, 16);
    EXPECT_EQ(units.right, 20);
    EXPECT_EQ(units.bottom, 32);
}

TEST_F(DialogCreation, ModalFrameCentresTheDialogOnItsOwner)
{
    HWND owner = createOwnerWindow();
    HWND dialog = CreateDialog(0, "KEYS_DLG", owner, DialogRecorder::procedure);
    RECT ownerRect, rect;
    GetWindowRect(owner, &ownerRect);
    GetWindowRect(dialog, &rect);
    EXPECT_EQ((rect.left + rect.right) / 2, (ownerRect.left + ownerRect.right) / 2);
    EXPECT_EQ((rect.top + rect.bottom) / 2, (ownerRect.top + ownerRect.bottom) / 2);
}

// A program that shows a box before its own window (the calculator's
// start-up box) gets it at the template's place over that window, not
// centred on a window that has no size of its own yet.
TEST_F(DialogCreation, AnOwnerNotYetShownPlacesTheModalFrameByTheTemplate)
{
    // The style has no WS_VISIBLE, and that is what turns off the centring seen with a shown
    // owner.
    HWND owner = createOwnerWindow("Hidden owner", WS_OVERLAPPEDWINDOW);
    HWND dialog = CreateDialog(0, "KEYS_DLG", owner, DialogRecorder::procedure);
    POINT origin { 0, 0 };
    ClientToScreen(owner, &origin);
    RECT rect;
    GetWindowRect(dialog, &rect);
    // 10 template units at 2 pixels each, counted from the owner's client corner.
    EXPECT_EQ(rect.left, origin.x + 20);
    EXPECT_EQ(rect.top, origin.y + 20);
}

TEST_F(DialogCreation, WithoutModalFrameThePositionCountsFromTheOwnersClientArea)
{
    DialogTemplate plain = keyboardDialog();
    // Replacing the whole style drops DS_MODALFRAME and WS_VISIBLE but leaves the template's
    // position as it was.
    plain.style = WS_POPUP | WS_CAPTION;
    addTestDialog("PLAIN_DLG", plain);
    HWND owner = createOwnerWindow();
    HWND dialog = CreateDialog(0, "PLAIN_DLG", owner, DialogRecorder::procedure);
    POINT origin { 0, 0 };
    ClientToScreen(owner, &origin);
    RECT rect;
    GetWindowRect(dialog, &rect);
    EXPECT_EQ(rect.left, origin.x + 20);
    EXPECT_EQ(rect.top, origin.y + 20);
    EXPECT_FALSE(IsWindowVisible(dialog));  // the template is not visible
}

TEST_F(DialogCreation, ItemsKeepTheirIdsAndVisibility)
{
    HWND dialog = CreateDialog(0, "KEYS_DLG", createOwnerWindow(), DialogRecorder::procedure);
    for (int id : { EDIT_FIRST, CHECK_SHOW, LABEL_NAME, EDIT_NAME, RADIO_RED, IDOK, IDCANCEL, BUTTON_HIDDEN }) {
        HWND item = GetDlgItem(dialog, id);
        ASSERT_NE(item, 0) << id;
        EXPECT_EQ(GetDlgCtrlID(item), id);
        EXPECT_EQ(GetParent(item), dialog);
    }
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, IDOK)));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, BUTTON_HIDDEN)));
    char className[32] = {};
    GetClassName(dialog, className, sizeof className);
    EXPECT_STREQ(className, "#32770");
}

TEST_F(DialogCreation, InitDialogArrivesBeforeCreateDialogReturns)
{
    // The wParam of WM_INITDIALOG names the control about to get the default focus, and its lParam
    // carries the last argument given here, 1234, unchanged.
    HWND dialog = CreateDialogParam(0, "KEYS_DLG", createOwnerWindow(), DialogRecorder::procedure, 1234);
    ASSERT_NE(dialog, 0);
    auto inits = recorder().received(WM_INITDIALOG);
    ASSERT_EQ(inits.size(), 1u);
    EXPECT_EQ(inits[0].hwnd, dialog);
    EXPECT_EQ(inits[0].lParam, 1234);
    EXPECT_EQ(inits[0].wParam, GetDlgItem(dialog, EDIT_FIRST));  // the first tab stop
}

TEST_F(DialogCreation, ControlsExistDuringInitDialog)
{
    HWND itemAtInit = 0;
    recorder().handler = [&](HWND hwnd, UINT message, WPARAM, LPARAM) -> BOOL {
        if (message != WM_INITDIALOG)
            return FALSE;
        itemAtInit = GetDlgItem(hwnd, IDOK);
        // Text set here must survive the rest of the creation; it is read back after CreateDialog
        // has returned.
        SetDlgItemText(hwnd, EDIT_FIRST, "filled");
        return TRUE;
    };
    HWND dialog = CreateDialog(0, "KEYS_DLG", createOwnerWindow(), DialogRecorder::procedure);
    EXPECT_NE(itemAtInit, 0);
    char text[32] = {};
    GetDlgItemText(dialog, EDIT_FIRST, text, sizeof text);
    EXPECT_STREQ(text, "filled");
}

// No handler is set, so this rests on the recorder answering WM_INITDIALOG with a nonzero value by
// itself.
TEST_F(DialogCreation, NonzeroInitDialogPutsTheFocusOnTheFirstTabStop)
{
    HWND dialog = CreateDialog(0, "KEYS_DLG", createOwnerWindow(), DialogRecorder::procedure);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, EDIT_FIRST));
}

TEST_F(DialogCreation, ZeroInitDialogLeavesTheFocusToTheProcedure)
{
    recorder().handler = [](HWND hwnd, UINT message, WPARAM, LPARAM) -> BOOL {
        if (message == WM_INITDIALOG)
            SetFocus(GetDlgItem(hwnd, IDCANCEL));
        // FALSE for WM_INITDIALOG tells the dialog manager to leave the focus alone; TRUE would
        // move it from Cancel to the first tab stop.
        return FALSE;
    };
    HWND dialog = CreateDialog(0, "KEYS_DLG", createOwnerWindow(), DialogRecorder::procedure);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDCANCEL));
}

TEST_F(DialogCreation, TheFocusComesBackWithTheActivation)
{
    HWND owner = createOwnerWindow();
    HWND dialog = CreateDialog(0, "KEYS_DLG", owner, DialogRecorder::procedure);
    // A control other than the first tab stop, so a focus that merely fell back to the default
    // couldn't pass for a restored one.
    SetFocus(GetDlgItem(dialog, RADIO_GREEN));
    SetActiveWindow(owner);
    EXPECT_NE(GetFocus(), GetDlgItem(dialog, RADIO_GREEN));
    SetActiveWindow(dialog);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, RADIO_GREEN));
}

TEST_F(DialogCreation, MissingTemplateFails)
{
    HWND owner = createOwnerWindow();
    EXPECT_EQ(CreateDialog(0, "NO_SUCH_DLG", owner, DialogRecorder::procedure), 0);
    // DialogBox reports failure as -1, not 0, since 0 is a value EndDialog can hand back.
    EXPECT_EQ(DialogBox(0, "NO_SUCH_DLG", owner, DialogRecorder::procedure), -1);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_TRUE(recorder().messages.empty());
}

TEST_F(DialogCreation, ResourceNamesIgnoreCaseAndNumbersWork)
{
    addTestDialog(MAKEINTRESOURCE(300), keyboardDialog());
    HWND owner = createOwnerWindow();
    EXPECT_NE(CreateDialog(0, "keys_dlg", owner, DialogRecorder::procedure), 0);
    EXPECT_NE(CreateDialog(0, MAKEINTRESOURCE(300), owner, DialogRecorder::procedure), 0);
}

TEST_F(DialogCreation, ChildDialogStandsInsideItsParent)
{
    DialogTemplate bar;
    bar.style = WS_CHILD;
    bar.x = 2;
    bar.y = 4;
    bar.cx = 50;
    bar.cy = 20;
    bar.items = { { "Button", "Go", 500, WS_CHILD | WS_VISIBLE, 1, 1, 20, 10 } };
    addTestDialog("BAR_DLG", bar);
    HWND parent = createOwnerWindow();
    HWND dialog = CreateDialog(0, "BAR_DLG", parent, DialogRecorder::procedure);
    ASSERT_NE(dialog, 0);
    EXPECT_EQ(GetParent(dialog), parent);
    EXPECT_FALSE(IsWindowVisible(dialog));
    RECT rect;
    GetWindowRect(dialog, &rect);
    POINT topLeft { rect.left, rect.top };
    ScreenToClient(parent, &topLeft);
    // 2 units across and 4 down, at two pixels each, from the parent's client corner.
    EXPECT_EQ(topLeft.x, 4);
    EXPECT_EQ(topLeft.y, 8);
}

TEST_F(DialogCreation, CloseBecomesCancel)
{
    HWND dialog = CreateDialog(0, "KEYS_DLG", createOwnerWindow(), DialogRecorder::procedure);
    SendMessage(dialog, WM_CLOSE, 0, 0);
    // Lets a posted WM_COMMAND arrive as well as a sent one before the clicks are read.
    headless::pumpMessages();
    EXPECT_EQ(recorder().clicks(), std::vector<WPARAM> { IDCANCEL });
    EXPECT_TRUE(IsWindow(dialog));  // a dialog goes only when its procedure says so
}

}  // namespace

namespace {

// A bar of a radio button and a push button, placed inside a window as the
// calculator's bars are.
DialogTemplate embeddedBar()
{
    DialogTemplate d;
    d.style = WS_CHILD;
    d.cx = 80;
    d.cy = 12;
    // The gap from 30 to 40 units lets the paint test look at the bar itself between its buttons.
    d.items = {
        { "Button", "Deg", RADIO_RED, WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON, 0, 0, 30, 10 },
        { "Button", "Go", IDOK, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 40, 0, 30, 12 },
    };
    return d;
}

TEST_F(DialogCreation, ADialogInsideAWindowShowsThatWindowsBackground)
{
    // With equal colours the test couldn't tell whose background was painted.
    ASSERT_NE(GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_BTNFACE));
    addTestDialog("BAR_DLG", embeddedBar());
    HWND owner = createOwnerWindow();
    HWND bar = CreateDialog(0, "BAR_DLG", owner, DialogRecorder::procedure);
    ASSERT_NE(bar, 0);
    SetWindowPos(bar, 0, 10, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ShowWindow(bar, SW_SHOW);
    const headless::Image image = headless::paintWindow(owner);
    // A point left of and above the bar, which starts at (10, 20), so it shows the owner alone.
    const std::uint32_t background = image.at(5, 5);
    // Between the two buttons, and beside the radio button's text: the
    // base units here are 8 x 16 pixels.
    EXPECT_EQ(image.at(10 + 35 * 2, 20 + 4), background) << "between the buttons";
    // 28 units are 56 pixels, still inside the radio button's width of 30 units but past its three
    // letters, so this measures the button's own background.
    EXPECT_EQ(image.at(10 + 28 * 2, 20 + 4), background) << "behind the radio button";
}

}  // namespace
