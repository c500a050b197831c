// The About box of Help > About: modal, taller than the start-up box so
// that its OK button shows, and closed only through OK.
#pragma once

#include "framework/Dialog.h"

class AboutDialog : public Dialog {
public:
    // Dialog
    LRESULT handleMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) override;
};
