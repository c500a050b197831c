#include "DemoSettings.h"

#include "framework/Paths.h"
#include "platform/Api.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <strings.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* SettingsSection = "Nubrik";
constexpr const char* MarkerSection = "Demonstration";
constexpr const char* MarkerKey = "Installer";

// What the demonstration writes, in this order; the calculator starts from it.
struct Setting {
    const char* key;
    const char* value;
};
constexpr Setting DemoValues[] = {
    { "Exit Style", "1" },  // ignore the tape: closing never asks about saving it
    { "Trig", "0" },
    { "Left", "0" },        // the calculator in the top left corner, the installer beside it
    { "Top", "0" },
};

bool exists(const std::string& path)
{
    OFSTRUCT info;
    return OpenFile(path.c_str(), &info, OF_EXIST) != HFILE_ERROR;
}

bool processAlive(long pid)
{
    // Permission to signal it is not needed to know that it is there.
    return pid > 0 && (kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

// The terminated names of a profile listing (null section: the sections;
// null key: the keys of a section); none when the listing does not fit.
std::optional<std::vector<std::string>> listNames(const char* section, const std::string& path)
{
    std::vector<char> buffer(4096);
    int length = GetPrivateProfileString(section, nullptr, "", buffer.data(), static_cast<int>(buffer.size()),
                                         path.c_str());
    if (length >= static_cast<int>(buffer.size()) - 2)
        return std::nullopt;
    std::vector<std::string> names;
    for (const char* name = buffer.data(); *name; name += std::strlen(name) + 1)
        names.emplace_back(name);
    return names;
}

bool isOneOf(const std::string& name, std::initializer_list<const char*> allowed)
{
    for (const char* candidate : allowed)
        if (strcasecmp(name.c_str(), candidate) == 0)
            return true;
    return false;
}

bool allOneOf(const std::optional<std::vector<std::string>>& names, std::initializer_list<const char*> allowed)
{
    if (!names)
        return false;
    for (const std::string& name : *names)
        if (!isOneOf(name, allowed))
            return false;
    return true;
}

// The file still holds nothing but what the demonstration wrote. Once the
// calculator has saved settings into it, they are the user's current ones.
bool holdsOnlyDemoSettings(const std::string& path)
{
    return allOneOf(listNames(nullptr, path), { SettingsSection, MarkerSection }) &&
           allOneOf(listNames(SettingsSection, path), { "Exit Style", "Trig", "Left", "Top" });
}

long markerOf(const std::string& path)
{
    return static_cast<long>(GetPrivateProfileInt(MarkerSection, MarkerKey, 0, path.c_str()));
}

enum class FolderState { Clear, DemoRunning, OldCopyInTheWay };

// Brings the folder back to the user's files wherever a demonstration's
// installer is gone, and says what stands in the way of a new one.
FolderState recover(const std::string& settings, const std::string& userCopy)
{
    const bool hasUserCopy = exists(userCopy);
    const bool hasSettings = exists(settings);
    const long installer = hasSettings ? markerOf(settings) : 0;
    if (installer != 0 && processAlive(installer))
        return FolderState::DemoRunning;
    if (installer != 0 && !holdsOnlyDemoSettings(settings)) {
        // The user's settings now: only the marker goes, and an older copy
        // waiting beside them is never put over them.
        WritePrivateProfileString(MarkerSection, nullptr, nullptr, settings.c_str());
    } else if (installer != 0) {
        std::remove(settings.c_str());
        if (hasUserCopy)
            std::rename(userCopy.c_str(), settings.c_str());
    } else if (hasUserCopy && !hasSettings) {
        // Killed between moving the user's file away and writing the
        // demonstration's, or between deleting that and moving it back.
        std::rename(userCopy.c_str(), settings.c_str());
    }
    // A copy still waiting would be overwritten by the next set-aside.
    return exists(userCopy) ? FolderState::OldCopyInTheWay : FolderState::Clear;
}

}  // namespace

DemoSettings::DemoSettings(std::string folder)
    : m_folder(std::move(folder))
{
}

std::string DemoSettings::settingsPath() const { return joinPath(m_folder, "nubrik.ini"); }

std::string DemoSettings::userCopyPath() const { return joinPath(m_folder, "qxuser.ini"); }

DemoSettings::SetAside DemoSettings::setAside()
{
    const std::string settings = settingsPath();
    switch (recover(settings, userCopyPath())) {
    case FolderState::DemoRunning:
        return SetAside::OtherDemoRunning;
    case FolderState::OldCopyInTheWay:
        return SetAside::OldCopyInTheWay;
    case FolderState::Clear:
        break;
    }
    // Without a settings file nothing is moved.
    std::rename(settings.c_str(), userCopyPath().c_str());
    // Writing into a file that could not be moved would change, and the
    // restore then delete, the user's own settings.
    if (exists(settings))
        return SetAside::CouldNotMove;
    for (const Setting& setting : DemoValues)
        WritePrivateProfileString(SettingsSection, setting.key, setting.value, settings.c_str());
    WritePrivateProfileString(MarkerSection, MarkerKey, std::to_string(getpid()).c_str(), settings.c_str());
    return SetAside::Done;
}

void DemoSettings::restore()
{
    std::remove(settingsPath().c_str());
    std::rename(userCopyPath().c_str(), settingsPath().c_str());
}

void recoverInterruptedDemo(const std::string& folder)
{
    if (folder.empty())
        return;
    DemoSettings files(folder);
    recover(files.settingsPath(), files.userCopyPath());
}
