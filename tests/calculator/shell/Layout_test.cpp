// The column of components and the window size that follows from it.
#include "ShellTest.h"

#include "common/CommandIds.h"
#include "common/ModuleState.h"

#include <vector>

namespace {

using LayoutTest = ShellTest;

// A component whose settingsKey is null is reported as the entry line, so a failure in the column
// test still names its component.
const char* nameOf(const Component& component)
{
    return component.settingsKey ? component.settingsKey : "entry line";
}

// Each key is written out as 0 because a component left out of the profile is shown. The shorter
// profiles in the gap test rely on that: they omit Trig and expect the trigonometry bar to have a
// window.
constexpr const char* NothingButTheEntryLine =
    "[Nubrik]\nHistory=0\nMemory=0\nStatistics=0\nFunctions=0\nTrig=0\nFinance=0\nNumpad=0\n";

TEST_F(LayoutTest, EveryComponentShownStandsInOneColumn)
{
    startCalculator();
    MainWindow& w = *window;
    // The order here is the expected order from top to bottom. The loop carries expectedTop from
    // one component to the next, so a change of order in the window has to be repeated here.
    std::vector<Component*> column = { &w.tape, &w.memoryBar, &w.statisticsBar, &w.entryLine,
                                       &w.functionsBar, &w.trigBar, &w.financeBar, &w.numberPad };
    int expectedTop = vertical(4);
    for (Component* component : column) {
        // A hidden component has no window and takes no place in the column, so its rectangle
        // would say nothing; the test stops here instead.
        ASSERT_NE(component->componentWindow, 0);
        // Two units above the trigonometry bar, three between the others.
        if (component == &w.trigBar)
            expectedTop -= vertical(1);
        EXPECT_EQ(component->y, expectedTop) << nameOf(*component);
        EXPECT_EQ(component->x, horizontal(4)) << nameOf(*component);
        EXPECT_EQ(component->width, horizontal(108)) << nameOf(*component);
        // The next top is built from the component's actual place, not the expected one, so one
        // misplaced component does not make the rest fail too. In dialog units, a 12-unit bar at 4
        // puts the next at 4 + 12 + 3 = 19, or at 18 if that is the trigonometry bar.
        expectedTop = component->y + component->height + vertical(3);
    }
    // The bars' windows stand where their rectangles say.
    for (Component* bar : { static_cast<Component*>(&w.memoryBar), static_cast<Component*>(&w.trigBar) }) {
        RECT rect = clientRectOf(bar->componentWindow);
        EXPECT_EQ(rect.top, bar->y);
        EXPECT_EQ(rect.bottom - rect.top, bar->height);
    }
    // The number pad ends the column, so the client area ends one margin of 4 units below it. The
    // width follows the same way: 4 + 108 + 4 = 116.
    RECT last = clientRectOf(w.numberPad.componentWindow);
    EXPECT_EQ(clientRect().bottom, last.bottom + vertical(4));
    EXPECT_EQ(clientRect().right, horizontal(116));
    EXPECT_EQ(last.bottom - last.top, vertical(54));
}

TEST_F(LayoutTest, OnlyTheEntryLineLeavesTwentyUnitsOfClientHeight)
{
    startCalculator(NothingButTheEntryLine);
    EXPECT_EQ(clientRect().bottom, vertical(4 + 12 + 4));
    EXPECT_EQ(window->memoryBar.componentWindow, 0);
    EXPECT_EQ(window->tape.componentWindow, 0);
    RECT entry = clientRectOf(window->entryLine.componentWindow);
    EXPECT_EQ(entry.top, vertical(4));
    EXPECT_EQ(entry.bottom - entry.top, vertical(12));
}

// The trigonometry bar stands one unit closer to what is above it: two
// units after a shown component, three at the top of the column.
TEST_F(LayoutTest, TheGapAboveTheTrigonometryBarIsOneUnitLess)
{
    // The sums follow the column downwards: margin, component, gap, and so on to the bottom
    // margin. For functions then trig, the bar's top is 4 + 12 + 3 + 12 + 2 = 33 units and the
    // client height 33 + 23 + 4 = 60.
    struct Case {
        const char* name;
        const char* profile;
        int trigTop;       // vertical dialog units
        int clientHeight;  // vertical dialog units
    } cases[] = {
        { "entry line then trig", "[Nubrik]\nHistory=0\nMemory=0\nStatistics=0\nFunctions=0\nFinance=0\nNumpad=0\n",
          4 + 12 + 2, 4 + 12 + 2 + 23 + 4 },
        { "functions then trig", "[Nubrik]\nHistory=0\nMemory=0\nStatistics=0\nFinance=0\nNumpad=0\n",
          4 + 12 + 3 + 12 + 2, 4 + 12 + 3 + 12 + 2 + 23 + 4 },
        { "trig then finance", "[Nubrik]\nHistory=0\nMemory=0\nStatistics=0\nFunctions=0\nNumpad=0\n",
          4 + 12 + 2, 4 + 12 + 2 + 23 + 3 + 12 + 4 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startCalculator(c.profile);
        ASSERT_NE(window->trigBar.componentWindow, 0);
        EXPECT_EQ(window->trigBar.y, vertical(c.trigTop));
        EXPECT_EQ(clientRect().bottom, vertical(c.clientHeight));
        // Without the tape the window cannot be made smaller than it is.
        RECT frame;
        GetWindowRect(mainWindowHandle, &frame);
        EXPECT_EQ(window->minimumHeight, frame.bottom - frame.top);
        // The next turn starts a calculator with another profile, so this one has to end first.
        stopCalculator();
    }
}

TEST_F(LayoutTest, HidingAndShowingTheMemoryBarKeepsTheRegister)
{
    startCalculator();
    // S stores the entry in the register. The value must differ from an empty register's, or the
    // comparison at the end would prove nothing.
    typeKeys("42S");
    ASSERT_EQ(window->memoryBar.memory, 42.0);
    // The old handle is kept to show that hiding destroys the bar's window instead of making it
    // invisible. The register therefore has to live in the memoryBar object, and the M has to be
    // shown again from it.
    HWND before = window->memoryBar.componentWindow;
    sendCommand(CMD_MEMORY);
    EXPECT_EQ(window->memoryBar.componentWindow, 0);
    EXPECT_FALSE(IsWindow(before));
    EXPECT_FALSE(isChecked(CMD_MEMORY));
    sendCommand(CMD_MEMORY);
    ASSERT_NE(window->memoryBar.componentWindow, 0);
    EXPECT_TRUE(isChecked(CMD_MEMORY));
    EXPECT_EQ(window->memoryBar.memory, 42.0);
    EXPECT_EQ(windowText(window->memoryBar.indicator), "M");
}

TEST_F(LayoutTest, HidingAndShowingTheTrigonometryBarKeepsTheAngleMode)
{
    startCalculator();
    sendCommand(CMD_RAD);
    sendCommand(CMD_TRIGONOMETRY);
    EXPECT_EQ(window->trigBar.componentWindow, 0);
    sendCommand(CMD_INV);  // with the bar hidden: state only
    EXPECT_EQ(window->trigBar.inverse, 1);
    sendCommand(CMD_TRIGONOMETRY);
    // Rad was chosen while the bar was shown and Inv while it had no window. This window is new,
    // so its check marks can come only from the state that trigBar kept.
    HWND bar = window->trigBar.componentWindow;
    ASSERT_NE(bar, 0);
    EXPECT_EQ(IsDlgButtonChecked(bar, CMD_RAD), 1u);
    EXPECT_EQ(IsDlgButtonChecked(bar, CMD_DEG), 0u);
    EXPECT_EQ(IsDlgButtonChecked(bar, CMD_INV), 1u);
}

TEST_F(LayoutTest, HidingABarShrinksTheWindowByItsHeightAndGap)
{
    startCalculator();
    int before = clientRect().bottom;
    sendCommand(CMD_NUMBER_PAD);
    // The pad's 54 units go together with the 3-unit gap above it; the bottom margin of 4 units
    // stays.
    EXPECT_EQ(clientRect().bottom, before - vertical(54 + 3));
}

TEST_F(LayoutTest, UserResizeChangesOnlyTheNumberOfTapeLines)
{
    startCalculator();
    WORD linesBefore = window->tape.lines;
    RECT before;
    GetWindowRect(mainWindowHandle, &before);
    // All of the client height except the tape's share. If it is the same after the resize, the
    // whole change went to the tape.
    int fixedPart = clientRect().bottom - window->tape.layoutHeight();
    RECT entryBefore = clientRectOf(window->entryLine.componentWindow);

    // The 200 pixels need not be a whole number of tape lines, so the test asks for more lines,
    // not for an exact count.
    headless::resizeByUser(mainWindowHandle, before.right - before.left,
                           (before.bottom - before.top) + 200);
    runQueue();
    EXPECT_GT(window->tape.lines, linesBefore);
    RECT after;
    GetWindowRect(mainWindowHandle, &after);
    EXPECT_EQ(after.right - after.left, before.right - before.left);
    // The window snaps to whole tape lines: all else keeps its size.
    EXPECT_EQ(clientRect().bottom - window->tape.layoutHeight(), fixedPart);
    // Just the height is compared: the entry line stands below the tape and moves down as the tape
    // grows.
    RECT entryAfter = clientRectOf(window->entryLine.componentWindow);
    EXPECT_EQ(entryAfter.bottom - entryAfter.top, entryBefore.bottom - entryBefore.top);
}

TEST_F(LayoutTest, EchoToAHiddenBarDoesNothing)
{
    startCalculator(NothingButTheEntryLine);
    // Without a window there is no button to press, and the 0 tells the caller so. With the pad
    // shown, the same key returns 1 in the next test.
    EXPECT_EQ(window->numberPad.flashButton('5'), 0);
    EXPECT_EQ(window->memoryBar.flashButton('S'), 0);
    EXPECT_EQ(window->trigBar.trigCommand(CMD_SIN), 0);
}

TEST_F(LayoutTest, FlashReturnsTheFocusToTheMainWindow)
{
    startCalculator();
    EXPECT_EQ(window->numberPad.flashButton('5'), 1);
    EXPECT_EQ(GetFocus(), mainWindowHandle);
    // The pad is shown here, but q is not one of its keys.
    EXPECT_EQ(window->numberPad.flashButton('q'), 0);
}

TEST_F(LayoutTest, ClickingDegAgainKeepsTheFocusOnTheMainWindow)
{
    startCalculator();
    HWND deg = GetDlgItem(window->trigBar.componentWindow, CMD_DEG);
    ASSERT_NE(deg, 0);
    RECT rect;
    GetClientRect(deg, &rect);
    // A clicked button normally takes the focus, so the focus must have been handed back by the
    // time the queue is empty.
    headless::click(deg, { rect.right / 2, rect.bottom / 2 });
    runQueue();
    EXPECT_EQ(window->trigBar.angleMode, CMD_DEG);
    EXPECT_EQ(GetFocus(), mainWindowHandle);
}

}  // namespace

namespace {

TEST_F(LayoutTest, EnlargingTheWindowBringsAHiddenTapeBack)
{
    startCalculator("[Nubrik]\nHistory=0\n");
    ASSERT_EQ(window->tape.componentWindow, 0);
    RECT before;
    GetWindowRect(mainWindowHandle, &before);
    // A tape line is 8 units high, so 40 more units leave room for several lines even after the
    // gap.
    headless::resizeByUser(mainWindowHandle, before.right - before.left, (before.bottom - before.top) + vertical(40));
    runQueue();
    EXPECT_EQ(window->tape.shown, 1);
    EXPECT_NE(window->tape.componentWindow, 0);
    EXPECT_GT(window->tape.lines, 0);
    EXPECT_TRUE(isChecked(CMD_TAPE));
}

TEST_F(LayoutTest, TapeConfigurationLaysTheWindowOutAgain)
{
    startCalculator();
    int withTape = clientRect().bottom;
    // Both heights are taken while the tape is still shown. The share has to include the gap below
    // the list, since the window shrinks by exactly this amount.
    int tapeShare = window->tape.layoutHeight();
    // The dialog is answered from the idle handler, which must be in place before the command
    // opens it. The handler returns false until the dialog can be found, and is removed afterwards
    // so that it does not act on later idle time.
    headless::setIdleHandler([]() {
        HWND dialog = FindWindow(DIALOG_CLASS, "Tape Configuration");
        if (dialog == 0)
            return false;
        CheckDlgButton(dialog, 103, 0);  // Show List? off
        SendMessage(dialog, WM_COMMAND, IDOK, 0);
        return true;
    });
    sendCommand(CMD_TAPE);
    headless::setIdleHandler(nullptr);
    EXPECT_EQ(window->tape.shown, 0);
    EXPECT_EQ(window->tape.componentWindow, 0);
    EXPECT_EQ(clientRect().bottom, withTape - tapeShare);
}

}  // namespace
