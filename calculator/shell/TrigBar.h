// The trigonometry bar: Deg/Rad, Inv and Hyp, and the function buttons.
// Its state lives in the object and survives hiding the bar.
#pragma once

#include "calculator/shell/ComponentBar.h"

class TrigBar : public ComponentBar {
public:
    TrigBar();

    // Component
    HWND create(int y) override;

    // Subwindow
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The Inv flag as it was; Inv is cleared.
    BOOL takeInv();
    // which: 0 both, 1008 Inv only, 1009 Hyp only.
    void clearInvHyp(WORD which);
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
