// Starts Qt for the layer: the xcb platform unless the user chose one,
// no quitting when the last window closes (the programs decide), and the
// C locale for numbers once Qt has adopted the user's locale.
#include "qt/qt_backend.h"

#include "qt/QtBackend.h"

#include <QGuiApplication>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Qt ends the process when it cannot reach the display, so a local X
// display is tried first; the caller falls back to the headless backend.
bool localDisplayReachable(const char* display)
{
    if (display[0] != ':')
        return true;  // a remote display: let Qt try it
    const std::string number(display + 1, std::strcspn(display + 1, "."));
    const std::string path = "/tmp/.X11-unix/X" + number;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    const bool reachable = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return reachable;
}

bool displayAvailable()
{
    if (const char* chosen = std::getenv("QT_QPA_PLATFORM"); chosen && *chosen)
        return true;  // the user's choice stands
    const char* display = std::getenv("DISPLAY");
    return display && *display && localDisplayReachable(display);
}

}  // namespace

std::unique_ptr<platform::Backend> createQtBackend(int& argc, char** argv)
{
    if (!displayAvailable())
        return nullptr;
    // Keep-on-top and window positions need X11 (XWayland on a Wayland desktop).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    auto application = std::make_unique<QGuiApplication>(argc, argv);
    // The window manager's class of our windows is the program's name with
    // a capital ("Nubrik" for nubrik), as X programs name their class.
    const QString programName = QCoreApplication::applicationName();
    QGuiApplication::setDesktopFileName(programName);
    QString className = programName;
    if (!className.isEmpty()) {
        className[0] = className.at(0).toUpper();
        QCoreApplication::setApplicationName(className);
    }
    QGuiApplication::setQuitOnLastWindowClosed(false);
    std::setlocale(LC_NUMERIC, "C");
    return std::make_unique<qtbackend::QtBackend>(std::move(application));
}
