/*
 * Works out the four menu folders from the environment and touches no disk, so the folders need
 * not exist yet.
 */
#include "MenuFolders.h"

#include <cstdlib>

namespace {

// A relative XDG path is invalid and ignored, as the base directory rules say.
std::optional<std::string> baseFolder(const char* variable, const char* underHome)
{
    const char* value = std::getenv(variable);
    // Unset, empty and relative values all fall through to HOME.
    if (value && value[0] == '/')
        return std::string(value);
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return std::string(home) + "/" + underHome;
    return std::nullopt;
}

}  // namespace

std::optional<MenuFolders> MenuFolders::ofUser()
{
    const std::optional<std::string> config = baseFolder("XDG_CONFIG_HOME", ".config");
    const std::optional<std::string> data = baseFolder("XDG_DATA_HOME", ".local/share");
    // Both are needed: with only XDG_CONFIG_HOME set and no HOME, the result is none.
    if (!config || !data)
        return std::nullopt;
    return MenuFolders { *config + "/menus/applications-merged", *data + "/desktop-directories",
                         *data + "/applications", *data + "/icons/hicolor" };
}
