// The headless backend: no display, a virtual clock, scripted message boxes
// and images instead of windows. Tests reach it through platform/Headless.h.
#pragma once

#include "layer/Backend.h"

#include <memory>

std::unique_ptr<platform::Backend> createHeadlessBackend();
