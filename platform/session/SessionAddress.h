// Where the session of this user and display is reached: a private folder
// of the user's ($XDG_RUNTIME_DIR/nubrik, else /tmp/nubrik-<uid>), and in it
// a socket and a lock file named after the display. A test without a display
// gets its own session by giving its own $XDG_RUNTIME_DIR.
#pragma once

#include "Result.h"

#include <string>

namespace session {

struct SessionAddress {
    std::string folder;
    std::string socketPath;
    std::string lockPath;
};

// Creates the folder when it is missing (mode 0700) and refuses one that is
// a link, not a folder, not ours, or open to others.
Result<SessionAddress> sessionAddress();

// The display's name made fit for a file name ("x11_0" for ":0"), or
// "nodisplay".
std::string displayKey();

// The session server's program, beside the running executable.
std::string serverProgramBesideExecutable();

}
