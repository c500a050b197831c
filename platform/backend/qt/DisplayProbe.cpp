#include "qt/DisplayProbe.h"

#include <xcb/xcb.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// libxcb reads DISPLAY and the X authority exactly as Qt's xcb platform
// does, so a connection that succeeds here succeeds there.
std::optional<std::string> x11Problem()
{
    const std::string display = environment("DISPLAY");
    if (display.empty())
        return "DISPLAY is not set";
    // libxcb checks the screen number only when asked for it.
    int screen = 0;
    xcb_connection_t* connection = xcb_connect(display.c_str(), &screen);
    const int error = xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    if (error == 0)
        return std::nullopt;
    if (error == XCB_CONN_CLOSED_PARSE_ERR)
        return "DISPLAY=" + display + " is not a display name";
    if (error == XCB_CONN_CLOSED_INVALID_SCREEN)
        return "DISPLAY=" + display + " names a screen the X server does not have";
    // Nobody listening and a server that refuses us look the same to libxcb.
    return "no X server accepts connections at DISPLAY=" + display;
}

bool unixSocketAnswers(const std::string& path)
{
    sockaddr_un address {};
    if (path.size() >= sizeof address.sun_path)
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const bool answers = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return answers;
}

// The compositor's socket, where libwayland looks for it: WAYLAND_DISPLAY
// (default "wayland-0") inside XDG_RUNTIME_DIR unless it is a full path.
std::optional<std::string> waylandProblem()
{
    std::string name = environment("WAYLAND_DISPLAY");
    if (name.empty())
        name = "wayland-0";
    std::string path = name;
    if (name.front() != '/') {
        const std::string runtime = environment("XDG_RUNTIME_DIR");
        if (runtime.empty())
            return "XDG_RUNTIME_DIR is not set, so WAYLAND_DISPLAY=" + name + " cannot be found";
        path = runtime + "/" + name;
    }
    if (unixSocketAnswers(path))
        return std::nullopt;
    return "no Wayland compositor accepts connections at WAYLAND_DISPLAY=" + name;
}

// One entry of QT_QPA_PLATFORM, without the options after a colon.
std::optional<std::string> platformProblem(std::string_view platform)
{
    platform = platform.substr(0, platform.find(':'));
    if (platform == "xcb")
        return x11Problem();
    if (platform.starts_with("wayland"))
        return waylandProblem();
    return std::nullopt;
}

std::vector<std::string_view> splitAtSemicolons(std::string_view list)
{
    std::vector<std::string_view> parts;
    while (!list.empty()) {
        const size_t end = list.find(';');
        if (end != 0)
            parts.push_back(list.substr(0, end));
        if (end == std::string_view::npos)
            break;
        list.remove_prefix(end + 1);
    }
    return parts;
}

}  // namespace

std::optional<std::string> displayProblem()
{
    const std::string chosen = environment("QT_QPA_PLATFORM");
    const std::vector<std::string_view> platforms = splitAtSemicolons(chosen);
    if (platforms.empty())
        return x11Problem();
    // Qt tries the entries in turn; tell the user why the first one failed.
    std::optional<std::string> firstProblem;
    for (std::string_view platform : platforms) {
        std::optional<std::string> problem = platformProblem(platform);
        if (!problem)
            return std::nullopt;
        if (!firstProblem)
            firstProblem = std::move(problem);
    }
    return firstProblem;
}
