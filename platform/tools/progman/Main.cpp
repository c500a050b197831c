// nubrik-progman: the Program Manager server of the session. It turns the
// program groups that programs create through DDE into submenus of the
// desktop's application menu (ProgmanWindow.h). It opens no display: its
// one window is never shown, so it always runs on the headless backend,
// whatever NUBRIK_BACKEND says.
#include "MenuFolders.h"
#include "ProgmanServer.h"
#include "ProgmanWindow.h"
#include "layer/Layer.h"
#include "platform/Headless.h"

#include <cstdio>
#include <time.h>

namespace {

// The headless backend's clock is virtual and nobody types: when the queue
// is empty the server just sleeps a little and looks again, so that
// messages from other programs are taken soon after they come.
bool restBriefly()
{
    const timespec pause { 0, 10 * 1000 * 1000 };
    ::nanosleep(&pause, nullptr);
    return true;
}

}  // namespace

int main()
{
    const std::optional<MenuFolders> folders = MenuFolders::ofUser();
    if (!folders) {
        std::fprintf(stderr, "nubrik-progman: neither XDG_DATA_HOME nor HOME names a folder\n");
        return 1;
    }
    // The layer's own way to run a program without a display; the server
    // needs nothing else of it.
    headless::install();
    headless::setIdleHandler(restBriefly);

    ProgmanServer server { MenuWriter(*folders) };
    int exitCode = 1;
    if (createProgmanWindow(1, server)) {
        MSG msg;
        while (GetMessage(&msg, 0, 0, 0))
            DispatchMessage(&msg);
        exitCode = static_cast<int>(msg.wParam);
    } else {
        std::fprintf(stderr, "nubrik-progman: cannot create the server's window\n");
    }
    platform::shutdownLayer();
    return exitCode;
}
