// The dialog manager: dialog windows of the class "#32770" made from
// templates, their dialog procedures, and the modal loop of DialogBox and
// MessageBox.
#pragma once

#include "platform/Dialog.h"
#include "platform/Resources.h"
#include "platform/Types.h"

namespace platform {

struct DialogState {
    DLGPROC proc = nullptr;
    bool ended = false;
    int result = 0;
    HWND savedFocus = 0;  // the control that gets the focus back on activation
    bool modal = false;
};

// Null when the window is not a dialog (or is gone).
DialogState* dialogState(HWND dialog);
void forgetDialog(HWND dialog);

// Creates the dialog and its controls, sends WM_INITDIALOG and, for a
// modeless dialog whose template is visible, shows it. 0 on failure.
enum class DialogMode { Modeless, Modal };
HWND createDialogFromTemplate(const DialogTemplate& dialog, HINSTANCE instance, HWND owner, DLGPROC proc,
                              LPARAM initParam, DialogMode mode);
// Runs the modal loop of a dialog made with DialogMode::Modal: the owner is
// disabled until EndDialog, then enabled and activated again.
int runModalDialog(HWND dialog, HWND owner);
// The top-level window a dialog or message box is owned by (a child's top-level parent).
HWND ownerWindowFor(HWND hwnd);
// Moves the focus to a control of the dialog and remembers it, so that
// activation brings it back; edit fields get their whole text selected.
void focusDialogControl(HWND dialog, HWND control);

}  // namespace platform
