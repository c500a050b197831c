// Which bar buttons flash when a key is typed: the button of the mapped
// code on the number pad, finance, functions, trigonometry and memory
// bars, never on the statistics bar.
#include "ShellTest.h"

#include "common/CommandIds.h"
#include "common/ModuleState.h"
#include "platform/Headless.h"

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Finds out which bar buttons are pressed down when a key is typed, by putting a recording window
// procedure in front of the procedure of each control on the bars. The fixture installs it once
// the calculator has built its bars and takes it out before they are destroyed. In between,
// recordFlash adds a bar name and control id to a shared list, and the tests compare the whole
// list, so an extra flash on another bar fails as surely as a missing one.
struct Flash {
    std::string bar;
    int id;
    bool operator==(const Flash&) const = default;
};

// GoogleTest finds this by its name and argument type and uses it in failure messages, which would
// otherwise show the raw bytes of the struct.
void PrintTo(const Flash& flash, std::ostream* out)
{
    *out << flash.bar << " " << flash.id;
}

// These are globals because a window procedure is a plain function and gets no pointer to the
// fixture.
std::vector<Flash> g_flashes;
// Maps each watched control to its bar's name and its original procedure, which is needed both to
// pass messages on and to restore the control.
std::map<HWND, std::pair<std::string, WNDPROC>> g_watched;

// A BM_SETSTATE with a nonzero wParam pushes the button down and one with zero releases it, so
// counting only the first records a flash once. Every message still goes on to the original
// procedure, so the control keeps working as before.
LRESULT recordFlash(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto& [bar, original] = g_watched.at(hwnd);
    if (message == BM_SETSTATE && wParam != 0)
        g_flashes.push_back({ bar, GetDlgCtrlID(hwnd) });
    return CallWindowProc(original, hwnd, message, wParam, lParam);
}

class KeyEchoTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        startCalculator();
        // The bars' windows exist only after the start, so they can't be watched earlier.
        watch("numpad", window->numberPad.componentWindow);
        watch("finance", window->financeBar.componentWindow);
        watch("functions", window->functionsBar.componentWindow);
        watch("trig", window->trigBar.componentWindow);
        watch("memory", window->memoryBar.componentWindow);
        watch("statistics", window->statisticsBar.componentWindow);
    }

    // The order matters: the original procedures go back first, because recordFlash looks up its
    // window with at(), which throws once the map is empty, and the base TearDown comes last.
    // Controls that are already gone are skipped.
    void TearDown() override
    {
        for (auto& [hwnd, watched] : g_watched) {
            if (IsWindow(hwnd))
                SetWindowLongPtr(hwnd, GWL_WNDPROC, reinterpret_cast<LRESULT>(watched.second));
        }
        g_watched.clear();
        g_flashes.clear();
        ShellTest::TearDown();
    }

    static void watch(const char* bar, HWND dialog)
    {
        ASSERT_NE(dialog, 0) << bar;
        for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            auto original = reinterpret_cast<WNDPROC>(GetWindowLongPtr(child, GWL_WNDPROC));
            // The entry is stored before the procedure is swapped, so that a message arriving
            // right after the swap finds it.
            g_watched[child] = { bar, original };
            SetWindowLongPtr(child, GWL_WNDPROC, reinterpret_cast<LRESULT>(&recordFlash));
        }
    }
};

TEST_F(KeyEchoTest, TypedKeyFlashesTheButtonOfItsMappedCode)
{
    struct Case {
        const char* name;
        char typed;
        std::vector<Flash> flashes;
    } cases[] = {
        { "digit", '7', { { "numpad", '7' } } },
        { "Enter is =", 13, { { "numpad", '=' } } },
        { "* is x", '*', { { "numpad", 'x' } } },
        { "p is %", 'p', { { "numpad", '%' } } },
        { "Ctrl+Enter is S", 10, { { "numpad", 's' } } },
        { "Ctrl+L is CE", 12, { { "numpad", 12 } } },
        { "finance Loan", 'L', { { "finance", 'L' } } },
        { "finance Inv, not trig Inv", 'I', { { "finance", 'I' } } },
        { "functions Log", 'l', { { "functions", 'l' } } },
        { "functions X^Y", '^', { { "functions", '^' } } },
        { "memory MC", 'C', { { "memory", 'C' } } },
        { "memory MS, not the pad's S", 'S', { { "memory", 'S' } } },
        { "statistics Cnt does not flash", 'c', {} },
        { "statistics Ave does not flash", 'a', {} },
        { "statistics Use does not flash", 'u', {} },
        { "no button", 'z', {} },
    };
    // Locked, the engine ignores the keys (no messages for 'c' or 'L'),
    // while the echo still flashes.
    sendCommand(CMD_LOCK, 1);
    for (const Case& c : cases) {
        // Cleared in each round so that the comparison covers this key alone, including the rows
        // that expect no flash.
        g_flashes.clear();
        typeKeys(std::string(1, c.typed));
        EXPECT_EQ(g_flashes, c.flashes) << c.name;
        EXPECT_EQ(GetFocus(), mainWindowHandle) << c.name;
    }
    sendCommand(CMD_LOCK, 0);
}

// What a typed key did is on the screen at once: the entry line is shown
// before the program waits again, its button's flash only at that wait.
TEST_F(KeyEchoTest, TypedKeyShowsTheEntryLineAtOnceAndItsFlashLater)
{
    RECT frame {};
    GetWindowRect(mainWindowHandle, &frame);
    // The shown parts are measured from the main window's corner and GetWindowRect gives screen
    // positions, so the frame's origin is subtracted. Strict comparisons mean that rectangles
    // which merely touch do not overlap.
    const auto overlaps = [&](const RECT& part, HWND control) {
        RECT shown {};
        GetWindowRect(control, &shown);
        return part.left < shown.right - frame.left && part.right > shown.left - frame.left
               && part.top < shown.bottom - frame.top && part.bottom > shown.top - frame.top;
    };
    struct Case {
        const char* keys;
        int button;
    } cases[] = { { "7", '7' }, { "+", '+' }, { "\r", '=' } };
    for (const Case& c : cases) {
        const HWND button = GetDlgItem(window->numberPad.componentWindow, c.button);
        ASSERT_NE(button, 0) << c.keys;
        // Taking the list also empties it; this call discards earlier drawing so that the next one
        // holds only what the key caused.
        headless::takeShownAtOnce(mainWindowHandle);
        typeKeys(c.keys);
        const std::vector<std::vector<RECT>> shown = headless::takeShownAtOnce(mainWindowHandle);
        bool entryShown = false;
        bool flashShown = false;
        for (const std::vector<RECT>& showing : shown)
            for (const RECT& part : showing) {
                entryShown = entryShown || overlaps(part, window->entryLine.textWindow());
                flashShown = flashShown || overlaps(part, button);
            }
        EXPECT_TRUE(entryShown) << "the entry line was not shown at once for " << c.keys;
        EXPECT_FALSE(flashShown) << "the flash of " << c.keys << " was shown before the wait";
    }
}

TEST_F(KeyEchoTest, CharacterWithTheCodeOfABarFunctionFlashesNothing)
{
    // 1001 is the id of a real button, Sin on the trigonometry bar, so finding a button by the
    // bare character code would wrongly flash it.
    for (WORD character : { 1001, 1004, 1006, 1008 }) {
        g_flashes.clear();
        SendMessage(mainWindowHandle, WM_CHAR, character, 0);
        EXPECT_TRUE(g_flashes.empty()) << character;
    }
}

TEST_F(KeyEchoTest, FlashesEvenWhileLockedButTheKeyDoesNothing)
{
    sendCommand(CMD_LOCK, 1);
    typeKeys("5");
    // The flash is recorded while the entry line stays at 0, so the echo must run for a typed key
    // whether or not the lock then drops it.
    EXPECT_EQ(g_flashes, (std::vector<Flash> { { "numpad", '5' } }));
    EXPECT_EQ(entryText(), "0");
    sendCommand(CMD_LOCK, 0);
}

}  // namespace
