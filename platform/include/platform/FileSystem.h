// The file-system calls behind every file the layer and the framework read
// or write (profiles, tapes, help files, spool files). They all go through
// one replaceable object, so that a test can make any single call fail
// (ENOSPC, EIO, EINTR, a short write) or stop the process at a chosen step,
// and watch what the callers leave behind.
//
// The members behave as the system calls of the same name: -1 and errno on
// failure.
#pragma once

#include <cstddef>
#include <sys/stat.h>
#include <sys/types.h>

namespace platform {

class FileSystem {
public:
    virtual ~FileSystem() = default;

    virtual int open(const char* path, int flags, mode_t mode);
    virtual ssize_t read(int fd, void* buffer, size_t size);
    virtual ssize_t write(int fd, const void* data, size_t size);
    virtual int fsync(int fd);
    virtual int close(int fd);
    virtual int fstat(int fd, struct stat* info);
    virtual int stat(const char* path, struct stat* info);
    virtual int lstat(const char* path, struct stat* info);
    virtual int fchmod(int fd, mode_t mode);
    virtual int fchown(int fd, uid_t owner, gid_t group);
    virtual int rename(const char* from, const char* to);
    virtual int unlink(const char* path);
    // flock(2): the advisory lock that serialises writers of one file.
    virtual int lock(int fd, int operation);
};

// The object in force: the real system unless a test installed another.
FileSystem& fileSystem();
// Installs replacement (null: the real system again); returns the one it replaces.
FileSystem* setFileSystem(FileSystem* replacement);

}  // namespace platform
