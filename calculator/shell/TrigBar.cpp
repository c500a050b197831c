#include "shell/TrigBar.h"

#include "common/CommandIds.h"
#include "common/ModuleState.h"

namespace {

constexpr int BarHeight = 23;  // vertical dialog units

}  // namespace

TrigBar::TrigBar()
    : ComponentBar("Trig", CMD_TRIGONOMETRY)
{
}

HWND TrigBar::create(int newY)
{
    HWND dialog = createBar("TRIGBAR", BarHeight, newY);
    if (dialog == 0)
        return 0;
    // Inv and Hyp may have been set from the keyboard while the bar was
    // hidden; the new bar shows them as they are.
    showState();
    return dialog;
}

void TrigBar::showState()
{
    HWND dialog = componentWindow;
    if (dialog == 0)
        return;
    CheckRadioButton(dialog, CMD_DEG, CMD_RAD, angleMode);
    CheckDlgButton(dialog, CMD_INV, inverse);
    CheckDlgButton(dialog, CMD_HYP, hyperbolic);
}

LRESULT TrigBar::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_COMMAND || !isStateControl(wParam))
        return ComponentBar::handleMessage(message, wParam, lParam);
    // A click reaches the bar without passing the main window's commands,
    // so the demonstration's lock is kept here too: the state stays, and
    // the buttons, which check themselves when clicked, show it again.
    if (demoLock) {
        showState();
        SetFocus(mainWindowHandle);
        return 1;
    }
    HWND dialog = componentWindow;
    switch (wParam) {
    case CMD_DEG:
    case CMD_RAD:
        angleMode = wParam;
        if (dialog)
            CheckRadioButton(dialog, CMD_DEG, CMD_RAD, wParam);
        break;
    case CMD_INV:
        inverse = inverse ? 0 : 1;
        if (dialog)
            CheckDlgButton(dialog, CMD_INV, inverse);
        break;
    case CMD_HYP:
        hyperbolic = hyperbolic ? 0 : 1;
        if (dialog)
            CheckDlgButton(dialog, CMD_HYP, hyperbolic);
        break;
    }
    SetFocus(mainWindowHandle);
    return 1;
}

BOOL TrigBar::takeInv()
{
    BOOL wasInverse = inverse;
    clearInvHyp(CMD_INV);
    return wasInverse;
}

void TrigBar::clearInvHyp(WORD which)
{
    if (inverse && (which == 0 || which == CMD_INV)) {
        if (componentWindow)
            CheckDlgButton(componentWindow, CMD_INV, 0);
        inverse = 0;
    }
    if (hyperbolic && (which == 0 || which == CMD_HYP)) {
        if (componentWindow)
            CheckDlgButton(componentWindow, CMD_HYP, 0);
        hyperbolic = 0;
    }
}

WORD TrigBar::trigCommand(WORD id)
{
    if (isStateControl(id))
        return handleMessage(WM_COMMAND, id, 0) == 1 ? 1 : 0;
    return flashButton(id);
}

bool TrigBar::isStateControl(WORD id)
{
    return id == CMD_DEG || id == CMD_RAD || id == CMD_INV || id == CMD_HYP;
}
