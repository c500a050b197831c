// Deg/Rad, Inv and Hyp as the functions read them. The trigonometry bar
// holds them, so that they survive hiding the bar.
#pragma once

#include "platform/Types.h"

class TrigModes {
public:
    virtual ~TrigModes() = default;

    virtual bool inDegrees() const = 0;
    virtual bool inverseOn() const = 0;
    virtual bool hyperbolicOn() const = 0;
    // The Inv flag as it was; Inv is cleared.
    virtual BOOL takeInv() = 0;
    // which: 0 both, CMD_INV Inv only, CMD_HYP Hyp only.
    virtual void clearInvHyp(WORD which) = 0;
};
