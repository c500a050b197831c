/*
 * Gives each test a live window with a menu bar, to which it adds child controls, and records what
 * reaches that window and what events the layer raises. SetUp publishes the fixture in a global,
 * which the static window procedure uses to find the running test and fill its commands. Events
 * reach the recorder only after listen(). Posted requests take effect only when a test pumps, so
 * it can check the state before and after.
 */
#include "AccessibilityFixture.h"

#include <cstring>

namespace {

AccessibilityTest* g_current = nullptr;

}  // namespace

void EventRecorder::accessibleEvent(const platform::AccessibleEventRecord& record)
{
    events.push_back(RecordedEvent { record.event, record.window, record.item, record.count,
                                     platform::describeWindow(record.window) });
}

std::vector<RecordedEvent> EventRecorder::of(platform::AccessibleEvent kind) const
{
    std::vector<RecordedEvent> found;
    for (const RecordedEvent& event : events)
        if (event.event == kind)
            found.push_back(event);
    return found;
}

LRESULT CALLBACK AccessibilityTest::procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    AccessibilityTest* test = g_current;
    // Messages that arrive when no test is set get the default handling.
    if (!test)
        return DefWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_COMMAND:
        // Here wParam is the whole id and the high word of lParam the notification code.
        test->commands.emplace_back(wParam, HIWORD(static_cast<std::uintptr_t>(lParam)));
        return 0;
    case WM_MEASUREITEM:
        reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = 16;
        return TRUE;
    case WM_DRAWITEM:
    case WM_DELETEITEM:
        return TRUE;
    case WM_GETACCESSIBLEITEMTEXT: {
        if (!test->answersItemText)
            return FALSE;
        auto* request = reinterpret_cast<ACCESSIBLEITEMTEXT*>(lParam);
        const std::string text = "line " + std::to_string(request->itemData);
        std::strncpy(request->text, text.c_str(), static_cast<std::size_t>(request->textMax));
        return TRUE;
    }
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

void AccessibilityTest::SetUp()
{
    LayerTest::SetUp();
    // Set before the window is made, because creating it already calls the procedure.
    g_current = this;
    WNDCLASS wc;
    wc.lpfnWndProc = &AccessibilityTest::procedure;
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = "AccessibilityTestWindow";
    ASSERT_NE(RegisterClass(&wc), 0);
    bar = CreateMenu();
    fileMenu = CreatePopupMenu();
    // Tests address these items by position: Open 0, Save 1, the separator 2, Keep on Top 3.
    AppendMenu(fileMenu, MF_STRING, 101, "&Open...\tCtrl+O");
    AppendMenu(fileMenu, MF_STRING | MF_GRAYED, 102, "&Save");
    AppendMenu(fileMenu, MF_SEPARATOR, 0, nullptr);
    AppendMenu(fileMenu, MF_STRING | MF_CHECKED, 103, "&Keep on Top");
    AppendMenu(bar, MF_POPUP, fileMenu, "&File");
    AppendMenu(bar, MF_STRING, 110, "&Help");
    top = CreateWindow("AccessibilityTestWindow", "Adding Machine", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 400, 300, 0,
                       bar, 0, nullptr);
    ASSERT_NE(top, 0);
    pump();
}

void AccessibilityTest::TearDown()
{
    // The listener may be a member of this fixture, so it must be unhooked before the fixture
    // goes.
    platform::accessibleListener() = nullptr;
    g_current = nullptr;
    LayerTest::TearDown();
}

HWND AccessibilityTest::create(const char* className, const char* text, DWORD style, RECT rect, int id)
{
    // The rectangle gives edges, the call wants sizes: { 0, 30, 50, 50 } makes a window 50 wide
    // and 20 high.
    return CreateWindow(className, text, WS_CHILD | WS_VISIBLE | style, rect.left, rect.top, rect.right - rect.left,
                        rect.bottom - rect.top, top, static_cast<HMENU>(id), 0, nullptr);
}

void AccessibilityTest::listen()
{
    recorder.listening = true;
    platform::accessibleListener() = &recorder;
}
