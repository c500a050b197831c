#include "shell/AboutSplash.h"

#include "common/CommandIds.h"
#include "shell/AboutContent.h"

namespace {

constexpr UINT TimerId = 1;
constexpr UINT ShowMilliseconds = 3000;

}  // namespace

void AboutSplash::showAtStartUp(HWND owner)
{
    auto* splash = new AboutSplash;
    HWND dialog = splash->create(owner, "ABOUT_DLG");
    // Without a box there is nothing to fill, paint or time.
    if (dialog == 0) {
        delete splash;
        return;
    }
    splash->m_looksAfterItself = true;
    fillAboutBox(dialog);
    HDC hdc = GetDC(dialog);
    drawAboutIcon(hdc);
    ReleaseDC(dialog, hdc);
    splash->m_timer = 0;
    splash->startTimer();
}

void AboutSplash::startTimer()
{
    if (m_timer != 0)
        return;
    m_timer = SetTimer(windowHandle(), TimerId, ShowMilliseconds, nullptr);
    if (m_timer == 0)
        deleteSelf();
}

void AboutSplash::deleteSelf()
{
    KillTimer(windowHandle(), TimerId);
    m_timer = 0;
    Subwindow::destroy();
    delete this;
}

LRESULT AboutSplash::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_TIMER:
        deleteSelf();
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(windowHandle(), &ps);
        drawAboutIcon(hdc);
        EndPaint(windowHandle(), &ps);
        return 0;
    }
    case WM_ACTIVATE:
        // The box is for looking at only: the keyboard stays with the main
        // window, also when the box is shown or clicked.
        if (LOWORD(wParam) != WA_INACTIVE)
            PostMessage(GetWindow(windowHandle(), GW_OWNER), WM_COMMAND, CMD_FOCUS, 0);
        return 0;
    case WM_SHOWWINDOW:
        // While the box is being made, its maker starts the timer.
        if (wParam && m_looksAfterItself)
            startTimer();
        return 0;
    case WM_WINDOWPOSCHANGING: {
        // While hidden the box waits; its three seconds start again when it shows.
        const auto* position = reinterpret_cast<const WINDOWPOS*>(lParam);
        if (position && (position->flags & SWP_HIDEWINDOW)) {
            KillTimer(windowHandle(), TimerId);
            m_timer = 0;
        }
        return 0;
    }
    case WM_DESTROY:
        // A dialog that fails while it is being made is freed by its maker.
        if (!m_looksAfterItself)
            return 0;
        // Otherwise only the owner's destruction gets here (deleteSelf lets
        // go of the window before destroying it). The window is already
        // going away, so only the timer and the object are left to free.
        KillTimer(windowHandle(), TimerId);
        m_timer = 0;
        unbind();
        delete this;
        return 0;
    default:
        return 0;
    }
}
