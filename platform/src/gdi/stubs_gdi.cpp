// Placeholders for the functions of platform/gdi.h not yet implemented.
// Move each one out of this file as it gets its real implementation.
#include "platform/api.h"

BOOL DrawIcon(HDC hdc, int x, int y, HICON icon) { return {}; }
BOOL DrawIconEx(HDC hdc, int x, int y, HICON icon, int width, int height) { return {}; }
