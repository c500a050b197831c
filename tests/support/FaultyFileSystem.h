// A file system for tests that makes a chosen call fail the way disks and
// signals do (ENOSPC, EIO, EINTR, a short write), or stops the process dead
// at a chosen step, as a kill would: no destructor, no clean-up runs.
// It counts every call, so a test can first run an operation to learn how
// many steps it takes and then stop or fail it at each of them.
//
// It is installed for its lifetime.
#pragma once

#include "platform/FileSystem.h"

#include <array>
#include <vector>

class FaultyFileSystem : public platform::FileSystem {
public:
    enum class Call { Open, Read, Write, Fsync, Close, Fstat, Stat, Lstat, Fchmod, Fchown, Rename, Unlink, Lock, Count };

    FaultyFileSystem();
    ~FaultyFileSystem() override;

    // The nth call of this kind (counting from 1) fails with error.
    void failCall(Call call, int nth, int error);
    // The nth write writes only half of its bytes (at least one).
    void shortenWrite(int nth);
    // The process is killed (SIGKILL) instead of making its step-th call of any kind.
    void stopAtStep(int step) { m_stopStep = step; }

    int calls(Call call) const { return m_calls[static_cast<size_t>(call)]; }
    int steps() const { return m_steps; }

    // platform::FileSystem
    int open(const char* path, int flags, mode_t mode) override;
    ssize_t read(int fd, void* buffer, size_t size) override;
    ssize_t write(int fd, const void* data, size_t size) override;
    int fsync(int fd) override;
    int close(int fd) override;
    int fstat(int fd, struct stat* info) override;
    int stat(const char* path, struct stat* info) override;
    int lstat(const char* path, struct stat* info) override;
    int fchmod(int fd, mode_t mode) override;
    int fchown(int fd, uid_t owner, gid_t group) override;
    int rename(const char* from, const char* to) override;
    int unlink(const char* path) override;
    int lock(int fd, int operation) override;

private:
    struct Failure {
        Call call;
        int nth;
        int error;  // 0: a short write
    };
    // Counts the call; the error it must fail with, or 0; -1 for a short write.
    int enter(Call call);
    // Runs real unless the call is to fail.
    template <typename RealCall>
    auto guarded(Call call, RealCall real);

    std::array<int, static_cast<size_t>(Call::Count)> m_calls {};
    std::vector<Failure> m_failures;
    int m_steps { 0 };
    int m_stopStep { 0 };
    platform::FileSystem* m_previous { nullptr };
};
