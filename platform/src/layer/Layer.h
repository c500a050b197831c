// Starting and ending the layer, and the process's arguments. The process
// entry and the tests call these; programs never do.
#pragma once

#include "layer/Backend.h"
#include "session/SessionLink.h"

#include <memory>

#include <string>
#include <vector>

namespace platform {

// Sets the backend and starts the layer with a fresh state: built-in
// controls and the dialog class registered, input sink installed. Called
// once per process before WinMain (a running layer is shut down first).
void initializeLayer(Backend* backend);
// Destroys every window and ends the layer's state (tests, exit).
void shutdownLayer();

// Joins the session of this user and display (the session server, started
// when none runs) for the rest of the layer's life; false, and the program
// runs alone, when it cannot be reached. Called before the first window.
// Started: a server was started already, to be waited for.
enum class SessionServer { Running, Started };
bool joinSession(SessionServer server);
// The same in two steps: reaching the session touches no state of the
// layer (the entry point does it on a thread of its own while the backend
// starts); using it puts it in the layer's place. Null: alone.
std::unique_ptr<SessionLink> reachSession(SessionServer server);
bool useSession(std::unique_ptr<SessionLink> session);

// How the program that started this one asked its first window to be shown
// (the start-up information): the first ShowWindow of a main window that
// asks for a plain show does that instead.
void setStartupShowCommand(int showCommand);

// The program's arguments as main() received them, without the program name.
// The layer's own tools read them; the calculator and installer take none.
const std::vector<std::string>& commandLineArguments();
void setCommandLineArguments(std::vector<std::string> arguments);

}  // namespace platform
