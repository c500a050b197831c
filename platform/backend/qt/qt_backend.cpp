// Placeholder until the Qt backend exists.
#include "qt/qt_backend.h"

std::unique_ptr<platform::Backend> createQtBackend(int&, char**) { return nullptr; }
