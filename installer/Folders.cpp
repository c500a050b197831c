/*
 * Answers questions about folders from the file system itself, so two spellings of one place can
 * be recognised as the same. Failures show no message: they come back as false or as an empty
 * string, and the caller decides what to do.
 */
#include "Folders.h"

#include "framework/Paths.h"

#include <climits>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string canonical(const std::string& path)
{
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) ? std::string(resolved) : std::string();
}

// "a/b" gives "a", "/x" gives "/" and a bare "x" gives ".".
std::string parentOf(const std::string& path)
{
    size_t slash = path.rfind(PATH_SEPARATOR);
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

bool isFolder(const std::string& path)
{
    struct stat info {};
    return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool sameFolder(const std::string& first, const std::string& second)
{
    if (first == second)
        return true;
    struct stat a {}, b {};
    if (stat(first.c_str(), &a) != 0 || stat(second.c_str(), &b) != 0)
        return false;
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool parentLiesInside(const std::string& path, const std::string& folder)
{
    // Only the parent is resolved, so path itself may be missing or be a link.
    std::string parent = canonical(parentOf(path));
    std::string root = canonical(folder);
    if (parent.empty() || root.empty())
        return false;
    if (parent == root)
        return true;
    // The closing separator keeps "/opt/nubrik2" from counting as inside "/opt/nubrik"; the root
    // "/" already ends in one.
    std::string prefix = root.back() == PATH_SEPARATOR ? root : root + PATH_SEPARATOR;
    return parent.compare(0, prefix.size(), prefix) == 0;
}

std::string currentFolder()
{
    char buffer[PATH_MAX];
    return getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string();
}

std::string homeFolderEntry(const std::string& name)
{
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        // An empty HOME is treated like an unset one.
        const passwd* user = getpwuid(getuid());
        home = user ? user->pw_dir : nullptr;
    }
    return home && *home ? joinPath(home, name) : std::string();
}
