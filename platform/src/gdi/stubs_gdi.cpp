// Placeholders for the functions of platform/gdi.h not yet implemented.
// Move each one out of this file as it gets its real implementation.
#include "platform/api.h"

BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* metrics) { return {}; }
DWORD GetTextExtent(HDC hdc, LPCSTR text, int length) { return {}; }
BOOL GetTextExtentPoint(HDC hdc, LPCSTR text, int length, SIZE* size) { return {}; }
UINT SetTextAlign(HDC hdc, UINT align) { return {}; }
UINT GetTextAlign(HDC hdc) { return {}; }
COLORREF SetTextColor(HDC hdc, COLORREF color) { return {}; }
COLORREF GetTextColor(HDC hdc) { return {}; }
COLORREF SetBkColor(HDC hdc, COLORREF color) { return {}; }
COLORREF GetBkColor(HDC hdc) { return {}; }
int SetBkMode(HDC hdc, int mode) { return {}; }
BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int length) { return {}; }
BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCSTR text, int length, const int* dx) { return {}; }
int DrawText(HDC hdc, LPCSTR text, int length, RECT* rect, UINT format) { return {}; }
HBRUSH CreateSolidBrush(COLORREF color) { return {}; }
HPEN CreatePen(int style, int width, COLORREF color) { return {}; }
HGDIOBJ GetStockObject(int index) { return {}; }
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) { return {}; }
BOOL DeleteObject(HGDIOBJ object) { return {}; }
int FillRect(HDC hdc, const RECT* rect, HBRUSH brush) { return {}; }
int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush) { return {}; }
void DrawFocusRect(HDC hdc, const RECT* rect) {}
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) { return {}; }
DWORD MoveTo(HDC hdc, int x, int y) { return {}; }
BOOL LineTo(HDC hdc, int x, int y) { return {}; }
BOOL DrawIcon(HDC hdc, int x, int y, HICON icon) { return {}; }
BOOL DrawIconEx(HDC hdc, int x, int y, HICON icon, int width, int height) { return {}; }
int GetDeviceCaps(HDC hdc, int index) { return {}; }
HDC CreateDC(LPCSTR driver, LPCSTR device, LPCSTR port, const void* initData) { return {}; }
BOOL DeleteDC(HDC hdc) { return {}; }
int Escape(HDC hdc, int escape, int count, LPCSTR in, void* out) { return {}; }
