/*
 * Gives the control tests a parent window that writes down what its controls tell it. SetUp
 * registers the class and creates the window, create() puts controls into it, and parentProcedure
 * turns their messages into records that the tests read and clearRecords() empties. The static
 * procedure finds the running test through g_current, so that pointer must be set before the
 * window exists and cleared before the base class tears down.
 */
#include "ControlsFixture.h"

namespace {

ControlsTest* g_current = nullptr;

}  // namespace

LRESULT CALLBACK ControlsTest::parentProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    ControlsTest* test = g_current;
    if (!test)
        return DefWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_COMMAND: {
        // The control is in the low word and its code in the high word: 0x00020005 is code 2 from
        // window 5.
        const auto packed = static_cast<std::uintptr_t>(lParam);
        test->notifications.push_back(Notification { wParam, LOWORD(packed), HIWORD(packed) });
        return 0;
    }
    case WM_MEASUREITEM:
        reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = test->measuredItemHeight;
        return TRUE;
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        test->drawn.push_back(DrawnItem { item->itemID, item->itemAction, item->itemState, item->rcItem, item->itemData });
        return TRUE;
    }
    case WM_DELETEITEM:
        test->deleted.push_back(reinterpret_cast<const DELETEITEMSTRUCT*>(lParam)->itemID);
        return TRUE;
    case WM_CHARTOITEM: {
        const auto packed = static_cast<std::uintptr_t>(lParam);
        // The high word is signed here, so 0xFFFF is recorded as -1 and not 65535.
        test->charsToItem.push_back(CharToItem { wParam, LOWORD(packed), static_cast<INT16>(HIWORD(packed)) });
        return test->charToItemAnswer;
    }
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

void ControlsTest::SetUp()
{
    LayerTest::SetUp();
    g_current = this;
    WNDCLASS wc;
    wc.lpfnWndProc = &ControlsTest::parentProcedure;
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = "ControlsTestParent";
    ASSERT_NE(RegisterClass(&wc), 0);
    parent = CreateWindow("ControlsTestParent", "Controls", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 400, 300, 0, 0, 0, nullptr);
    ASSERT_NE(parent, 0);
    pump();
}

void ControlsTest::TearDown()
{
    // Messages that still arrive during the teardown then go to DefWindowProc and not into this
    // test's records.
    g_current = nullptr;
    LayerTest::TearDown();
}

HWND ControlsTest::create(const char* className, const char* text, DWORD style, RECT rect, int id)
{
    // The rectangle holds edges, CreateWindow wants sizes: 10 to 90 becomes a width of 80. For a
    // child window the menu argument carries the id.
    HWND hwnd = CreateWindow(className, text, WS_CHILD | WS_VISIBLE | style, rect.left, rect.top,
                             rect.right - rect.left, rect.bottom - rect.top, parent, static_cast<HMENU>(id), 0, nullptr);
    EXPECT_NE(hwnd, 0) << className;
    pump();
    return hwnd;
}

std::vector<WORD> ControlsTest::codesFrom(HWND control) const
{
    std::vector<WORD> codes;
    for (const Notification& n : notifications) {
        if (n.control == control)
            codes.push_back(n.code);
    }
    return codes;
}

void ControlsTest::clearRecords()
{
    // Only the records go; measuredItemHeight and charToItemAnswer keep what the test set.
    notifications.clear();
    drawn.clear();
    deleted.clear();
    charsToItem.clear();
}

std::string ControlsTest::windowText(HWND hwnd)
{
    char buffer[512] = {};
    GetWindowText(hwnd, buffer, sizeof buffer);
    return buffer;
}

POINT ControlsTest::centreOf(HWND hwnd)
{
    RECT client;
    GetClientRect(hwnd, &client);
    return POINT { client.right / 2, client.bottom / 2 };
}
