/*
 * Reads through the regular-file reader and writes through a replacement file, which counts as
 * done only when opening, writing and committing all succeed.
 */
#include "system/AtomicFile.h"

#include "platform/FileAccess.h"
#include "platform/ReplacementFile.h"

namespace platform {

AtomicFile::ReadResult AtomicFile::read(const std::string& path, off_t largest)
{
    FileContent file = readRegularFile(path, largest);
    ReadResult result;
    result.content = std::move(file.bytes);
    // The error means something only when content is empty: a successful read carries Unreadable
    // too.
    result.error = file.problem == FileProblem::Missing ? ReadError::Missing : ReadError::Unreadable;
    return result;
}

bool AtomicFile::replace(const std::string& path, const std::string& content)
{
    ReplacementFile file(path);
    return file.isOpen() && writeAll(file.fd(), content.data(), content.size()) && file.commit();
}

}  // namespace platform
