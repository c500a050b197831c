#include "DemoDialog.h"

#include "DemoCalculator.h"
#include "InstallerIds.h"

namespace {

constexpr UINT StepTimer = 1;
constexpr UINT StepTimerMilliseconds = 3000;

}  // namespace

DemoDialog::DemoDialog(HWND calculator)
    : m_calculator(calculator)
{
}

LRESULT DemoDialog::handleMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        m_dialog = dialog;
        m_textControl = GetDlgItem(dialog, ID_DEMO_TEXT);
        return 1;
    case WM_COMMAND:
        if (wParam == ID_DEMO_NEXT) {
            KillTimer(m_dialog, StepTimer);
            nextStep();
            return 1;
        }
        if (wParam == ID_DEMO_STOP)
            return handleMessage(dialog, WM_CLOSE, 0, 0);
        return 0;
    case WM_TIMER:
        if (wParam != StepTimer)
            return 0;
        KillTimer(m_dialog, StepTimer);
        return handleMessage(dialog, WM_COMMAND, ID_DEMO_NEXT, 0);
    case WM_CLOSE:
        KillTimer(dialog, StepTimer);
        // A menu that a step opened in the calculator would keep its loop,
        // and with it this dialog's, running.
        activateDialog();
        EndDialog(dialog, 0);
        return 1;
    default:
        (void)lParam;
        return 0;
    }
}

void DemoDialog::nextStep()
{
    runStep(m_step);
    ++m_step;
}

void DemoDialog::showText(const char* text) { SetWindowText(m_textControl, text); }

void DemoDialog::lock(WORD on) { SendMessage(m_calculator, WM_COMMAND, CALCULATOR_LOCK, on); }

void DemoDialog::unlockedCharacters(std::string_view characters)
{
    lock(0);
    for (char c : characters)
        SendMessage(m_calculator, WM_CHAR, static_cast<unsigned char>(c), 0);
    lock(1);
}

void DemoDialog::unlockedCommands(std::initializer_list<WORD> commands)
{
    lock(0);
    for (WORD command : commands)
        SendMessage(m_calculator, WM_COMMAND, command, 0);
    lock(1);
}

// The keys are posted: the calculator's menu loop takes them once this
// step has returned, and the next step closes the menu again.
void DemoDialog::menuKeys(std::initializer_list<MenuKey> keys)
{
    SetActiveWindow(m_calculator);
    PostMessage(m_calculator, WM_SYSCOMMAND, SC_KEYMENU, 0);
    for (const MenuKey& key : keys)
        PostMessage(m_calculator, key.message, key.code, 0);
}

// Activating the dialog also ends a menu that the calculator has open.
void DemoDialog::activateDialog() { SetActiveWindow(m_dialog); }

void DemoDialog::startTimer(Then then)
{
    if (then == Then::Wait)
        return;
    // Without a timer the user presses Next; a menu left open is closed.
    if (SetTimer(m_dialog, StepTimer, StepTimerMilliseconds, nullptr) == 0 && then == Then::TimerElseActivate)
        activateDialog();
}

// After the Tab the calculator's tape has the focus: every selection is
// cleared, then lines 8 to 10 are selected.
void DemoDialog::selectTapeLines()
{
    HWND tape = GetFocus();
    if (tape == 0)
        return;
    SendMessage(tape, LB_SETSEL, 0, MAKELPARAM(0xFFFF, 0));
    SendMessage(tape, LB_SELITEMRANGE, 1, MAKELPARAM(8, 10));
}

// The calculator keeps its own limits: its width is fixed, and a height of
// 0 leaves the entry line alone.
void DemoDialog::resizeCalculator(int height)
{
    SetWindowPos(m_calculator, 0, 0, 0, 0, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void DemoDialog::finish()
{
    showText("Thank you for your time.  Demonstration complete.");
    EnableWindow(GetDlgItem(m_dialog, ID_DEMO_NEXT), FALSE);
    SetFocus(m_dialog);
    // The dialog gives the focus back to the control that had it, the
    // disabled Next; Stop Demo, the one way on, takes it instead.
    HWND stop = GetDlgItem(m_dialog, ID_DEMO_STOP);
    if (!IsWindowEnabled(GetFocus()))
        SendMessage(m_dialog, WM_NEXTDLGCTL, static_cast<WPARAM>(stop), TRUE);
}
