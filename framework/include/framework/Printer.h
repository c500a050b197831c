// The default printer, named by the "device" entry of [windows] in win.ini.
#pragma once

#include "platform/Api.h"

#include <string>
#include <string_view>
#include <vector>

// A device context of the default printer, or 0 when none is configured or
// it cannot be created.
HDC createPrinterDC();

// The parts of a "device,driver,port" entry, empty parts skipped.
std::vector<std::string> printerEntryParts(std::string_view entry);
