// The memory bar and the memory register, which lives here so that it
// survives a change of syntax and the bar being hidden.
#pragma once

#include "calculator/shell/ComponentBar.h"

class MemoryBar : public ComponentBar {
public:
    MemoryBar();

    // Component
    HWND create(int y) override;
    void destroy() override;

    void memoryStore(double value);
    void memoryAdd(double value);
    void memoryClear();

    double memory { 0.0 };
    HWND indicator { 0 };

private:
    void showIndicator();
    void setIndicator(const char* text);
};
