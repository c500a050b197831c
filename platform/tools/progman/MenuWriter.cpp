/*
 * Keeps program groups purely as files, with no list in memory. A group exists while its
 * .directory file does, and its items are the launchers whose names begin with its id and '_'.
 * Creating a group or adding an item writes the single files first and then rebuilds the .menu
 * file from a listing of the applications folder. Titles become ids through safeFileName, so two
 * titles with the same safe name mean the same group or item.
 */
#include "MenuWriter.h"

#include "FileReplace.h"
#include "MenuFileText.h"
#include "SafeName.h"

#include <algorithm>
#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr size_t longestPath = 4095;
constexpr std::uintmax_t largestIcon = 4u << 20;
// The sizes the hicolor theme lists; an icon goes into the nearest one that holds it.
constexpr int themeSizes[] = { 16, 22, 24, 32, 36, 48, 64, 72, 96, 128, 192, 256, 512 };

std::string groupId(std::string_view title) { return "nubrik-" + safeFileName(title); }

// group is an id from groupId, not a title: "nubrik-my-games" and "Chess 2" give
// "nubrik-my-games_chess-2".
std::string itemId(const std::string& group, std::string_view title) { return group + "_" + safeFileName(title); }

// A folder can pass X_OK too, hence the test for a regular file. stat follows links, so a link to
// a program is accepted.
bool isExecutableFile(const std::string& path)
{
    struct stat info {};
    return !path.empty() && path.front() == '/' && path.size() <= longestPath && ::stat(path.c_str(), &info) == 0
        && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool endsWith(std::string_view text, std::string_view suffix)
{
    // The length is compared first, because the subtraction would wrap around for a shorter text
    // and substr would throw.
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// The file names in a folder that begin with prefix and end with suffix.
std::vector<std::string> namesIn(const std::string& folder, std::string_view prefix, std::string_view suffix)
{
    std::vector<std::string> names;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (startsWith(name, prefix) && endsWith(name, suffix))
            names.push_back(name);
    }
    // A folder is listed in no particular order; sorting makes the menu text repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

// A file that is already gone counts as removed, since remove sets no error for it.
bool removeFile(const std::string& path)
{
    std::error_code error;
    fs::remove(path, error);
    return !error;
}

std::optional<std::string> readSmallFile(const std::string& path)
{
    std::error_code error;
    if (!fs::is_regular_file(path, error) || fs::file_size(path, error) > largestIcon || error)
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty string here, which themeFolderFor turns down as
    // too short.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return in.bad() ? std::nullopt : std::optional<std::string>(std::move(bytes));
}

// The theme folder for a PNG, from the width and height in its header; none
// when the bytes are not a PNG.
std::optional<std::string> themeFolderFor(const std::string& png)
{
    static const std::string signature = "\x89PNG\r\n\x1a\n";
    // After the 8-byte signature and a 4-byte chunk length come "IHDR" at 12, the width at 16 and
    // the height at 20, so 24 bytes are the least that can be read.
    if (png.size() < 24 || png.compare(0, 8, signature) != 0 || png.compare(12, 4, "IHDR") != 0)
        return std::nullopt;
    const auto number = [&](size_t at) {
        // The numbers are big-endian. The cast to unsigned char keeps a byte of 0x80 or more from
        // filling the higher bits with ones.
        std::uint32_t value = 0;
        for (size_t i = 0; i < 4; ++i)
            value = (value << 8) | static_cast<unsigned char>(png[at + i]);
        return value;
    };
    const std::uint32_t side = std::max(number(16), number(20));
    // Stays at the last size when none is large enough: 40 by 20 pixels gives "48x48", 1024 by 768
    // gives "512x512". The search relies on themeSizes being in ascending order.
    int size = themeSizes[std::size(themeSizes) - 1];
    for (int candidate : themeSizes) {
        if (static_cast<std::uint32_t>(candidate) >= side) {
            size = candidate;
            break;
        }
    }
    return std::to_string(size) + "x" + std::to_string(size);
}

// "nubrik.exe" and "nubrik" both look for "nubrik.png" beside them.
std::string iconBeside(const std::string& program)
{
    fs::path path = program;
    // Only the last extension is dropped: "/opt/edit.v2.exe" looks for "/opt/edit.v2.png".
    return (path.parent_path() / path.stem()).string() + ".png";
}

std::string fileTitle(const std::string& program) { return fs::path(program).stem().string(); }

}  // namespace

MenuWriter::MenuWriter(MenuFolders folders)
    : m_folders(std::move(folders))
{
}

bool MenuWriter::createGroup(std::string_view title)
{
    if (title.empty())
        return false;
    const std::string id = groupId(title);
    // The directory entry is written before the menu that refers to it. writeMenu lists the
    // launchers already on disk, which is how a group created again keeps its items.
    return ensureFolder(m_folders.directories) && ensureFolder(m_folders.menus)
        && replaceFile(m_folders.directories, id + ".directory", directoryFileText(title, groupIcon)) && writeMenu(id);
}

bool MenuWriter::hasGroup(std::string_view title) const
{
    std::error_code error;
    return !title.empty() && fs::is_regular_file(m_folders.directories + "/" + groupId(title) + ".directory", error);
}

bool MenuWriter::addItem(std::string_view group, const std::string& program, std::string_view title)
{
    if (!hasGroup(group) || !isExecutableFile(program) || !ensureFolder(m_folders.applications))
        return false;
    const std::string itemTitle = title.empty() ? fileTitle(program) : std::string(title);
    const std::string id = itemId(groupId(group), itemTitle);
    // The icon comes first because the launcher must name it, and the launcher comes before
    // writeMenu, which would otherwise list the folder without the new item.
    const std::optional<std::string> icon = installIcon(program, id);
    const LauncherText launcher { itemTitle, program, fs::path(program).parent_path().string(),
                                  icon ? *icon : genericIcon };
    return replaceFile(m_folders.applications, id + ".desktop", launcherFileText(launcher)) && writeMenu(groupId(group));
}

bool MenuWriter::deleteGroup(std::string_view title)
{
    if (!hasGroup(title))
        return false;
    const std::string id = groupId(title);
    bool removed = true;
    // Each removal stands to the left of && so that it still runs after an earlier one has failed.
    for (const std::string& launcher : launchersOf(title))
        removed = removeFile(m_folders.applications + "/" + launcher) && removed;
    // The '_' keeps other groups out: "nubrik-games_" does not match "nubrik-games-old_chess.png".
    removeIcons(id + "_");
    removed = removeFile(m_folders.menus + "/" + id + ".menu") && removed;
    return removeFile(m_folders.directories + "/" + id + ".directory") && removed;
}

std::vector<std::string> MenuWriter::launchersOf(std::string_view group) const
{
    return namesIn(m_folders.applications, groupId(group) + "_", ".desktop");
}

bool MenuWriter::writeMenu(const std::string& id) const
{
    const std::vector<std::string> launchers = namesIn(m_folders.applications, id + "_", ".desktop");
    return replaceFile(m_folders.menus, id + ".menu", menuFileText(id, id + ".directory", launchers));
}

// Copies the program's PNG into the icon theme under iconName; none when
// the program has no icon (or a broken one), and the launcher then shows
// the generic one. The theme folder's time changes, so icon caches look again.
std::optional<std::string> MenuWriter::installIcon(const std::string& program, const std::string& iconName) const
{
    // An item added again may have lost its icon, or got one of another size.
    removeIcons(iconName + ".");
    const std::optional<std::string> png = readSmallFile(iconBeside(program));
    const std::optional<std::string> size = png ? themeFolderFor(*png) : std::nullopt;
    if (!size)
        return std::nullopt;
    const std::string folder = m_folders.iconTheme + "/" + *size + "/apps";
    // A failure here costs only the icon: addItem falls back to genericIcon and still writes the
    // launcher.
    if (!ensureFolder(folder) || !replaceFile(folder, iconName + ".png", *png))
        return std::nullopt;
    ::utimensat(AT_FDCWD, m_folders.iconTheme.c_str(), nullptr, 0);
    return iconName;
}

void MenuWriter::removeIcons(const std::string& prefix) const
{
    std::error_code error;
    for (const fs::directory_entry& sizeFolder : fs::directory_iterator(m_folders.iconTheme, error)) {
        const std::string apps = sizeFolder.path().string() + "/apps";
        // namesIn returns its whole list before the first removal, so no folder changes while it
        // is being read. A size folder without apps gives an empty list.
        for (const std::string& name : namesIn(apps, prefix, ".png"))
            removeFile(apps + "/" + name);
    }
    ::utimensat(AT_FDCWD, m_folders.iconTheme.c_str(), nullptr, 0);
}
