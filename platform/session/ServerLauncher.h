// Starting the session server without making it the program's child: it
// outlives the program that started it and leaves no zombie behind.
#pragma once

#include <string>

namespace session {

// The server's argument to leave its first process at once and serve from
// a second one, which is then no child of the program that started it.
constexpr const char* DetachArgument = "--detach";

// True when the server's program could be started (whether it then serves
// or finds another server already there is its own business).
bool launchServer(const std::string& program);

}
