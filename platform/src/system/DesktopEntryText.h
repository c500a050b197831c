// Values of freedesktop desktop entries (launchers, directory entries,
// autostart entries), escaped so that any text reads back as it was meant.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// A value of type string or localestring: backslash, newline, tab and
// carriage return escaped, a leading blank kept as \s, other control
// characters dropped.
std::string desktopEntryValue(std::string_view text);

// One argument of an Exec line, always quoted: '"', '`', '$' and '\' get a
// backslash and '%' is doubled. The Exec line is a string value as well, so
// desktopEntryValue doubles every backslash again when the line is written.
std::string execArgument(std::string_view argument);

}  // namespace platform
