// Loads the Qt backend's module (qt/QtBackendModule.h).
//
// The module is looked for in the folder of the running executable only
// (/proc/self/exe), never through LD_LIBRARY_PATH or the current folder, so
// that nothing in the environment can put other code into the program.
#pragma once

#include "qt/QtBackendModule.h"

#include <string>

using QtBackendCreate = decltype(&nubrik_qt_create_backend);

// The module's function that starts Qt, or null with the reason in problem
// (the module is missing or does not load: dlerror's text).
QtBackendCreate loadQtBackend(std::string& problem);
