// The Qt 6 backend: real windows on the user's desktop.
#pragma once

#include "backend.h"

#include <memory>

// Null when no display can be opened.
std::unique_ptr<platform::Backend> createQtBackend(int& argc, char** argv);
