// The trigonometry bar: Deg/Rad, Inv and Hyp, and the function buttons.
// Its state lives in the object and survives hiding the bar.
#pragma once

#include "common/CommandIds.h"
#include "engine/TrigModes.h"
#include "shell/ComponentBar.h"

class TrigBar : public ComponentBar, public TrigModes {
public:
    TrigBar();

    // Component
    HWND create(int y) override;

    // Subwindow
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // TrigModes
    bool inDegrees() const override { return angleMode == CMD_DEG; }
    bool inverseOn() const override { return inverse != 0; }
    bool hyperbolicOn() const override { return hyperbolic != 0; }
    BOOL takeInv() override;
    void clearInvHyp(WORD which) override;

    // 1004, 1005, 1008, 1009 act as a click on the control; others flash a button.
    WORD trigCommand(WORD id);

    WORD hyperbolic { 0 };
    WORD inverse { 0 };
    WORD angleMode { 1004 };  // 1004 Deg, 1005 Rad

private:
    static bool isStateControl(WORD id);
    // The radio buttons and check boxes as the fields say.
    void showState();
};
