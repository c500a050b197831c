// The tape's configuration: its dialog and its keys in the settings file.
#include "common/ModuleState.h"
#include "framework/Paths.h"
#include "tape/Tape.h"
#include "tape/TapeConfigDialog.h"

#include <cstdio>
#include <string>

namespace {

constexpr const char* SettingsSection = "Nubrik";

void writeNumber(const char* key, int value, const char* profilePath)
{
    // Room for the longest 32-bit number, "-2147483648", and its zero.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    WritePrivateProfileString(SettingsSection, key, text, profilePath);
}

}  // namespace

bool Tape::configure()
{
    TapeConfigDialog dialog(&exitStyle, &lines, &shown);
    // The dialog has written to the fields only if it returns IDOK, so otherwise the menu is
    // already right.
    if (dialog.run("HIST_CONFIG_DLG", mainWindowHandle) != IDOK)
        return false;
    CheckMenuItem(mainMenu, menuCommand, MF_BYCOMMAND | (shown ? MF_CHECKED : MF_UNCHECKED));
    // A hidden list offers no selection to act on, whatever was selected before.
    if (!shown)
        updateSelectionMenu(false, SelectionUpdate::Force);
    return true;
}

void Tape::readSettings(const char* profilePath)
{
    Component::readSettings(profilePath);
    // A missing key gives 8 lines, and below it exit style 2, which asks about saving.
    lines = static_cast<WORD>(GetPrivateProfileInt(SettingsSection, "HistLines", 8, profilePath));
    exitStyle = static_cast<WORD>(GetPrivateProfileInt(SettingsSection, "Exit Style", 2, profilePath));

    char directory[MAX_PATH_BYTES];
    // This key comes from the system-wide WIN.INI, not from profilePath, and writeSettings does
    // not write it.
    GetProfileString(SettingsSection, "Path", "", directory, sizeof directory);
    file.setDefaults(joinPath(directory, "TAPE.QX").c_str(), ".QX");
}

void Tape::writeSettings(const char* profilePath)
{
    Component::writeSettings(profilePath);
    writeNumber("HistLines", lines, profilePath);
    writeNumber("Exit Style", exitStyle, profilePath);
}
