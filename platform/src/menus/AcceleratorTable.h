// Accelerator tables: a key message and the modifier keys held with it
// turned into a command.
#pragma once

#include "platform/Menu.h"
#include "platform/Resources.h"

#include <optional>
#include <vector>

namespace platform {

struct KeyModifiers {
    bool shift = false;
    bool control = false;
    bool alt = false;
};

// Virtual-key entries match WM_KEYDOWN and WM_SYSKEYDOWN with exactly the
// entry's modifiers; character entries match WM_CHAR, and with FALT WM_SYSCHAR.
std::optional<WORD> matchAccelerator(const std::vector<AcceleratorEntry>& table, UINT message, WPARAM key,
                                     KeyModifiers modifiers);

}  // namespace platform
