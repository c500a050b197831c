// The load= line of win.ini names the programs that start with the
// desktop, separated by any of ", ;" (so a path with a blank cannot be
// named there). Each is started directly, never through a shell, with the
// show command SW_SHOWMINNOACTIVE: minimised, without taking the focus.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The names on the line, in order, empty ones dropped.
std::vector<std::string> loadLineEntries(std::string_view line);

// The program a name stands for: a name with a '/' must itself be an
// executable file; a bare name is looked for beside this program, then on
// PATH. None when there is no such program.
std::optional<std::string> loadLineProgram(const std::string& name);

// Starts the program detached, with NUBRIK_SHOW_COMMAND set to
// SW_SHOWMINNOACTIVE for its first ShowWindow; false when it could not start.
bool startMinimised(const std::string& program);
