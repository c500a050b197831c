// The main window's column of components and the window size that follows
// from it.
#include "shell/MainWindow.h"

#include "framework/Framework.h"

namespace {

constexpr int ColumnTopGap = 4;      // vertical dialog units above the first component
constexpr int ComponentGap = 3;      // between components
constexpr int BottomMargin = 4;
constexpr int ClientWidthUnits = 116;
constexpr DWORD MainWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX;

// The client height of everything but the tape, from the last layout.
int g_fixedHeight = 0;
// Moving the window during a layout sends WM_SIZE, which would lay out again.
bool g_layoutInProgress = false;

}  // namespace

void MainWindow::layoutWindow(int showCommand, int newClientHeight)
{
    if (g_layoutInProgress)
        return;
    g_layoutInProgress = true;

    if (newClientHeight != 0)
        tape.fitToHeight(newClientHeight - g_fixedHeight + 1);

    int y = 0;
    int gap = ColumnTopGap;
    placeComponent(tape, y, gap);
    placeComponent(memoryBar, y, gap);
    placeComponent(statisticsBar, y, gap);
    placeComponent(entryLine, y, gap);
    placeComponent(functionsBar, y, gap);
    // The trigonometry bar sits one unit closer to what is above it.
    if (trigBar.shown)
        --gap;
    placeComponent(trigBar, y, gap);
    placeComponent(financeBar, y, gap);
    placeComponent(numberPad, y, gap);
    y += dialogUnitsToPixels(BottomMargin, 8);

    int tapeHeight = tape.layoutHeight();
    g_fixedHeight = y - tapeHeight;
    RECT frame { 0, 0, dialogUnitsToPixels(ClientWidthUnits, 4), y };
    AdjustWindowRect(&frame, MainWindowStyle, TRUE);
    minimumHeight = (frame.bottom - frame.top) - tapeHeight;

    HWND hwnd = windowHandle();
    // A drag of the frame moves in whole tape lines. The steps go first: a
    // window manager holds a resize request to the steps it knows.
    if (tape.shown)
        SetWindowHeightStep(hwnd, minimumHeight + Tape::overhead(), Tape::lineHeight());
    else
        SetWindowHeightStep(hwnd, 0, 0);
    RECT current;
    GetWindowRect(hwnd, &current);
    MoveWindow(hwnd, current.left, current.top, frame.right - frame.left, frame.bottom - frame.top, FALSE);
    InvalidateRect(hwnd, nullptr, TRUE);
    // Once the window has its width, before it is first shown.
    if (!m_placedOnScreen) {
        keepTitleBarOnScreen();
        m_placedOnScreen = true;
    }
    show(showCommand);

    g_layoutInProgress = false;
}

void MainWindow::placeComponent(Component& component, int& y, int& gap)
{
    if (!component.shown) {
        if (component.componentWindow != 0)
            component.destroy();
        return;
    }
    y += dialogUnitsToPixels(gap, 8);
    if (component.componentWindow != 0)
        component.moveTo(y);
    else
        component.create(y);
    y += component.height;
    gap = ComponentGap;
}
