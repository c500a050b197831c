// The printer a new win.ini names, from what the desktop reports: the
// bytes are split at their first two NULs into the print system's answer
// about its default queue, the home folder and the user's folder settings.
// The entry made of them must read back as device, driver and port, and
// arbitrary device= entries must split without harm.
#include "framework/Printer.h"
#include "system/DesktopPrinter.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    std::string bytes(reinterpret_cast<const char*>(data), size);
    printerEntryParts(bytes);

    size_t first = bytes.find('\0');
    size_t second = first == std::string::npos ? std::string::npos : bytes.find('\0', first + 1);
    std::string lpstat = bytes.substr(0, first);
    std::string home = first == std::string::npos ? "" : bytes.substr(first + 1, second - first - 1);
    std::string userDirs = second == std::string::npos ? "" : bytes.substr(second + 1);

    std::optional<std::string> queue = platform::parseDefaultDestination(lpstat);
    if (queue && (queue->empty() || queue->find_first_of("\r\n") != std::string::npos))
        std::abort();
    std::string entry = platform::printerEntry(queue, platform::documentsFolder(home, userDirs));
    if (entry.empty())
        return 0;
    std::vector<std::string> parts = printerEntryParts(entry);
    if (parts.size() != 3 || (parts[1] != "CUPS" && parts[1] != "PDF"))
        std::abort();
    return 0;
}
