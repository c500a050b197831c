// nubrik-progman: the Program Manager server of the session. It turns the
// program groups that programs create through DDE into submenus of the
// desktop's application menu (ProgmanWindow.h). The session server starts
// it and ends it with the session. It opens no display: its one window is
// never shown, so it always runs on the headless backend, whatever
// NUBRIK_BACKEND says.
#include "MenuFolders.h"
#include "ProgmanServer.h"
#include "ProgmanWindow.h"
#include "layer/Layer.h"
#include "platform/Headless.h"
#include "session/ServerSession.h"

#include <cstdio>
#include <memory>

namespace {

// The message loop waits on the session's socket. Once the session is
// gone no program can reach the window any more, so the server ends too.
bool endWithTheSession(const platform::ServerSession& session)
{
    if (session.wakeDescriptor() >= 0)
        return false;
    PostQuitMessage(0);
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
    // The window is there for the session's programs, so the server joins
    // the session that is running and never starts one: that session would
    // start a Program Manager of its own.
    std::unique_ptr<platform::ServerSession> joined = platform::ServerSession::join(session::StartServer::Never);
    if (!joined) {
        std::fprintf(stderr, "nubrik-progman: no session to serve\n");
        platform::shutdownLayer();
        return 1;
    }
    const platform::ServerSession& link = *joined;
    platform::useSession(std::move(joined));
    headless::setIdleHandler([&link] { return endWithTheSession(link); });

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
