/*
 * Lets the user edit three WORDs that stay with the caller, reached through pointers that must
 * outlive the dialog. WM_INITDIALOG stores the window handle the other steps use and loads the
 * controls. Toggling the check box then enables or disables the count field. OK checks the count
 * before it writes anything back, and Cancel ends the dialog with the three values untouched.
 */
#include "tape/TapeConfigDialog.h"

namespace {

constexpr INT16 MinimumLines = 1;
constexpr INT16 MaximumLines = 25;

}  // namespace

TapeConfigDialog::TapeConfigDialog(WORD* exitStyle, WORD* lines, WORD* shown)
    : m_exitStyle(exitStyle)
    , m_lines(lines)
    , m_shown(shown)
{
}

LRESULT TapeConfigDialog::handleMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        m_dialog = dialog;
        initialise();
        return TRUE;
    }
    if (message != WM_COMMAND)
        return FALSE;
    switch (LOWORD(wParam)) {
    case ShowListCheck:
        EnableWindow(GetDlgItem(m_dialog, LinesEdit), IsDlgButtonChecked(m_dialog, ShowListCheck) ? TRUE : FALSE);
        return TRUE;
    case IDOK:
        accept();
        return TRUE;
    case IDCANCEL:
        EndDialog(m_dialog, IDCANCEL);
        return TRUE;
    default:
        return FALSE;
    }
}

void TapeConfigDialog::initialise()
{
    // The radio ids run in the order of the exit styles: style 2 gives 105 + 2 = 107, the asking
    // button.
    CheckRadioButton(m_dialog, SaveTapeRadio, AskAboutSavingRadio, SaveTapeRadio + *m_exitStyle);
    SetDlgItemInt(m_dialog, LinesEdit, *m_lines, FALSE);
    // A hidden list sends the check box's own command, so that its handler disables the count
    // field.
    if (*m_shown)
        CheckDlgButton(m_dialog, ShowListCheck, BST_CHECKED);
    else
        SendMessage(m_dialog, WM_COMMAND, ShowListCheck, 0);
}

void TapeConfigDialog::accept()
{
    BOOL translated = FALSE;
    // The count is read unsigned and checked as a signed 16-bit number, so
    // that text that is no number (0) and huge values are both refused.
    INT16 count = static_cast<INT16>(GetDlgItemInt(m_dialog, LinesEdit, &translated, FALSE));
    // A refused count leaves the dialog open, with none of the three values changed yet.
    if (count > MaximumLines || count < MinimumLines) {
        MessageBox(m_dialog, "Number lines must be between 1 and 25!", nullptr, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    *m_lines = static_cast<WORD>(count);
    *m_shown = IsDlgButtonChecked(m_dialog, ShowListCheck) ? 1 : 0;
    if (IsDlgButtonChecked(m_dialog, IgnoreTapeRadio))
        *m_exitStyle = 1;
    else if (IsDlgButtonChecked(m_dialog, SaveTapeRadio))
        *m_exitStyle = 0;
    else
        *m_exitStyle = 2;
    EndDialog(m_dialog, IDOK);
}
