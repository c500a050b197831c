/*
 * Opens a path without waiting on pipes or devices, checks the open descriptor for kind and size,
 * and reads the file whole under the same limit. A descriptor from openRegularFile belongs to the
 * caller, who must close it, while readRegularFile closes its own on success and failure alike.
 * Writing a full buffer and expanding a leading tilde are separate helpers.
 */
#include "platform/FileAccess.h"

#include "platform/FileSystem.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

namespace platform {

namespace {

FileProblem problemOf(int error)
{
    // ENOTDIR means that a part of the path is not a folder, so nothing can exist under it and the
    // file counts as missing.
    return error == ENOENT || error == ENOTDIR ? FileProblem::Missing : FileProblem::Unreadable;
}

OpenedFile refuse(int fd, FileProblem problem)
{
    fileSystem().close(fd);
    return { -1, problem };
}

std::string homeFolder()
{
    // An empty HOME counts as unset, and the user database is asked instead.
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir)
        return entry->pw_dir;
    return {};
}

}  // namespace

OpenedFile openRegularFile(const std::string& path, off_t largest)
{
    FileSystem& system = fileSystem();
    int fd;
    // O_NONBLOCK keeps the open from waiting for a pipe's other end, and O_NOCTTY keeps a terminal
    // from becoming the controlling one. An open interrupted by a signal is tried again.
    do
        fd = system.open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return { -1, problemOf(errno) };
    struct stat info {};
    // Asking the descriptor and not the path makes sure that the file checked is the one that was
    // opened.
    if (system.fstat(fd, &info) != 0)
        return refuse(fd, FileProblem::Unreadable);
    if (!S_ISREG(info.st_mode))
        return refuse(fd, FileProblem::NotRegular);
    // A file of exactly the largest size is accepted.
    if (info.st_size > largest)
        return refuse(fd, FileProblem::TooLarge);
    // Regular files never block; reads from here on are plain ones.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return { fd, FileProblem::None };
}

FileContent readRegularFile(const std::string& path, off_t largest)
{
    const OpenedFile file = openRegularFile(path, largest);
    if (file.fd < 0)
        return { std::nullopt, file.problem };
    FileSystem& system = fileSystem();
    std::string content;
    char chunk[65536];
    for (;;) {
        const ssize_t got = system.read(file.fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            system.close(file.fd);
            return { std::nullopt, FileProblem::Unreadable };
        }
        if (got == 0)
            break;
        content.append(chunk, static_cast<size_t>(got));
        // The file grew while it was read: it is no longer one of its kind.
        if (content.size() > static_cast<size_t>(largest)) {
            system.close(file.fd);
            return { std::nullopt, FileProblem::TooLarge };
        }
    }
    system.close(file.fd);
    return { std::move(content), FileProblem::None };
}

bool writeAll(int fd, const char* data, size_t size)
{
    size_t written = 0;
    while (written < size) {
        // One write may take only part of the data: if 4 of 10 bytes go out, the next call offers
        // the remaining 6.
        const ssize_t done = fileSystem().write(fd, data + written, size - written);
        if (done < 0 && errno == EINTR)
            continue;
        // Zero bytes written counts as failure too, or the loop could repeat without end.
        if (done <= 0)
            return false;
        written += static_cast<size_t>(done);
    }
    return true;
}

std::string expandHome(const std::string& name)
{
    // Only "~" alone or before a slash is expanded; a name such as "~other/file" comes back
    // unchanged.
    if (name != "~" && name.rfind("~/", 0) != 0)
        return name;
    const std::string home = homeFolder();
    if (home.empty())
        return name;
    return home + name.substr(1);
}

}  // namespace platform
