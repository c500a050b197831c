/*
 * Lets the user edit a file name in place: the caller's buffer fills the edit field at the start
 * and takes the text back on OK. Cancel leaves it untouched.
 */
#include "framework/FileNameDialog.h"

namespace {

constexpr int FILE_NAME_EDIT = 101;

}  // namespace

FileNameDialog::FileNameDialog(LPCSTR caption, char* buffer, WORD bufferSize)
    : m_caption(caption), m_buffer(buffer), m_bufferSize(bufferSize)
{
}

LRESULT FileNameDialog::handleMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        SetWindowText(dialog, m_caption);
        SetDlgItemText(dialog, FILE_NAME_EDIT, m_buffer);
        return 1;
    case WM_COMMAND:
        if (wParam == IDOK) {
            // The size limits the copy, so a longer name is cut to fit.
            GetDlgItemText(dialog, FILE_NAME_EDIT, m_buffer, m_bufferSize);
            EndDialog(dialog, IDOK);
            return 1;
        }
        if (wParam == IDCANCEL) {
            EndDialog(dialog, IDCANCEL);
            return 1;
        }
        return 0;
    default:
        return 0;
    }
}
