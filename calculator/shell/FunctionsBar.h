// The functions bar: reciprocal, power, square root, factorial and logarithm.
#pragma once

#include "shell/ComponentBar.h"

class FunctionsBar : public ComponentBar {
public:
    FunctionsBar();

    // Component
    HWND create(int y) override;
};
