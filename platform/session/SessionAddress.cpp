/*
 * Works out where the session's socket and lock file lie, and where the server's program is.
 * sessionAddress picks a folder for the user, has privateFolder create and check it, and names
 * both files after displayKey, so programs with the same user, runtime folder and display arrive
 * at the same paths.
 */
#include "SessionAddress.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace session {
namespace {

std::string fileSafe(const std::string& text)
{
    std::string out;
    for (char c : text) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
        // "host:0.0" becomes "host_0.0"; a slash is replaced too, so the name stays one path
        // component.
        out += plain ? c : '_';
    }
    return out.substr(0, 64);
}

Result<std::string> privateFolder(const std::string& path)
{
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return Error { "cannot create " + path + ": " + std::strerror(errno) };
    // lstat does not follow a link, so a link to a folder fails the S_ISDIR test below.
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0)
        return Error { "cannot examine " + path + ": " + std::strerror(errno) };
    if (!S_ISDIR(info.st_mode))
        return Error { path + " is not a folder" };
    if (info.st_uid != ::geteuid())
        return Error { path + " belongs to another user" };
    // Mode 0700 passes; 0750 leaves 0050 and is refused.
    if ((info.st_mode & 077) != 0)
        return Error { path + " is open to other users" };
    return path;
}

}

std::string displayKey()
{
    const char* x11 = std::getenv("DISPLAY");
    if (x11 && *x11)
        return "x11" + fileSafe(x11);
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (wayland && *wayland)
        return "wayland-" + fileSafe(wayland);
    return "nodisplay";
}

Result<SessionAddress> sessionAddress()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string folderPath = (runtime && runtime[0] == '/')
        ? std::string(runtime) + "/nubrik"
        : "/tmp/nubrik-" + std::to_string(::geteuid());
    Result<std::string> folder = privateFolder(folderPath);
    if (!folder)
        return Error { folder.error() };

    SessionAddress address;
    address.folder = *folder;
    address.socketPath = address.folder + "/session-" + displayKey();
    address.lockPath = address.socketPath + ".lock";
    // The path needs room for its closing zero, hence >= and not >.
    if (address.socketPath.size() >= sizeof(sockaddr_un::sun_path))
        return Error { "the session's socket path is too long: " + address.socketPath };
    return address;
}

std::string serverProgramBesideExecutable()
{
    char path[PATH_MAX];
    // readlink writes no closing zero, so the string is built from the returned length.
    ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return "nubrik-session";
    std::string self(path, static_cast<size_t>(n));
    return self.substr(0, self.rfind('/') + 1) + "nubrik-session";
}

}
