/*
 * Finds a folder that belongs to the current user alone and creates a new, empty file in it,
 * handed back open for writing. The runtime folder is tried first, then a cache subfolder made on
 * demand; if neither passes the ownership and mode check, the result is null.
 */
#include "qt/SpoolFile.h"

#include "platform/FileSystem.h"

#include <QDir>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <ctime>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qtbackend {
namespace {

constexpr int kMaxTries = 16;

// A folder only this user may enter.
bool isPrivateFolder(const QString& folder)
{
    struct stat info {};
    // lstat does not follow a link, so a symbolic link fails S_ISDIR even when it points to a
    // folder. Mode 0700 passes; 0750 leaves 050 under the mask and fails.
    return platform::fileSystem().lstat(QFile::encodeName(folder).constData(), &info) == 0 && S_ISDIR(info.st_mode)
        && info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

QString cacheFolder()
{
    const QByteArray cache = qgetenv("XDG_CACHE_HOME");
    const QString base = cache.startsWith('/') ? QString::fromLocal8Bit(cache) : QDir::homePath() + QStringLiteral("/.cache");
    const QString folder = base + QStringLiteral("/nubrik");
    // mkdir makes one level only, so the base must exist first. A folder already there keeps its
    // mode, which spoolFolder checks afterwards.
    QDir().mkpath(base);
    ::mkdir(QFile::encodeName(folder).constData(), 0700);
    return folder;
}

// 64 bits from the kernel's generator: nobody can guess the name; without
// them the exclusive creation still keeps the file ours.
QString randomName()
{
    unsigned long long bits = 0;
    if (::getrandom(&bits, sizeof bits, 0) != static_cast<ssize_t>(sizeof bits))
        bits = static_cast<unsigned long long>(::getpid()) << 32 ^ static_cast<unsigned long long>(::time(nullptr));
    char name[64];
    // 13 characters, 16 hex digits and 4 for the ending make 33, within the buffer.
    std::snprintf(name, sizeof name, "nubrik-print-%016llx.pdf", bits);
    return QString::fromLatin1(name);
}

}  // namespace

QString spoolFolder()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (runtime.startsWith('/') && isPrivateFolder(QString::fromLocal8Bit(runtime)))
        return QString::fromLocal8Bit(runtime);
    const QString cache = cacheFolder();
    return isPrivateFolder(cache) ? cache : QString();
}

std::unique_ptr<QFile> openSpoolFile()
{
    const QString folder = spoolFolder();
    if (folder.isEmpty())
        return nullptr;
    platform::FileSystem& system = platform::fileSystem();
    for (int attempt = 0; attempt < kMaxTries; ++attempt) {
        const QString path = QDir(folder).filePath(randomName());
        const int fd = system.open(QFile::encodeName(path).constData(),
                                   O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            // Only a name already taken is worth another try with a new one.
            if (errno == EEXIST)
                continue;
            return nullptr;
        }
        system.close(fd);
        // The folder is private: reopening the new file by its name is safe.
        auto file = std::make_unique<QFile>(path);
        // ExistingOnly keeps QFile from creating the file anew, without the exclusive flags, if it
        // has vanished.
        if (file->open(QIODevice::WriteOnly | QIODevice::ExistingOnly))
            return file;
        QFile::remove(path);
        return nullptr;
    }
    return nullptr;
}

}  // namespace qtbackend
