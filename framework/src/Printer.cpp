/*
 * Reads the printer entry from the profile, splits it at commas and opens a device context from
 * the parts.
 */
#include "framework/Printer.h"

HDC createPrinterDC()
{
    char entry[MAX_PATH_BYTES];
    GetProfileString("windows", "device", "", entry, sizeof entry);
    std::vector<std::string> parts = printerEntryParts(entry);
    if (parts.size() < 3)
        return 0;
    // The entry names the device first, but CreateDC takes the driver first, so parts 1 and 0
    // swap.
    return CreateDC(parts[1].c_str(), parts[0].c_str(), parts[2].c_str(), nullptr);
}

std::vector<std::string> printerEntryParts(std::string_view entry)
{
    std::vector<std::string> parts;
    std::string part;
    for (char c : entry) {
        if (c == ',') {
            if (!part.empty())
                parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty())
        parts.push_back(part);
    return parts;
}
