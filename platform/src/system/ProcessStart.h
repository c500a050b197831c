// Starting a program the way WinExec does: detached (neither this process's
// child nor in its process group, so it leaves no zombie and outlives it),
// with the show command its first window is to take in its start-up
// information (NUBRIK_SHOW_COMMAND, which the layer's entry point reads).
#pragma once

#include <string>
#include <vector>

namespace platform {

// 0 when the program is running, else the error its start failed with.
int startDetached(const std::vector<std::string>& argv, int showCommand);

}  // namespace platform
