// Placeholders for the functions of platform/window.h not yet implemented.
// Move each one out of this file as it gets its real implementation.
#include "platform/api.h"

