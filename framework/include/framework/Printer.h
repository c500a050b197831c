// The default printer, named by the "device" entry of [windows] in win.ini.
#pragma once

#include "platform/Api.h"

// A device context of the default printer, or 0 when none is configured or
// it cannot be created.
HDC createPrinterDC();
