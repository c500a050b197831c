// The number pad: digits, operators, clear keys and the sign change.
#pragma once

#include "shell/ComponentBar.h"

class NumberPad : public ComponentBar {
public:
    NumberPad();

    // Component
    HWND create(int y) override;
};
