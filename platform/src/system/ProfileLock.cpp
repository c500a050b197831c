#include "system/ProfileLock.h"

#include "platform/FileSystem.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

std::string ProfileLock::lockFileFor(const std::string& profilePath)
{
    const size_t slash = profilePath.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : profilePath.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? profilePath : profilePath.substr(slash + 1);
    return folder + "." + name + ".lock";
}

ProfileLock::ProfileLock(const std::string& profilePath)
{
    FileSystem& system = fileSystem();
    const std::string lockFile = lockFileFor(profilePath);
    m_fd = system.open(lockFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (m_fd < 0)
        return;
    int locked;
    do
        locked = system.lock(m_fd, LOCK_EX);
    while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        system.close(m_fd);
        m_fd = -1;
    }
}

ProfileLock::~ProfileLock()
{
    // Closing the descriptor releases the lock. It is closed directly: a
    // lock may outlive the layer's state (a batch open at its end).
    if (m_fd >= 0)
        ::close(m_fd);
}

}  // namespace platform
