// Placeholders for the functions of platform/window.h not yet implemented.
// Move each one out of this file as it gets its real implementation.
#include "platform/api.h"

ATOM RegisterClass(const WNDCLASS* wc) { return {}; }
BOOL UnregisterClass(LPCSTR className, HINSTANCE instance) { return {}; }
BOOL GetClassInfo(HINSTANCE instance, LPCSTR className, WNDCLASS* out) { return {}; }
int GetClassName(HWND hwnd, LPSTR buffer, int size) { return {}; }
HWND CreateWindow(LPCSTR className, LPCSTR title, DWORD style, int x, int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void* param) { return {}; }
BOOL DestroyWindow(HWND hwnd) { return {}; }
BOOL IsWindow(HWND hwnd) { return {}; }
LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) { return {}; }
LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) { return {}; }
BOOL ShowWindow(HWND hwnd, int command) { return {}; }
BOOL UpdateWindow(HWND hwnd) { return {}; }
BOOL IsWindowVisible(HWND hwnd) { return {}; }
BOOL IsIconic(HWND hwnd) { return {}; }
BOOL EnableWindow(HWND hwnd, BOOL enable) { return {}; }
BOOL IsWindowEnabled(HWND hwnd) { return {}; }
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) { return {}; }
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags) { return {}; }
BOOL GetWindowRect(HWND hwnd, RECT* rect) { return {}; }
BOOL GetClientRect(HWND hwnd, RECT* rect) { return {}; }
BOOL ClientToScreen(HWND hwnd, POINT* point) { return {}; }
BOOL ScreenToClient(HWND hwnd, POINT* point) { return {}; }
BOOL AdjustWindowRect(RECT* rect, DWORD style, BOOL hasMenu) { return {}; }
HWND WindowFromPoint(POINT screenPoint) { return {}; }
HWND ChildWindowFromPoint(HWND parent, POINT clientPoint) { return {}; }
BOOL SetWindowText(HWND hwnd, LPCSTR text) { return {}; }
int GetWindowText(HWND hwnd, LPSTR buffer, int size) { return {}; }
int GetWindowTextLength(HWND hwnd) { return {}; }
HWND GetWindow(HWND hwnd, UINT relation) { return {}; }
HWND GetParent(HWND hwnd) { return {}; }
BOOL IsChild(HWND parent, HWND hwnd) { return {}; }
HWND FindWindow(LPCSTR className, LPCSTR title) { return {}; }
LONG GetWindowLong(HWND hwnd, int index) { return {}; }
LONG SetWindowLong(HWND hwnd, int index, LONG value) { return {}; }
LRESULT GetWindowLongPtr(HWND hwnd, int index) { return {}; }
LRESULT SetWindowLongPtr(HWND hwnd, int index, LRESULT value) { return {}; }
WORD GetWindowWord(HWND hwnd, int index) { return {}; }
WORD SetWindowWord(HWND hwnd, int index, WORD value) { return {}; }
HWND SetFocus(HWND hwnd) { return {}; }
HWND GetFocus() { return {}; }
HWND SetActiveWindow(HWND hwnd) { return {}; }
HWND GetActiveWindow() { return {}; }
BOOL SetForegroundWindow(HWND hwnd) { return {}; }
HWND SetCapture(HWND hwnd) { return {}; }
void ReleaseCapture() {}
HWND GetCapture() { return {}; }
INT16 GetKeyState(int virtualKey) { return {}; }
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) { return {}; }
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) { return {}; }
void PostQuitMessage(int exitCode) {}
BOOL GetMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax) { return {}; }
BOOL PeekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags) { return {}; }
BOOL TranslateMessage(const MSG* msg) { return {}; }
LRESULT DispatchMessage(const MSG* msg) { return {}; }
BOOL WaitMessage() { return {}; }
BOOL InSendMessage() { return {}; }
UINT SetTimer(HWND hwnd, UINT id, UINT milliseconds, TIMERPROC callback) { return {}; }
BOOL KillTimer(HWND hwnd, UINT id) { return {}; }
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) { return {}; }
BOOL ValidateRect(HWND hwnd, const RECT* rect) { return {}; }
BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase) { return {}; }
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) { return {}; }
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps) { return {}; }
HDC GetDC(HWND hwnd) { return {}; }
int ReleaseDC(HWND hwnd, HDC hdc) { return {}; }
int GetSystemMetrics(int index) { return {}; }
COLORREF GetSysColor(int index) { return {}; }
HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name) { return {}; }
HCURSOR SetCursor(HCURSOR cursor) { return {}; }
HICON LoadIcon(HINSTANCE instance, LPCSTR name) { return {}; }
BOOL DestroyIcon(HICON icon) { return {}; }
