// A top-level window holding the controls under test. Its procedure
// records what the controls tell their parent (WM_COMMAND notifications,
// WM_DRAWITEM, WM_DELETEITEM, WM_CHARTOITEM) and answers WM_MEASUREITEM
// and WM_CHARTOITEM as the test sets it up.
#pragma once

#include "controls/Accessibility.h"
#include "support/LayerTest.h"

#include <string>
#include <vector>

struct Notification {
    WORD id = 0;
    HWND control = 0;
    WORD code = 0;
};

struct DrawnItem {
    int itemID = 0;
    UINT action = 0;
    UINT state = 0;
    RECT rect;
    ULONG_PTR data = 0;
};

struct CharToItem {
    WPARAM character = 0;
    HWND list = 0;
    int caret = 0;
};

class ControlsTest : public LayerTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A visible child of the parent window.
    HWND create(const char* className, const char* text, DWORD style, RECT rect, int id);
    // Dispatches what input and painting left in the queue.
    static void pump() { headless::pumpMessages(); }
    std::vector<WORD> codesFrom(HWND control) const;
    void clearRecords();
    static std::string windowText(HWND hwnd);
    static POINT centreOf(HWND hwnd);

    HWND parent = 0;
    // What the parent answers.
    UINT measuredItemHeight = 20;
    LRESULT charToItemAnswer = -1;
    // What the parent heard.
    std::vector<Notification> notifications;
    std::vector<DrawnItem> drawn;
    std::vector<int> deleted;
    std::vector<CharToItem> charsToItem;

private:
    static LRESULT CALLBACK parentProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
};
