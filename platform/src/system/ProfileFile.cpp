/*
 * Reads and rewrites one profile through state the layer keeps by path: parsed documents and open
 * batches. A read looks for an open batch first, then for a cached document whose file identity
 * still matches, and only then parses. A write outside a batch locks, reads, changes a copy and
 * replaces the file; inside one it alters the batch's document, which the outermost end stores
 * under the lock taken at the beginning.
 */
#include "system/ProfileFile.h"

#include "layer/LayerState.h"
#include "platform/FileAccess.h"
#include "platform/FileSystem.h"
#include "system/AtomicFile.h"
#include "system/ProfileFiles.h"
#include "system/ProfileLock.h"
#include "system/SystemState.h"
#include "system/WindowsDirectory.h"

#include <cerrno>

namespace platform {

namespace {

ProfileFiles& files()
{
    return layer().system->profiles;
}

std::shared_ptr<const ProfileDocument> emptyDocument()
{
    return std::make_shared<const ProfileDocument>();
}

ProfileBatch* batchFor(const std::string& path)
{
    auto found = files().batches.find(path);
    // The map's elements stay put when it grows, so the pointer holds until the batch is erased.
    return found == files().batches.end() ? nullptr : &found->second;
}

}  // namespace

struct ProfileFile::Snapshot {
    std::shared_ptr<const ProfileDocument> document;
    bool exists { false };
    // Set when there may be content that could not be read; modify then refuses, and a batch is
    // marked failed.
    bool unreadable { false };
};

std::optional<ProfileFile> ProfileFile::named(const char* fileName)
{
    const auto path = WindowsDirectory::resolve(fileName ? fileName : winIniName);
    if (!path)
        return std::nullopt;
    return ProfileFile(*path);
}

ProfileFile::Snapshot ProfileFile::current() const
{
    struct stat info {};
    if (fileSystem().stat(m_path.c_str(), &info) != 0) {
        files().parsed.erase(m_path);
        return { emptyDocument(), false, errno != ENOENT && errno != ENOTDIR };
    }
    // The identity is taken before the read: should the file be replaced in between, the entry
    // carries the old identity and the next call parses again.
    const FileIdentity identity = FileIdentity::of(info);
    if (auto cached = files().parsed.find(m_path); cached != files().parsed.end() && cached->second.identity == identity)
        return { cached->second.document, true, false };
    const AtomicFile::ReadResult read = AtomicFile::read(m_path, largestFile);
    if (!read.content)
        return { emptyDocument(), read.error != AtomicFile::ReadError::Missing,
                 read.error == AtomicFile::ReadError::Unreadable };
    auto document = std::make_shared<const ProfileDocument>(ProfileDocument::parse(*read.content));
    files().parsed[m_path] = { identity, document };
    return { document, true, false };
}

std::shared_ptr<const ProfileDocument> ProfileFile::load() const
{
    if (const ProfileBatch* batch = batchFor(m_path))
        return batch->document;
    return current().document;
}

bool ProfileFile::store(ProfileDocument document, bool existed) const
{
    const std::string bytes = document.serialize();
    // Deleting from a file that does not exist creates no empty file.
    if (!existed && bytes.empty())
        return true;
    if (!AtomicFile::replace(m_path, bytes))
        return false;
    struct stat info {};
    if (fileSystem().stat(m_path.c_str(), &info) == 0)
        files().parsed[m_path] = { FileIdentity::of(info), std::make_shared<const ProfileDocument>(std::move(document)) };
    return true;
}

bool ProfileFile::modify(const std::function<bool(ProfileDocument&)>& change) const
{
    // The batch already has the lock; asking for it again through a second descriptor would wait
    // forever on this process's own flock.
    if (ProfileBatch* batch = batchFor(m_path)) {
        if (batch->failed || !change(*batch->document))
            return false;
        batch->changed = true;
        return true;
    }
    const ProfileLock lock(m_path);
    const Snapshot snapshot = current();
    // Writing over a file that could not be read would lose its content.
    if (snapshot.unreadable)
        return false;
    // The parsed document is shared with the cache and earlier readers, so the change works on a
    // copy.
    ProfileDocument document = *snapshot.document;
    if (!change(document))
        return false;
    return store(std::move(document), snapshot.exists);
}

void ProfileFile::beginBatch() const
{
    ProfileBatch& batch = files().batches[m_path];
    if (batch.depth++ > 0)
        return;
    batch.lock = std::make_unique<ProfileLock>(m_path);
    const Snapshot snapshot = current();
    batch.document = std::make_shared<ProfileDocument>(*snapshot.document);
    batch.existed = snapshot.exists;
    batch.failed = snapshot.unreadable;
}

bool ProfileFile::endBatch() const
{
    ProfileBatch* batch = batchFor(m_path);
    if (!batch)
        return false;
    // After two begins depth is 2: the first end leaves 1 and reports true without writing, the
    // second reaches 0 and stores.
    if (--batch->depth > 0)
        return true;
    const bool written = !batch->failed && (!batch->changed || store(std::move(*batch->document), batch->existed));
    files().batches.erase(m_path);  // releases the lock
    return written;
}

}  // namespace platform
