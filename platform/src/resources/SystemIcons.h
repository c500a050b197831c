// The layer's own icons for LoadIcon(0, IDI_...): the message-box symbols
// and a plain application icon, drawn in code so that no image files ship.
#pragma once

#include "platform/Resources.h"

#include <vector>

namespace platform {

// Null when the id names no system icon.
const std::vector<IconImage>* systemIconImages(WORD id);

}  // namespace platform
