/*
 * Finds the folder that stands in for the Windows directory and places file names in it. Nothing
 * is cached: each path() call reads the environment again and creates the folder if needed, so
 * resolve() can create it too when given a relative name. Failure at any step comes back as an
 * empty optional.
 */
#include "system/WindowsDirectory.h"

#include "platform/Types.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <unistd.h>

namespace platform {

namespace {

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string homeDirectory()
{
    std::string home = environment("HOME");
    // The user database is asked only when HOME is unset or empty.
    if (home.empty())
        if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir)
            home = entry->pw_dir;
    return home;
}

std::string chosenDirectory()
{
    if (std::string windir = environment("WINDIR"); !windir.empty())
        return windir;
    std::string config = environment("XDG_CONFIG_HOME");
    // XDG base directories must be absolute; a relative value is ignored.
    if (config.empty() || config.front() != '/') {
        const std::string home = homeDirectory();
        if (home.empty())
            return {};
        config = home + "/.config";
    }
    return config + "/nubrik";
}

}  // namespace

std::optional<std::string> WindowsDirectory::path()
{
    std::string directory = chosenDirectory();
    if (directory.empty() || directory.size() >= static_cast<size_t>(MAX_PATH_BYTES))
        return std::nullopt;
    // Trailing slashes go, but a lone "/" stays, which is why resolve() checks for a slash before
    // adding one.
    while (directory.size() > 1 && directory.back() == '/')
        directory.pop_back();
    std::error_code error;
    if (!std::filesystem::is_directory(directory, error)) {
        std::filesystem::create_directories(directory, error);
        // The folder itself is tested again rather than the error code, so one made meanwhile by
        // another process also counts.
        if (!std::filesystem::is_directory(directory, error))
            return std::nullopt;
    }
    return directory;
}

std::optional<std::string> WindowsDirectory::resolve(const std::string& fileName)
{
    if (fileName.empty())
        return std::nullopt;
    std::string full = fileName;
    if (fileName.front() != '/') {
        const auto directory = path();
        if (!directory)
            return std::nullopt;
        full = *directory + (directory->back() == '/' ? "" : "/") + fileName;
    }
    if (full.size() >= static_cast<size_t>(MAX_PATH_BYTES))
        return std::nullopt;
    return full;
}

}  // namespace platform
