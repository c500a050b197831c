// The About box shown for three seconds at start-up. It lives on the heap
// and deletes itself when its time is up or its owner goes away.
#pragma once

#include "framework/Subwindow.h"

class AboutSplash : public Subwindow {
public:
    // Shows a new box owned by owner; it looks after itself from then on.
    static void showAtStartUp(HWND owner);

    // Subwindow
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    AboutSplash() = default;
    ~AboutSplash() override = default;

    void startTimer();
    void deleteSelf();

    UINT m_timer { 0 };
    // Set once the box exists; from then on it frees itself.
    bool m_looksAfterItself { false };
};
