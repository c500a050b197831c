// What the layer keeps of the profile files it has read: the parsed form of
// each (with the identity of the file it was read from) and the batches of
// writes now open.
#pragma once

#include "system/ProfileDocument.h"
#include "system/ProfileLock.h"

#include <memory>
#include <string>
#include <sys/stat.h>
#include <unordered_map>

namespace platform {

// What tells one version of a file from the next: a replaced file is a new
// inode, and a file changed in place changes its times.
struct FileIdentity {
    dev_t device {};
    ino_t inode {};
    off_t size {};
    timespec modified {};
    timespec changed {};

    static FileIdentity of(const struct stat& info)
    {
        return { info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim };
    }
    bool operator==(const FileIdentity& other) const
    {
        return device == other.device && inode == other.inode && size == other.size
            && modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec
            && changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
    }
};

struct ParsedProfile {
    FileIdentity identity;
    std::shared_ptr<const ProfileDocument> document;
};

struct ProfileBatch {
    int depth { 0 };
    std::unique_ptr<ProfileLock> lock;
    std::shared_ptr<ProfileDocument> document;
    bool existed { false };
    bool changed { false };
    bool failed { false };  // the file could not be read: nothing may be written over it
};

struct ProfileFiles {
    std::unordered_map<std::string, ParsedProfile> parsed;   // by path
    std::unordered_map<std::string, ProfileBatch> batches;   // by path
};

}  // namespace platform
