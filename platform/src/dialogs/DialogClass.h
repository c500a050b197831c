// What the layer asks of the dialog manager as a whole: the dialog class
// "#32770" registered at start, and a dialog window that goes.
#pragma once

#include "platform/Types.h"

namespace platform {

// Registers the dialog class "#32770"; called by initializeLayer.
void registerDialogClass();
// A window is being destroyed: the dialog manager forgets it. Called by DestroyWindow.
void dialogWindowDestroyed(HWND hwnd);

}  // namespace platform
