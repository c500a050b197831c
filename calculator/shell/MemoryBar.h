// The memory bar and the memory register, which lives here so that it
// survives a change of syntax and the bar being hidden.
#pragma once

#include "engine/MemoryRegister.h"
#include "shell/ComponentBar.h"

class MemoryBar : public ComponentBar, public MemoryRegister {
public:
    MemoryBar();

    // Component
    HWND create(int y) override;
    void destroy() override;

    // MemoryRegister
    double memoryValue() const override { return memory; }
    void memoryStore(double value) override;
    void memoryAdd(double value) override;
    void memoryClear() override;

    double memory { 0.0 };
    HWND indicator { 0 };

private:
    void showIndicator();
    void setIndicator(const char* text);
};
