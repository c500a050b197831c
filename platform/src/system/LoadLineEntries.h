// The load= line of win.ini names the programs that start with the
// desktop, separated by any of ", ;" (so a path with a blank cannot be
// named there). The layer reads it to write the autostart entry, the login
// starter to start each program; both split it here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The names on the line, in order, empty ones dropped.
std::vector<std::string> loadLineEntries(std::string_view line);

}  // namespace platform
