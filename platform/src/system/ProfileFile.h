// A profile file on the disk: win.ini or a private one.
//
// Its parsed form is kept and reused while the file on the disk is the same
// (same inode, size, modification and change times), so two programs
// sharing it still see each other's writes and a read costs no parsing.
// A write locks the file against the other writers (ProfileLock), reads
// its current content, applies the change and replaces it atomically. A
// batch holds the lock from its beginning to its end, collects the writes
// of this process to the file and replaces it once, at the end.
#pragma once

#include "system/ProfileDocument.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>

namespace platform {

class ProfileFile {
public:
    static constexpr const char* winIniName = "win.ini";
    // No profile of ours comes near this; a larger file is not read (nor written over).
    static constexpr off_t largestFile = 4 << 20;

    // fileName null: win.ini. None when the name cannot be resolved (too long, no Windows directory).
    static std::optional<ProfileFile> named(const char* fileName);

    // A missing or unreadable file reads as an empty one; inside a batch,
    // the batch's content.
    std::shared_ptr<const ProfileDocument> load() const;
    // Applies change to the current content and writes the result (inside a
    // batch: keeps it for the end). False, and the file untouched, when it
    // cannot be read or written or change refuses.
    bool modify(const std::function<bool(ProfileDocument&)>& change) const;

    // Batches nest; only the outermost end writes. False from endBatch when
    // the collected writes could not be written: the file is then as it was.
    void beginBatch() const;
    bool endBatch() const;

    const std::string& path() const { return m_path; }

private:
    struct Snapshot;
    explicit ProfileFile(std::string path)
        : m_path(std::move(path))
    {
    }
    Snapshot current() const;
    bool store(ProfileDocument document, bool existed) const;

    std::string m_path;
};

}  // namespace platform
