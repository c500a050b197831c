// The built-in control classes and the control objects behind their windows.
//
// Each class has its own window procedure; the first message a new window
// gets (WM_NCCREATE) makes its control object, and WM_NCDESTROY ends it. A
// control that tells its parent about something may be destroyed by the
// parent while it is still handling a message, so every message holds its
// object alive until it returns.
#pragma once

#include "controls/Control.h"

#include <memory>
#include <unordered_map>

namespace platform {

class ControlRegistry {
public:
    // The running layer's, from its LayerState.
    static ControlRegistry& current();

    // Registers "Static", "Button", "Edit" and "ListBox" and forgets the
    // objects of an earlier run of the layer.
    void registerClasses();
    Control* find(HWND hwnd) const;

    // The button whose pressed look lingers after its release, if any: the
    // next button pushed ends it at once.
    HWND lingeringButton = 0;

private:
    template <typename ControlType>
    static LRESULT procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    std::unordered_map<HWND, std::shared_ptr<Control>> m_entries;
};

// Registers "Static", "Button", "Edit" and "ListBox"; called by initializeLayer.
void registerBuiltinControls();

}  // namespace platform
