// A top-level window with a menu bar for the accessibility tests, and a
// listener that records the events the layer raises (with the window's
// description at that moment, since some windows live only inside a modal
// loop). The parent answers WM_GETACCESSIBLEITEMTEXT for owner-drawn lists.
#pragma once

#include "accessibility/AccessibleEvents.h"
#include "accessibility/AccessibleTree.h"
#include "support/LayerTest.h"

#include <string>
#include <vector>

struct RecordedEvent {
    platform::AccessibleEvent event;
    HWND window = 0;
    int item = -1;
    int count = 0;
    platform::AccessibleInfo described;
};

class EventRecorder final : public platform::AccessibleListener {
public:
    void accessibleEvent(const platform::AccessibleEventRecord& record) override;
    std::vector<RecordedEvent> events;
    std::vector<RecordedEvent> of(platform::AccessibleEvent kind) const;
};

class AccessibilityTest : public LayerTest {
protected:
    void SetUp() override;
    void TearDown() override;

    HWND create(const char* className, const char* text, DWORD style, RECT rect, int id);
    static void pump() { headless::pumpMessages(); }
    void listen();

    HWND top = 0;
    HMENU bar = 0;
    HMENU fileMenu = 0;
    EventRecorder recorder;
    // What the parent heard: WM_COMMAND as (wParam, notification code).
    std::vector<std::pair<WPARAM, WORD>> commands;
    // The owner-drawn items' texts the parent gives, by item data; none: it does not answer.
    bool answersItemText = true;

private:
    static LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
};
