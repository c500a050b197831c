#include "system/ProfileFile.h"

#include "system/AtomicFile.h"
#include "system/WindowsDirectory.h"

namespace platform {

std::optional<ProfileFile> ProfileFile::named(const char* fileName)
{
    const auto path = WindowsDirectory::resolve(fileName ? fileName : winIniName);
    if (!path)
        return std::nullopt;
    return ProfileFile(*path);
}

ProfileDocument ProfileFile::load() const
{
    const AtomicFile::ReadResult read = AtomicFile::read(m_path, largestFile);
    return ProfileDocument::parse(read.content ? *read.content : std::string());
}

bool ProfileFile::modify(const std::function<bool(ProfileDocument&)>& change) const
{
    const AtomicFile::ReadResult read = AtomicFile::read(m_path, largestFile);
    // Writing over a file that could not be read would lose its content.
    if (!read.content && read.error == AtomicFile::ReadError::Unreadable)
        return false;
    ProfileDocument document = ProfileDocument::parse(read.content ? *read.content : std::string());
    if (!change(document))
        return false;
    const std::string bytes = document.serialize();
    // Deleting from a file that does not exist creates no empty file.
    if (!read.content && bytes.empty())
        return true;
    return AtomicFile::replace(m_path, bytes);
}

}  // namespace platform
