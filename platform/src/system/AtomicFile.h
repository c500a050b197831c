// Reading a whole file, and replacing one so that a crash never leaves half
// a file: the new content goes to a temporary file in the same folder, is
// flushed to the disk and then renamed over the target. A symbolic link is
// followed to the real file, which keeps its permissions.
#pragma once

#include <optional>
#include <string>

namespace platform {

class AtomicFile {
public:
    enum class ReadError { Missing, Unreadable };
    struct ReadResult {
        std::optional<std::string> content;
        ReadError error = ReadError::Missing;
    };
    // A directory in the way, or a file that may not be read, is Unreadable.
    static ReadResult read(const std::string& path);
    // False (the target untouched) when the file may not be written.
    static bool replace(const std::string& path, const std::string& content);

private:
    static std::string realTarget(const std::string& path);
    static bool writeAll(int fd, const std::string& content);
};

}  // namespace platform
