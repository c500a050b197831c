#include "LoadLineProfile.h"

#include "LoadLine.h"

#include "platform/Api.h"

#include <vector>

std::optional<std::string> readLoadLine()
{
    // One character more than the line may have tells a line that was cut
    // from one that just fits.
    std::vector<char> buffer(LOAD_LINE_BUFFER + 1);
    int length = GetProfileString("windows", "load", "", buffer.data(), static_cast<int>(buffer.size()));
    if (length < 0 || static_cast<size_t>(length) >= LOAD_LINE_BUFFER)
        return std::nullopt;
    return std::string(buffer.data(), static_cast<size_t>(length));
}
