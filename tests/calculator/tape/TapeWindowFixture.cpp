/*
 * Hosts a tape in a real top-level window so tests can drive its list box through messages. SetUp
 * registers the window class, builds the menu and window, publishes them in the globals, and last
 * points g_tape at the fixture's tape. From then on mainProc passes measure and draw requests to
 * that tape, until TearDown clears the pointer. A list exists only after showList. The file dialog
 * helpers install an idle handler, so they must be called before the code that opens the dialog.
 */
#include "TapeWindowFixture.h"

#include "common/CommandIds.h"
#include "common/ModuleState.h"
#include "framework/Framework.h"
#include "resources/CalculatorResources.h"

#include <functional>
#include <memory>

namespace {

// Null until SetUp has finished and again from the start of TearDown, so messages sent while the
// window is created or destroyed go to DefWindowProc.
Tape* g_tape = nullptr;
// Keeps counting from one test to the next; compare two readings instead of expecting a start at
// zero.
int g_drawnItems = 0;

LRESULT CALLBACK mainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_MEASUREITEM && g_tape) {
        g_tape->onMeasureItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
        return TRUE;
    }
    if (message == WM_DRAWITEM && g_tape) {
        ++g_drawnItems;
        g_tape->onDrawItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

void TapeWindowTest::SetUp()
{
    LayerTest::SetUp();
    initFramework(1, 0);
    registerCalculatorResources();
    decimals = 2;
    redNegatives = 0;
    syntaxCommand = CMD_SYNTAX_CALCULATOR;

    WNDCLASS wc {};
    wc.lpfnWndProc = mainProc;
    wc.hInstance = moduleInstance();
    wc.lpszClassName = "TapeTestMain";
    RegisterClass(&wc);
    HMENU bar = CreateMenu();
    HMENU edit = CreatePopupMenu();
    for (WORD command : { CMD_CUT, CMD_COPY, CMD_DELETE, CMD_COPY_NUMBERS })
        AppendMenu(edit, MF_STRING | MF_GRAYED, command, "item");
    AppendMenu(edit, MF_STRING, CMD_TAPE, "&Tape...");
    AppendMenu(bar, MF_POPUP, edit, "&Edit");
    mainWindow = CreateWindow("TapeTestMain", "Vesk's Nubrik", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 240, 400, 0,
                              bar, moduleInstance(), nullptr);
    ASSERT_NE(mainWindow, 0);
    mainWindowHandle = mainWindow;
    mainMenu = bar;
    g_tape = &tape;
}

void TapeWindowTest::TearDown()
{
    g_tape = nullptr;
    // The list box goes before its parent window; a test that never called showList has none to
    // destroy.
    if (tape.componentWindow)
        tape.destroy();
    DestroyWindow(mainWindow);
    mainWindowHandle = 0;
    mainMenu = 0;
    decimals = -1;
    LayerTest::TearDown();
}

void TapeWindowTest::showList(WORD lines)
{
    tape.lines = lines;
    tape.shown = 1;
    ASSERT_NE(tape.create(0), 0);
    headless::pumpMessages();
}

void TapeWindowTest::append(double value, INT16 opcode, char mark, char prefix)
{
    tape.appendEntry(new TapeEntry(value, opcode, mark, prefix));
}

std::vector<double> TapeWindowTest::values()
{
    std::vector<double> out;
    // The position of this walk is kept inside the list, so calling values in the middle of
    // another first/next walk disturbs it.
    for (TapeEntry* entry = tape.entries.first(); entry; entry = tape.entries.next())
        out.push_back(entry->value);
    return out;
}

std::vector<ULONG_PTR> TapeWindowTest::listItems()
{
    std::vector<ULONG_PTR> items;
    LRESULT count = SendMessage(tape.componentWindow, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i)
        items.push_back(static_cast<ULONG_PTR>(SendMessage(tape.componentWindow, LB_GETITEMDATA, i, 0)));
    return items;
}

bool TapeWindowTest::menuItemGrayed(WORD command)
{
    return (GetMenuState(mainMenu, command, MF_BYCOMMAND) & MF_GRAYED) != 0;
}

void TapeWindowTest::select(int index)
{
    SendMessage(tape.componentWindow, LB_SETSEL, TRUE, index);
    headless::pumpMessages();
}

namespace {

// Runs answer on the next file name dialog (the active window with edit 101).
void onNextFileDialog(std::function<void(HWND)> answer)
{
    // The flag is shared because std::function may copy the handler; every copy must see that the
    // dialog has been answered.
    auto answered = std::make_shared<bool>(false);
    headless::setIdleHandler([answer = std::move(answer), answered]() {
        HWND dialog = GetActiveWindow();
        if (*answered || !dialog || !GetDlgItem(dialog, 101))
            return false;
        answer(dialog);
        *answered = true;
        return true;
    });
}

}  // namespace

void TapeWindowTest::answerFileDialog(const std::string& name)
{
    onNextFileDialog([name](HWND dialog) {
        SetDlgItemText(dialog, 101, name.c_str());
        // Posted, not sent, so the dialog handles OK in its own message loop after the idle
        // handler has returned.
        PostMessage(dialog, WM_COMMAND, IDOK, 0);
    });
}

void TapeWindowTest::cancelFileDialog()
{
    onNextFileDialog([](HWND dialog) { PostMessage(dialog, WM_COMMAND, IDCANCEL, 0); });
}

int TapeWindowTest::drawnItems()
{
    return g_drawnItems;
}
