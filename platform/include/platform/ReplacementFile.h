// A new version of a file, written beside it and put in its place at once:
// until commit() the old file is untouched, and a crash or a failed write
// never leaves half a file. A symbolic link is followed, so the link stays
// and the regular file it names is replaced, keeping its permissions.
//
// The temporary file is made private (0600), carries the writing process's
// id in its name (".nubrik-save-<pid>-<random>"), and leftovers of writers
// that no longer run are removed the next time one writes in that folder.
#pragma once

#include <string>
#include <sys/types.h>

namespace platform {

class ReplacementFile {
public:
    enum class Refusal {
        None,
        NotRegular,    // the target is a folder, a named pipe, a device …
        NotWritable,   // the target may not be written, or its folder is not there
        Unresolvable,  // a chain of links too long, a name too long
    };

    // Nothing is created when the target is refused (see refusal()).
    explicit ReplacementFile(const std::string& path);
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    Refusal refusal() const { return m_refusal; }
    // Where the new content goes until commit().
    int fd() const { return m_fd; }
    const std::string& target() const { return m_target; }

    // Flushes the data to the disk and renames it over the target. False,
    // the target untouched and the temporary file gone, when any step fails.
    bool commit();
    // Removes the temporary file; the target stays as it was.
    void abandon();

    static constexpr const char* temporaryPrefix = ".nubrik-save-";
    // Removes the temporary files in directory whose writing process has ended.
    static void removeLeftovers(const std::string& directory);

private:
    bool createTemporary();

    std::string m_target;
    std::string m_temporary;
    int m_fd { -1 };
    Refusal m_refusal { Refusal::None };
    bool m_exists { false };
    mode_t m_mode { 0 };
    uid_t m_owner { 0 };
    gid_t m_group { 0 };
};

}  // namespace platform
