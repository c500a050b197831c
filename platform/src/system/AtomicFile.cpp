#include "system/AtomicFile.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd)
        : m_fd(fd)
    {
    }
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_fd; }
    bool close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

mode_t currentUmask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

void syncDirectory(const std::string& directory)
{
    FileDescriptor fd(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0)
        ::fsync(fd.get());
}

}  // namespace

AtomicFile::ReadResult AtomicFile::read(const std::string& path)
{
    ReadResult result;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        result.error = errno == ENOENT ? ReadError::Missing : ReadError::Unreadable;
        return result;
    }
    result.error = ReadError::Unreadable;
    if (!S_ISREG(info.st_mode))
        return result;
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0)
        return result;
    std::string content;
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(fd.get(), chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return result;
        if (got == 0)
            break;
        content.append(chunk, static_cast<size_t>(got));
    }
    result.content = std::move(content);
    return result;
}

std::string AtomicFile::realTarget(const std::string& path)
{
    std::error_code error;
    std::filesystem::path target = path;
    // Follow a chain of links, allowing for one that points at a file not yet made.
    for (int hops = 0; hops < 40 && std::filesystem::is_symlink(target, error); ++hops) {
        const std::filesystem::path link = std::filesystem::read_symlink(target, error);
        if (error)
            break;
        target = link.is_absolute() ? link : target.parent_path() / link;
    }
    return target.string();
}

bool AtomicFile::writeAll(int fd, const std::string& content)
{
    size_t written = 0;
    while (written < content.size()) {
        const ssize_t done = ::write(fd, content.data() + written, content.size() - written);
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            return false;
        written += static_cast<size_t>(done);
    }
    return true;
}

bool AtomicFile::replace(const std::string& path, const std::string& content)
{
    const std::string target = realTarget(path);
    struct stat info {};
    const bool exists = ::stat(target.c_str(), &info) == 0;
    if (exists && (!S_ISREG(info.st_mode) || ::access(target.c_str(), W_OK) != 0))
        return false;
    const mode_t mode = exists ? (info.st_mode & 07777) : (0666 & ~currentUmask());

    const std::filesystem::path targetPath = target;
    const std::string directory = targetPath.has_parent_path() ? targetPath.parent_path().string() : ".";
    std::string temporary = directory + "/." + targetPath.filename().string() + ".XXXXXX";
    FileDescriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
    if (fd.get() < 0)
        return false;
    // Best effort: only a privileged writer can give the file back to its owner.
    if (exists && ::fchown(fd.get(), info.st_uid, info.st_gid) != 0) {
    }
    const bool written = writeAll(fd.get(), content) && ::fchmod(fd.get(), mode) == 0 && ::fsync(fd.get()) == 0;
    if (!fd.close() || !written || ::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    syncDirectory(directory);
    return true;
}

}  // namespace platform
