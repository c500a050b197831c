#include "shell/AboutDialog.h"

#include "framework/Framework.h"
#include "shell/AboutContent.h"

namespace {

// The OK button lies just below the template's height; the modal box grows
// by this much (vertical dialog units) to show it.
constexpr int ExtraHeight = 15;

void growToShowButton(HWND dialog)
{
    RECT rect;
    GetWindowRect(dialog, &rect);
    MoveWindow(dialog, rect.left, rect.top, rect.right - rect.left,
               rect.bottom - rect.top + dialogUnitsToPixels(ExtraHeight, 8), FALSE);
}

}  // namespace

LRESULT AboutDialog::handleMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        fillAboutBox(dialog);
        SetDlgItemText(dialog, IDOK, "OK");
        growToShowButton(dialog);
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(dialog, &ps);
        drawAboutIcon(hdc);
        EndPaint(dialog, &ps);
        return 1;
    }
    case WM_COMMAND:
        // Esc (IDCANCEL) does not close the box: only OK does.
        if (wParam == IDOK) {
            EndDialog(dialog, 1);
            return 1;
        }
        return 0;
    default:
        return 0;
    }
}
