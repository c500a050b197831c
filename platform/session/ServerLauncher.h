// Starting the session server without making it the program's child: it
// outlives the program that started it and leaves no zombie behind.
#pragma once

#include <string>

namespace session {

// True when the server's program could be started (whether it then serves
// or finds another server already there is its own business).
bool launchServer(const std::string& program);

}
