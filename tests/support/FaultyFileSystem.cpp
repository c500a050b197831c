/*
 * Passes file calls on to the real file system, except those a test has chosen to fail, shorten or
 * stop at. Each call first goes through one counting step, which raises the total and the count of
 * its kind and looks for a planned failure. Most calls share a wrapper that acts on the answer;
 * write does so itself because it can also be shortened. The object replaces the installed file
 * system while it lives.
 */
#include "support/FaultyFileSystem.h"

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace {

// Negative, so it can't be mistaken for an errno value, which is positive, or for 0, which means
// no failure.
constexpr int ShortWrite = -1;

}  // namespace

FaultyFileSystem::FaultyFileSystem()
    : m_previous(platform::setFileSystem(this))
{
}

FaultyFileSystem::~FaultyFileSystem()
{
    // Puts back what the constructor replaced, so nested instances have to end in reverse order.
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
    // The count is raised before the comparison, so the first call is step 1 and the default stop
    // step 0 never matches. SIGKILL can't be caught, so the real call isn't made.
    if (++m_steps == m_stopStep)
        ::kill(::getpid(), SIGKILL);
    // Failed calls count too: if the second write is set to fail, a retry is the third and goes
    // through.
    const int count = ++m_calls[static_cast<size_t>(call)];
    for (const Failure& failure : m_failures) {
        if (failure.call == call && failure.nth == count)
            return failure.error;
    }
    return 0;
}

template <typename RealCall>
auto FaultyFileSystem::guarded(Call call, RealCall real)
{
    if (const int error = enter(call); error > 0) {
        errno = error;
        // The cast gives -1 the real call's return type, int or ssize_t, with errno already set as
        // the system would.
        return decltype(real())(-1);
    }
    return real();
}

using Real = platform::FileSystem;

int FaultyFileSystem::open(const char* path, int flags, mode_t mode)
{
    return guarded(Call::Open, [&] { return Real::open(path, flags, mode); });
}
ssize_t FaultyFileSystem::read(int fd, void* buffer, size_t size)
{
    return guarded(Call::Read, [&] { return Real::read(fd, buffer, size); });
}
int FaultyFileSystem::fsync(int fd) { return guarded(Call::Fsync, [&] { return Real::fsync(fd); }); }
int FaultyFileSystem::close(int fd) { return guarded(Call::Close, [&] { return Real::close(fd); }); }
int FaultyFileSystem::fstat(int fd, struct stat* info) { return guarded(Call::Fstat, [&] { return Real::fstat(fd, info); }); }
int FaultyFileSystem::stat(const char* path, struct stat* info)
{
    return guarded(Call::Stat, [&] { return Real::stat(path, info); });
}
int FaultyFileSystem::lstat(const char* path, struct stat* info)
{
    return guarded(Call::Lstat, [&] { return Real::lstat(path, info); });
}
int FaultyFileSystem::fchmod(int fd, mode_t mode) { return guarded(Call::Fchmod, [&] { return Real::fchmod(fd, mode); }); }
int FaultyFileSystem::fchown(int fd, uid_t owner, gid_t group)
{
    return guarded(Call::Fchown, [&] { return Real::fchown(fd, owner, group); });
}
int FaultyFileSystem::rename(const char* from, const char* to)
{
    return guarded(Call::Rename, [&] { return Real::rename(from, to); });
}
int FaultyFileSystem::unlink(const char* path) { return guarded(Call::Unlink, [&] { return Real::unlink(path); }); }
int FaultyFileSystem::lock(int fd, int operation) { return guarded(Call::Lock, [&] { return Real::lock(fd, operation); }); }

ssize_t FaultyFileSystem::write(int fd, const void* data, size_t size)
{
    const int error = enter(Call::Write);
    if (error > 0) {
        errno = error;
        return -1;
    }
    // 9 bytes become 4, while a single byte stays whole, because half of it would be a write of
    // nothing. The caller sees the smaller number returned and has to write the rest.
    if (error == ShortWrite && size > 1)
        size /= 2;
    return platform::FileSystem::write(fd, data, size);
}
