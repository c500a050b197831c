// A paste long enough to go in slices: the wait cursor shows, the tape
// shows the lines so far between slices, the user's typing waits until
// the paste has ended, and the result is that of one paste.
#include "ShellTest.h"

#include "engine/Engine.h"
#include "common/CommandIds.h"
#include "tape/PasteParser.h"

#include <string>

namespace {

// The calculator's engine with a slow clock: each pasted number takes a
// millisecond of the virtual clock, and the engine notes what the user
// would see meanwhile.
class SlowPasteEngine : public Engine {
public:
    SlowPasteEngine(MainWindow& window)
        : Engine(window.tape, window.memoryBar, window.entryLine, window.trigBar)
        , m_window(window)
    {
    }
    void onKey(WORD) override {}
    bool pasteItem(WORD command, double value, const char* opText) override
    {
        headless::advanceClock(1);
        ++items;
        if (items == 10)
            headless::typeText("7");
        HCURSOR cursor = SetCursor(0);
        SetCursor(cursor);
        waitCursorThroughout = waitCursorThroughout && cursor == LoadCursor(0, IDC_WAIT);
        entryUnchanged = entryUnchanged && m_window.entryLine.value() == 0.0;
        LRESULT listed = SendMessage(m_window.tape.componentWindow, LB_GETCOUNT, 0, 0);
        mostListed = listed > mostListed ? static_cast<int>(listed) : mostListed;
        return Engine::pasteItem(command, value, opText);
    }

    int items { 0 };
    bool waitCursorThroughout { true };
    bool entryUnchanged { true };
    int mostListed { 0 };

private:
    MainWindow& m_window;
};

class LongPasteTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        startCalculator();
    }
};

TEST_F(LongPasteTest, GoesInSlicesWithTheWaitCursorWhileTypingWaits)
{
    std::string text;
    for (int i = 0; i < 2000; ++i)
        text += std::to_string(i) + "\n";
    headless::setDesktopClipboardText(text);
    auto slow = std::make_unique<SlowPasteEngine>(*window);
    SlowPasteEngine& engine = *slow;
    window->engine = std::move(slow);

    sendCommand(CMD_PASTE_NUMBERS);
    EXPECT_EQ(engine.items, 2000);
    EXPECT_TRUE(engine.waitCursorThroughout);
    // The tape's list, empty at the start, caught up between slices: two
    // seconds of pasting make many slices.
    EXPECT_EQ(engine.mostListed, 150);
    // The typed 7 did not reach the entry during the paste.
    EXPECT_TRUE(engine.entryUnchanged);
    HCURSOR cursor = SetCursor(0);
    SetCursor(cursor);
    EXPECT_NE(cursor, LoadCursor(0, IDC_WAIT));

    // One paste's result: the last 150 numbers, each once, in order.
    ASSERT_EQ(window->tape.entries.count(), 150);
    double expected = 1850;
    for (TapeEntry* entry = window->tape.entries.first(); entry; entry = window->tape.entries.next())
        EXPECT_EQ(entry->value, expected++);
    // The list shows exactly the tape's entries, in order.
    HWND list = window->tape.componentWindow;
    ASSERT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 150);
    int index = 0;
    for (TapeEntry* entry = window->tape.entries.first(); entry; entry = window->tape.entries.next(), ++index) {
        ULONG_PTR data = 0;
        SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&data));
        EXPECT_EQ(reinterpret_cast<TapeEntry*>(data), entry) << index;
    }

    // Then the typing comes in.
    runQueue();
    EXPECT_EQ(entryText(), "7");
}

}  // namespace
