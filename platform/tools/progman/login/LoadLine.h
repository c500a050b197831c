// The programs of win.ini's load= line (split by system/LoadLineEntries)
// start at login directly, never through a shell, with the show command
// SW_SHOWMINNOACTIVE: minimised, without taking the focus.
#pragma once

#include <optional>
#include <string>

// The program a name stands for: a name with a '/' must itself be an
// executable file; a bare name is looked for beside this program, then on
// PATH. None when there is no such program.
std::optional<std::string> loadLineProgram(const std::string& name);

// Starts the program detached, with NUBRIK_SHOW_COMMAND set to
// SW_SHOWMINNOACTIVE for its first ShowWindow; false when it could not start.
bool startMinimised(const std::string& program);
