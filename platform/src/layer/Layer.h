// Starting and ending the layer, and the process's arguments. The process
// entry and the tests call these; programs never do.
#pragma once

#include "layer/Backend.h"

#include <string>
#include <vector>

namespace platform {

// Sets the backend and starts the layer with a fresh state: built-in
// controls and the dialog class registered, input sink installed. Called
// once per process before WinMain (a running layer is shut down first).
void initializeLayer(Backend* backend);
// Destroys every window and ends the layer's state (tests, exit).
void shutdownLayer();

// The program's arguments as main() received them, without the program name.
// The layer's own tools read them; the calculator and installer take none.
const std::vector<std::string>& commandLineArguments();
void setCommandLineArguments(std::vector<std::string> arguments);

}  // namespace platform
