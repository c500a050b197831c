// A profile file on the disk: win.ini or a private one. Every call reads
// the file afresh, so two programs sharing it see each other's writes; a
// change is written back atomically.
#pragma once

#include "system/ProfileDocument.h"

#include <functional>
#include <optional>
#include <string>

namespace platform {

class ProfileFile {
public:
    static constexpr const char* winIniName = "win.ini";
    // No profile of ours comes near this; a larger file is not read (nor written over).
    static constexpr off_t largestFile = 4 << 20;

    // fileName null: win.ini. None when the name cannot be resolved (too long, no Windows directory).
    static std::optional<ProfileFile> named(const char* fileName);

    // A missing or unreadable file reads as an empty one.
    ProfileDocument load() const;
    // Applies change to the current content and writes the result. False,
    // and the file untouched, when it cannot be read or written or change refuses.
    bool modify(const std::function<bool(ProfileDocument&)>& change) const;

    const std::string& path() const { return m_path; }

private:
    explicit ProfileFile(std::string path)
        : m_path(std::move(path))
    {
    }
    std::string m_path;
};

}  // namespace platform
