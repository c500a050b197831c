#include "system/LoginAutostart.h"

#include "system/AtomicFile.h"
#include "system/DesktopEntryText.h"
#include "system/LoadLineEntries.h"
#include "system/ProfileFile.h"
#include "system/ProgramLauncher.h"
#include "system/WindowsDirectory.h"

#include <cerrno>  // program_invocation_short_name
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <strings.h>

namespace platform {

namespace {

bool namesLoadLine(LPCSTR section, LPCSTR key)
{
    return section && ::strcasecmp(section, "windows") == 0 && (key == nullptr || ::strcasecmp(key, "load") == 0);
}

bool isBlank(const std::string& line) { return line.find_first_not_of(", ;\t") == std::string::npos; }

// The starter installed with a program on the line comes first: the one
// beside the running program may be in a folder the user deletes after
// installing (the installer runs from its distribution folder).
std::optional<std::string> starterBesideLoadedProgram(const std::string& loadLine, const char* starterName)
{
    for (const std::string& name : loadLineEntries(loadLine)) {
        const std::filesystem::path program(name);
        if (!program.is_absolute() || !program.has_parent_path())
            continue;
        const std::string candidate = (program.parent_path() / starterName).string();
        if (ProgramLauncher::isRunnableFile(candidate))
            return candidate;
    }
    return std::nullopt;
}

}  // namespace

BOOL LoginAutostart::writeWinIni(LPCSTR section, LPCSTR key, LPCSTR value, const WinIniWrite& write)
{
    if (!namesLoadLine(section, key))
        return write(section, key, value) ? TRUE : FALSE;
    const std::optional<std::string> before = loadLine();
    if (!write(section, key, value))
        return FALSE;
    if (follow(loadLine().value_or("")))
        return TRUE;
    // A line the desktop would not start at login is no line written.
    write("windows", "load", before ? before->c_str() : nullptr);
    follow(before.value_or(""));
    return FALSE;
}

std::optional<std::string> LoginAutostart::loadLine()
{
    if (const auto winIni = ProfileFile::named(nullptr))
        return winIni->load()->value("windows", "load");
    return std::nullopt;
}

std::optional<std::string> LoginAutostart::folder()
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && config[0] == '/')
        return std::string(config) + "/autostart";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return std::string(home) + "/.config/autostart";
    return std::nullopt;
}

std::string LoginAutostart::entryText(const std::string& starter, const std::string& windowsDirectory)
{
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Version=1.0\n"
           "Name=Nubrik programs at login\n"
           "Comment=Starts the programs of win.ini's load= line, minimised\n"
           "Exec=" + desktopEntryValue(execArgument(starter) + " " + execArgument(windowsDirectory)) + "\n"
           "Terminal=false\n"
           "NoDisplay=true\n"
           "X-GNOME-Autostart-enabled=true\n";
}

bool LoginAutostart::follow(const std::string& loadLine)
{
    const std::optional<std::string> where = folder();
    if (!where)
        return true;
    const std::string entry = *where + "/" + entryName;
    std::error_code error;
    if (isBlank(loadLine)) {
        std::filesystem::remove(entry, error);
        return !error;
    }
    std::optional<std::string> starter = starterBesideLoadedProgram(loadLine, starterName);
    if (!starter)
        starter = ProgramLauncher::findProgram(starterName);
    const std::optional<std::string> windowsDirectory = WindowsDirectory::path();
    if (!starter || !windowsDirectory) {
        // An installation without the starter can have no entry at all; the
        // line stands, as the old platform kept it, and the note says why.
        std::fprintf(stderr, "%s: cannot write the autostart entry %s (no %s)\n",
                     program_invocation_short_name, entry.c_str(),
                     starter ? "Windows directory" : starterName);
        return true;
    }
    // An entry that already says this is left as it is.
    const std::string text = entryText(*starter, *windowsDirectory);
    const AtomicFile::ReadResult present = AtomicFile::read(entry, static_cast<off_t>(text.size()) + 1);
    if (present.content && *present.content == text)
        return true;
    std::filesystem::create_directories(*where, error);
    if (AtomicFile::replace(entry, text))
        return true;
    std::fprintf(stderr, "%s: cannot write the autostart entry %s\n", program_invocation_short_name, entry.c_str());
    return false;
}

}  // namespace platform
