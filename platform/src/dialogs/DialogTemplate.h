// Turning a dialog template into windows: dialog units converted with the
// dialog font's base units, the dialog placed relative to its owner, and
// one child window per item with the item's id.
#pragma once

#include "platform/Resources.h"

namespace platform {

struct DialogBaseUnits {
    int x = 8;  // average character width
    int y = 16; // character height
};
DialogBaseUnits dialogBaseUnits();
// Dialog units to pixels: x units are quarters of the base width, y units
// eighths of the base height.
RECT dialogUnitsToPixels(int x, int y, int cx, int cy);

// The dialog window itself, hidden; 0 on failure.
HWND createDialogWindow(const DialogTemplate& dialog, HINSTANCE instance, HWND owner);
// False when a control could not be created.
bool createDialogItems(const DialogTemplate& dialog, HINSTANCE instance, HWND hwnd);

}  // namespace platform
