#include "support/FaultyFileSystem.h"

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace {

constexpr int ShortWrite = -1;

}  // namespace

FaultyFileSystem::FaultyFileSystem()
    : m_previous(platform::setFileSystem(this))
{
}

FaultyFileSystem::~FaultyFileSystem()
{
    platform::setFileSystem(m_previous);
}

void FaultyFileSystem::failCall(Call call, int nth, int error)
{
    m_failures.push_back({ call, nth, error });
}

void FaultyFileSystem::shortenWrite(int nth)
{
    m_failures.push_back({ Call::Write, nth, ShortWrite });
}

int FaultyFileSystem::enter(Call call)
{
    if (++m_steps == m_stopStep)
        ::kill(::getpid(), SIGKILL);
    const int count = ++m_calls[static_cast<size_t>(call)];
    for (const Failure& failure : m_failures) {
        if (failure.call == call && failure.nth == count)
            return failure.error;
    }
    return 0;
}

#define FAIL_OR(call, ...)                                                                                         \
    if (const int error = enter(call); error > 0) {                                                                \
        errno = error;                                                                                             \
        return -1;                                                                                                 \
    }                                                                                                              \
    return platform::FileSystem::__VA_ARGS__

int FaultyFileSystem::open(const char* path, int flags, mode_t mode) { FAIL_OR(Call::Open, open(path, flags, mode)); }
ssize_t FaultyFileSystem::read(int fd, void* buffer, size_t size) { FAIL_OR(Call::Read, read(fd, buffer, size)); }
int FaultyFileSystem::fsync(int fd) { FAIL_OR(Call::Fsync, fsync(fd)); }
int FaultyFileSystem::close(int fd) { FAIL_OR(Call::Close, close(fd)); }
int FaultyFileSystem::fstat(int fd, struct stat* info) { FAIL_OR(Call::Fstat, fstat(fd, info)); }
int FaultyFileSystem::stat(const char* path, struct stat* info) { FAIL_OR(Call::Stat, stat(path, info)); }
int FaultyFileSystem::lstat(const char* path, struct stat* info) { FAIL_OR(Call::Lstat, lstat(path, info)); }
int FaultyFileSystem::fchmod(int fd, mode_t mode) { FAIL_OR(Call::Fchmod, fchmod(fd, mode)); }
int FaultyFileSystem::fchown(int fd, uid_t owner, gid_t group) { FAIL_OR(Call::Fchown, fchown(fd, owner, group)); }
int FaultyFileSystem::rename(const char* from, const char* to) { FAIL_OR(Call::Rename, rename(from, to)); }
int FaultyFileSystem::unlink(const char* path) { FAIL_OR(Call::Unlink, unlink(path)); }
int FaultyFileSystem::lock(int fd, int operation) { FAIL_OR(Call::Lock, lock(fd, operation)); }

ssize_t FaultyFileSystem::write(int fd, const void* data, size_t size)
{
    const int error = enter(Call::Write);
    if (error > 0) {
        errno = error;
        return -1;
    }
    if (error == ShortWrite && size > 1)
        size /= 2;
    return platform::FileSystem::write(fd, data, size);
}
