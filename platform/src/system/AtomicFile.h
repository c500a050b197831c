// Reading a whole file, and replacing one so that a crash never leaves half
// a file: the new content goes to a temporary file in the same folder, is
// flushed to the disk and then renamed over the target. A symbolic link is
// followed to the real file, which keeps its permissions.
#pragma once

#include <optional>
#include <string>
#include <sys/types.h>

namespace platform {

class AtomicFile {
public:
    enum class ReadError { Missing, Unreadable };
    struct ReadResult {
        std::optional<std::string> content;
        ReadError error = ReadError::Missing;
    };
    // A directory, a named pipe or a device in the way, a file that may not
    // be read or one larger than largest is Unreadable.
    static ReadResult read(const std::string& path, off_t largest);
    // False (the target untouched) when the file may not be written.
    static bool replace(const std::string& path, const std::string& content);
};

}  // namespace platform
