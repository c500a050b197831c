#include "framework/Printer.h"

#include <string>
#include <vector>

HDC createPrinterDC()
{
    char entry[MAX_PATH_BYTES];
    GetProfileString("windows", "device", "", entry, sizeof entry);

    // "device,driver,port", empty parts skipped.
    std::vector<std::string> parts;
    std::string part;
    for (const char* c = entry;; ++c) {
        if (*c == ',' || *c == '\0') {
            if (!part.empty())
                parts.push_back(part);
            part.clear();
            if (*c == '\0')
                break;
        } else {
            part += *c;
        }
    }
    if (parts.size() < 3)
        return 0;
    return CreateDC(parts[1].c_str(), parts[0].c_str(), parts[2].c_str(), nullptr);
}
