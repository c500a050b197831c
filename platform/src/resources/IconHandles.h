// The handles LoadIcon gives out, as drawing reaches them.
#pragma once

#include "platform/Resources.h"

#include <vector>

namespace platform {

// The images of an icon handle from LoadIcon, or null for a bad handle.
const std::vector<IconImage>* iconImages(HICON icon);

}  // namespace platform
