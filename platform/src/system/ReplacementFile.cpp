/*
 * Replaces a file whole by way of a temporary one in the same folder. The constructor follows
 * links to the real target, checks it, clears temporaries left by ended processes and opens a new
 * one, or records a refusal. commit then sets that file's owner and mode, flushes it and renames
 * it over the target; abandon, which the destructor also runs, closes and deletes whatever is
 * still pending. m_fd and m_temporary carry this state, and a finished commit empties both, so the
 * destructor then has nothing to undo.
 */
#include "platform/ReplacementFile.h"

#include "platform/FileSystem.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <ctime>
#include <sys/random.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr int MostLinks = 40;

std::string directoryOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Follows a chain of links, allowing for one that points at a file not yet
// made; empty when the chain does not end.
std::string followLinks(const std::string& path)
{
    std::string target = path;
    for (int hops = 0; hops < MostLinks; ++hops) {
        struct stat info {};
        if (fileSystem().lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return target;
        char link[PATH_MAX];
        const ssize_t length = ::readlink(target.c_str(), link, sizeof link - 1);
        if (length < 0)
            return target;
        link[length] = '\0';
        // A relative link counts from the folder of the link itself: /etc/a pointing to b becomes
        // /etc/b.
        target = link[0] == '/' ? std::string(link) : directoryOf(target) + "/" + link;
    }
    return {};
}

mode_t currentUmask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

void syncDirectory(const std::string& directory)
{
    FileSystem& system = fileSystem();
    const int fd = system.open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd >= 0) {
        system.fsync(fd);
        system.close(fd);
    }
}

// 64 bits from the kernel's generator: nobody can guess the next name.
std::string randomPart()
{
    unsigned long long bits = 0;
    if (::getrandom(&bits, sizeof bits, 0) != static_cast<ssize_t>(sizeof bits))
        bits ^= static_cast<unsigned long long>(::getpid()) << 32 ^ static_cast<unsigned long long>(::time(nullptr));
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", bits);
    return text;
}

// The id of the process that wrote a temporary file of ours, or 0.
pid_t writerOf(const char* name)
{
    const std::string prefix = ReplacementFile::temporaryPrefix;
    if (std::string(name).rfind(prefix, 0) != 0)
        return 0;
    char* end = nullptr;
    const long pid = std::strtol(name + prefix.size(), &end, 10);
    // After the prefix, 1234-0f yields 1234; without digits, or without the dash behind them, the
    // name is not taken for a temporary.
    return pid > 0 && end && *end == '-' ? static_cast<pid_t>(pid) : 0;
}

bool processHasEnded(pid_t pid)
{
    // Signal 0 only tests for the process. EPERM means it lives under another user, so its file
    // must stay.
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

}  // namespace

ReplacementFile::ReplacementFile(const std::string& path)
{
    // Renaming over a link would replace the link and leave the file it points to unchanged.
    m_target = followLinks(path);
    if (m_target.empty() || m_target.size() >= PATH_MAX) {
        m_refusal = Refusal::Unresolvable;
        return;
    }
    struct stat info {};
    m_exists = fileSystem().stat(m_target.c_str(), &info) == 0;
    if (m_exists && !S_ISREG(info.st_mode)) {
        m_refusal = Refusal::NotRegular;
        return;
    }
    // The rename needs write access to the folder, not to the file, so a read-only file has to be
    // refused here.
    if (m_exists && ::access(m_target.c_str(), W_OK) != 0) {
        m_refusal = Refusal::NotWritable;
        return;
    }
    // A new file under umask 022 gets 0666 & ~022 = 0644.
    m_mode = m_exists ? (info.st_mode & 07777) : (0666 & ~currentUmask());
    m_owner = info.st_uid;
    m_group = info.st_gid;
    removeLeftovers(directoryOf(m_target));
    if (!createTemporary())
        m_refusal = Refusal::NotWritable;
}

ReplacementFile::~ReplacementFile()
{
    abandon();
}

bool ReplacementFile::createTemporary()
{
    const std::string stem = directoryOf(m_target) + "/" + temporaryPrefix + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < 8; ++attempt) {
        const std::string name = stem + randomPart();
        // O_EXCL fails on a name already taken, even by a link; another random name is then tried,
        // eight attempts in all. Mode 0600 keeps the content private until commit.
        const int fd = fileSystem().open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            m_fd = fd;
            m_temporary = name;
            return true;
        }
        if (errno != EEXIST && errno != EINTR)
            return false;
    }
    return false;
}

bool ReplacementFile::commit()
{
    if (m_fd < 0)
        return false;
    FileSystem& system = fileSystem();
    // Best effort: only a privileged writer can give the file back to its owner.
    if (m_exists && system.fchown(m_fd, m_owner, m_group) != 0) {
    }
    // A change of owner can clear the set-user-ID bits, so the mode comes after it; the flush
    // comes before the rename, lest a crash leave the target's name on incomplete data.
    const bool written = system.fchmod(m_fd, m_mode) == 0 && system.fsync(m_fd) == 0;
    const bool closed = system.close(m_fd) == 0;
    m_fd = -1;
    if (!written || !closed || system.rename(m_temporary.c_str(), m_target.c_str()) != 0) {
        system.unlink(m_temporary.c_str());
        m_temporary.clear();
        return false;
    }
    m_temporary.clear();
    syncDirectory(directoryOf(m_target));
    return true;
}

void ReplacementFile::abandon()
{
    if (m_fd >= 0)
        fileSystem().close(m_fd);
    m_fd = -1;
    if (!m_temporary.empty())
        fileSystem().unlink(m_temporary.c_str());
    m_temporary.clear();
}

void ReplacementFile::removeLeftovers(const std::string& directory)
{
    DIR* folder = ::opendir(directory.c_str());
    if (!folder)
        return;
    while (const dirent* entry = ::readdir(folder)) {
        const pid_t writer = writerOf(entry->d_name);
        if (writer != 0 && processHasEnded(writer))
            fileSystem().unlink((directory + "/" + entry->d_name).c_str());
    }
    ::closedir(folder);
}

}  // namespace platform
