// The statistics bar: average, count, sum, deviation and use of the selected tape lines.
#pragma once

#include "shell/ComponentBar.h"

class StatisticsBar : public ComponentBar {
public:
    StatisticsBar();

    // Component
    HWND create(int y) override;
};
