/*
 * Creates dialog windows from templates, passes their messages to the program's dialog procedures
 * and runs the message loop of modal ones. DialogBoxParam disables the owner, has
 * createDialogFromTemplate build the window and send WM_INITDIALOG, then stays in runModalDialog
 * until EndDialog sets the ended flag; CreateDialogParam returns right after creation. They share
 * one DialogState per window: it waits in the pending slot during creation and moves to the map
 * with the window's first message. WM_NCDESTROY erases it, so code that has let messages run must
 * look the state up again.
 */
#include "dialogs/DialogManager.h"

#include "dialogs/DialogTemplate.h"
#include "dialogs/OpenDialogs.h"
#include "layer/LayerState.h"
#include "menus/MenuPopup.h"
#include "platform/Controls.h"

#include <map>
#include <memory>

namespace platform {
namespace {

constexpr int dialogExtraBytes = 8;  // DWL_MSGRESULT and room for the program

std::map<HWND, std::unique_ptr<DialogState>>& dialogs() { return layer().dialogs->states; }

std::unique_ptr<DialogState>& pendingState() { return layer().dialogs->pending; }

// Returns the window's state, claiming the pending one on the first call for a new window. Null
// when the window has none and nothing is pending; dialogWindowProc then goes straight to
// DefDlgProc.
DialogState* attachState(HWND hwnd)
{
    if (DialogState* state = dialogState(hwnd))
        return state;
    if (!pendingState())
        return nullptr;
    DialogState* state = pendingState().get();
    dialogs()[hwnd] = std::move(pendingState());
    return state;
}

// Messages whose handled result is the procedure's own return value; for
// every other message a handling procedure leaves its result in DWL_MSGRESULT.
bool returnsValueDirectly(UINT message)
{
    return message == WM_INITDIALOG || message == WM_CTLCOLOR || message == WM_VKEYTOITEM ||
           message == WM_CHARTOITEM;
}

LRESULT dialogWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    DialogState* state = attachState(hwnd);
    DLGPROC proc = state ? state->proc : nullptr;
    if (proc) {
        // Cleared first, so that a procedure that handles the message without setting a result
        // returns 0 and not the result of an earlier message.
        if (!returnsValueDirectly(message))
            SetWindowLong(hwnd, DWL_MSGRESULT, 0);
        // The procedure may destroy the dialog, which erases the state, so nothing after this call
        // may use the state pointer.
        BOOL handled = proc(hwnd, message, wParam, lParam);
        // Forgotten only after the procedure has seen its last message, and here as well as below
        // because a handled message returns before reaching DefDlgProc.
        if (message == WM_NCDESTROY)
            forgetDialog(hwnd);
        if (handled)
            return returnsValueDirectly(message) ? handled : GetWindowLong(hwnd, DWL_MSGRESULT);
    }
    LRESULT result = DefDlgProc(hwnd, message, wParam, lParam);
    if (message == WM_NCDESTROY)
        forgetDialog(hwnd);
    return result;
}

// IsChild is false for the dialog itself, so a dialog holding its own focus does not count as
// inside.
bool isInside(HWND dialog, HWND hwnd) { return hwnd != 0 && IsChild(dialog, hwnd); }

void restoreFocus(HWND dialog)
{
    DialogState* state = dialogState(dialog);
    if (isInside(dialog, GetFocus()))
        return;
    // The remembered control may have been destroyed since, so it counts only while it is still a
    // child of this dialog.
    HWND target = state && isInside(dialog, state->savedFocus) ? state->savedFocus : 0;
    if (!target)
        target = GetNextDlgTabItem(dialog, 0, FALSE);
    // With no control to take it the dialog keeps the keyboard itself, so
    // that Enter and Esc still reach its keyboard handling.
    SetFocus(target ? target : dialog);
}

void handleNextControl(HWND dialog, WPARAM wParam, LPARAM lParam)
{
    HWND target = 0;
    // A nonzero low word means that wParam is the control's handle; otherwise wParam only gives
    // the direction from the current focus, zero for the next control and nonzero for the previous
    // one.
    if (LOWORD(lParam))
        target = static_cast<HWND>(wParam);
    else
        target = GetNextDlgTabItem(dialog, GetFocus(), wParam != 0);
    if (target && isInside(dialog, target))
        focusDialogControl(dialog, target);
}

}  // namespace

DialogState* dialogState(HWND dialog)
{
    auto it = dialogs().find(dialog);
    return it == dialogs().end() ? nullptr : it->second.get();
}

void forgetDialog(HWND dialog) { dialogs().erase(dialog); }

void dialogWindowDestroyed(HWND hwnd) { forgetDialog(hwnd); }

void registerDialogClass()
{
    WNDCLASS wc;
    wc.lpfnWndProc = dialogWindowProc;
    wc.cbWndExtra = dialogExtraBytes;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    // A class background given as a system colour is its index plus one, which keeps colour 0
    // apart from a null brush.
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = DIALOG_CLASS;
    RegisterClass(&wc);
}

HWND ownerWindowFor(HWND hwnd)
{
    while (hwnd && (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD))
        hwnd = GetParent(hwnd);
    return hwnd;
}

void focusDialogControl(HWND dialog, HWND control)
{
    if (DialogState* state = dialogState(dialog))
        state->savedFocus = control;
    SetFocus(control);
    if (SendMessage(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
        SendMessage(control, EM_SETSEL, 0, -1);
}

HWND createDialogFromTemplate(const DialogTemplate& dialog, HINSTANCE instance, HWND owner, DLGPROC proc,
                              LPARAM initParam, DialogMode mode)
{
    auto state = std::make_unique<DialogState>();
    state->proc = proc;
    state->modal = mode == DialogMode::Modal;
    // A dialog procedure may create another dialog while an outer creation still has its state
    // pending, so the outer state is set aside and put back afterwards.
    std::unique_ptr<DialogState> outerPending = std::move(pendingState());
    pendingState() = std::move(state);
    HWND hwnd = createDialogWindow(dialog, instance, owner);
    // Claims the state in case no message reached the window during its creation. If creation
    // failed, the unclaimed state is dropped when the slot is overwritten below.
    if (hwnd)
        attachState(hwnd);
    pendingState() = std::move(outerPending);
    if (!hwnd)
        return 0;
    if (!createDialogItems(dialog, instance, hwnd)) {
        DestroyWindow(hwnd);
        return 0;
    }
    // Chosen before WM_INITDIALOG because the procedure receives it in wParam. It gets the focus
    // only if the procedure returns nonzero; zero means the procedure has placed the focus itself.
    HWND first = GetNextDlgTabItem(hwnd, 0, FALSE);
    LRESULT wantsFocus = SendMessage(hwnd, WM_INITDIALOG, first, initParam);
    // The procedure may have destroyed its own dialog during WM_INITDIALOG.
    if (!IsWindow(hwnd))
        return 0;
    if (wantsFocus && first)
        focusDialogControl(hwnd, first);
    if (mode == DialogMode::Modeless && (dialog.style & WS_VISIBLE)) {
        // EndDialog called during WM_INITDIALOG has already hidden a modeless dialog, so it must
        // not be shown again. Modal dialogs are shown by runModalDialog.
        DialogState* created = dialogState(hwnd);
        if (!created || !created->ended)
            ShowWindow(hwnd, SW_SHOWNORMAL);
    }
    return hwnd;
}

int runModalDialog(HWND dialog, HWND owner)
{
    DialogState* state = dialogState(dialog);
    // If EndDialog was called during WM_INITDIALOG, the box is never shown here and the loop below
    // does not start; its result is still returned.
    if (state && !state->ended) {
        ShowWindow(dialog, SW_SHOWNORMAL);
        restoreFocus(dialog);
    }
    MSG msg;
    // The state is looked up on every pass, since a dispatched message may have destroyed the
    // dialog and erased it.
    while (IsWindow(dialog) && (state = dialogState(dialog)) && !state->ended) {
        if (!GetMessage(&msg, 0, 0, 0)) {
            // The quit message belongs to the program's own loop.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        // Tab, Enter, Esc and the like are consumed here as dialog keys; only other messages are
        // translated and dispatched.
        if (!IsDialogMessage(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    state = dialogState(dialog);
    // Read before DestroyWindow erases the state. The result is -1 when the loop stopped without
    // EndDialog, because the dialog was destroyed or the program is quitting.
    int result = state && state->ended ? state->result : -1;
    // The owner is enabled before the dialog goes, so that the activation
    // can return to it rather than to some other program's window.
    if (owner && IsWindow(owner))
        EnableWindow(owner, TRUE);
    if (IsWindow(dialog))
        DestroyWindow(dialog);
    if (owner && IsWindow(owner))
        SetActiveWindow(owner);
    return result;
}

}  // namespace platform

using namespace platform;

LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CLOSE: {
        HWND cancel = GetDlgItem(dialog, IDCANCEL);
        // Closing acts as a click on Cancel, so a disabled Cancel button blocks it with a beep.
        // Without such a button the command is still posted, with a zero handle, and the procedure
        // decides what it means.
        if (cancel && !IsWindowEnabled(cancel))
            MessageBeep(0);
        else
            PostMessage(dialog, WM_COMMAND, IDCANCEL, MAKELPARAM(cancel, BN_CLICKED));
        return 0;
    }
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            // Remembers the focused control on deactivation, for restoreFocus to bring back on the
            // next activation.
            HWND focus = GetFocus();
            DialogState* state = dialogState(dialog);
            if (state && isInside(dialog, focus))
                state->savedFocus = focus;
        } else {
            restoreFocus(dialog);
        }
        return 0;
    case WM_SETFOCUS:
        restoreFocus(dialog);
        return 0;
    case WM_NEXTDLGCTL:
        handleNextControl(dialog, wParam, lParam);
        return 0;
    default:
        return DefWindowProc(dialog, message, wParam, lParam);
    }
}

HWND CreateDialog(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc)
{
    return CreateDialogParam(instance, templateName, owner, proc, 0);
}

HWND CreateDialogParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM initParam)
{
    const DialogTemplate* dialog = FindDialogResource(templateName);
    if (!dialog)
        return 0;
    return createDialogFromTemplate(*dialog, instance, owner, proc, initParam, DialogMode::Modeless);
}

int DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc)
{
    return DialogBoxParam(instance, templateName, owner, proc, 0);
}

int DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM initParam)
{
    const DialogTemplate* dialog = FindDialogResource(templateName);
    if (!dialog)
        return -1;
    // A child window passed as owner is replaced by its top-level parent, so that the whole window
    // is disabled and not just the child.
    HWND topOwner = ownerWindowFor(owner);
    // An owner that is already disabled (by an outer modal loop) stays so afterwards.
    HWND disabled = topOwner && IsWindowEnabled(topOwner) ? topOwner : 0;
    if (disabled)
        EnableWindow(disabled, FALSE);
    HWND hwnd = createDialogFromTemplate(*dialog, instance, topOwner, proc, initParam, DialogMode::Modal);
    if (!hwnd) {
        // Undone here because runModalDialog, which otherwise enables the owner, is not reached.
        if (disabled)
            EnableWindow(disabled, TRUE);
        return -1;
    }
    return runModalDialog(hwnd, disabled);
}

// Only marks the dialog as ended, so the calling procedure can go on using its window;
// runModalDialog destroys a modal one once control is back in its loop. Returns FALSE for a window
// without a dialog state.
BOOL EndDialog(HWND dialog, int result)
{
    DialogState* state = dialogState(dialog);
    if (!state)
        return FALSE;
    state->ended = true;
    state->result = result;
    if (!state->modal) {
        // A modeless dialog has no loop to end: it only disappears until destroyed.
        ShowWindow(dialog, SW_HIDE);
        return TRUE;
    }
    // A modal loop waiting for input must see the end at once.
    PostMessage(dialog, WM_NULL, 0, 0);
    return TRUE;
}
