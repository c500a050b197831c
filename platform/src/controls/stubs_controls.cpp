// Placeholder until the built-in controls exist.
#include "internal.h"

namespace platform {
void registerBuiltinControls() {}
}  // namespace platform
