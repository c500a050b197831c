// Placeholders for the functions of platform/dialog.h not yet implemented.
// Move each one out of this file as it gets its real implementation.
#include "platform/api.h"

// The empty braces give the zero value of the return type, here a null handle; proc is not called
// and no window is made.
HWND CreateDialog(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc) { return {}; }
HWND CreateDialogParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM initParam) { return {}; }
// Returns 0 at once, without a modal loop or a call to proc.
int DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc) { return {}; }
int DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM initParam) { return {}; }
BOOL EndDialog(HWND dialog, int result) { return {}; }
// FALSE tells a message loop that the message was not consumed, so the usual loop goes on to
// translate and dispatch it.
BOOL IsDialogMessage(HWND dialog, MSG* msg) { return {}; }
LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) { return {}; }
HWND GetDlgItem(HWND dialog, int id) { return {}; }
int GetDlgCtrlID(HWND hwnd) { return {}; }
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) { return {}; }
BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text) { return {}; }
// The buffer is left untouched, not even terminated, so a caller must not read it after the 0.
int GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size) { return {}; }
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) { return {}; }
// translated is not written either, so it keeps whatever the caller put there.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) { return {}; }
BOOL CheckDlgButton(HWND dialog, int id, UINT check) { return {}; }
UINT IsDlgButtonChecked(HWND dialog, int id) { return {}; }
BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId) { return {}; }
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) { return {}; }
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) { return {}; }
LONG GetDialogBaseUnits() { return {}; }
// The rectangle keeps its dialog units.
BOOL MapDialogRect(HWND dialog, RECT* rect) { return {}; }
// Returns at once with 0, which matches no button id such as IDOK.
int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) { return {}; }
void MessageBeep(UINT type) {}
