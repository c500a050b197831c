// The finance bar: loan, payment, investment, fund and default keys.
#pragma once

#include "shell/ComponentBar.h"

class FinanceBar : public ComponentBar {
public:
    FinanceBar();

    // Component
    HWND create(int y) override;
};
