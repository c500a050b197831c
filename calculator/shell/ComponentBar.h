// A bar of buttons: a modeless dialog made from a template whose buttons
// send their control id as a key code to the main window.
#pragma once

#include "common/Component.h"
#include "framework/Subwindow.h"

class ComponentBar : public Component, public Subwindow {
public:
    ComponentBar(const char* settingsKey, WORD menuCommand);

    // Component
    void destroy() override;

    // Subwindow
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    HWND createBar(LPCSTR templateName, int heightInDialogUnits, int y);
    // Shows the button pressed for a moment; 1 when the bar has it.
    WORD flashButton(int controlId);
};
