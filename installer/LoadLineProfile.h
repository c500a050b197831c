// The load= line of section [windows] of win.ini.
#pragma once

#include <optional>
#include <string>

// The line, or nothing when it is too long for the installer to change.
std::optional<std::string> readLoadLine();
