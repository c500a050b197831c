/*
 * Forwards file calls one to one to the system, so results and errno reach the caller unchanged,
 * and lets the whole set be swapped for another. fileSystem() makes the choice anew on each call
 * from the running layer's SystemState, and setFileSystem() changes it there.
 */
#include "platform/FileSystem.h"

#include "layer/LayerState.h"
#include "system/SystemState.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>

namespace platform {


int FileSystem::open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
ssize_t FileSystem::read(int fd, void* buffer, size_t size) { return ::read(fd, buffer, size); }
ssize_t FileSystem::write(int fd, const void* data, size_t size) { return ::write(fd, data, size); }
int FileSystem::fsync(int fd) { return ::fsync(fd); }
int FileSystem::close(int fd) { return ::close(fd); }
int FileSystem::fstat(int fd, struct stat* info) { return ::fstat(fd, info); }
int FileSystem::stat(const char* path, struct stat* info) { return ::stat(path, info); }
int FileSystem::lstat(const char* path, struct stat* info) { return ::lstat(path, info); }
int FileSystem::fchmod(int fd, mode_t mode) { return ::fchmod(fd, mode); }
int FileSystem::fchown(int fd, uid_t owner, gid_t group) { return ::fchown(fd, owner, group); }
int FileSystem::rename(const char* from, const char* to) { return std::rename(from, to); }
int FileSystem::unlink(const char* path) { return ::unlink(path); }
int FileSystem::lock(int fd, int operation) { return ::flock(fd, operation); }

FileSystem& fileSystem()
{
    SystemState& system = *layer().system;
    // A reference kept by a caller goes on naming the object chosen here, even after a later
    // replacement.
    return system.replacedFiles ? *system.replacedFiles : system.realFiles;
}

FileSystem* setFileSystem(FileSystem* replacement)
{
    // A reference to the layer's own pointer, so the assignment below changes the state itself.
    // Null brings the real files back; passing the returned pointer in again undoes a nested
    // replacement.
    FileSystem*& current = layer().system->replacedFiles;
    FileSystem* previous = current;
    current = replacement;
    return previous;
}

}  // namespace platform
