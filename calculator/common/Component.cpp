/*
 * Holds what the components share: placing and destroying their window, and a shown flag kept in
 * the profile file and mirrored by a menu check mark. Both readSettings and toggleShown work on
 * mainMenu, so it has to be set before they are called.
 */
#include "common/Component.h"

#include "common/ModuleState.h"

#include <cstdio>

namespace {

constexpr const char* SettingsSection = "Nubrik";

}  // namespace

Component::Component(const char* key, WORD command)
    : settingsKey(key)
    , menuCommand(command)
{
}

void Component::destroy()
{
    DestroyWindow(componentWindow);
    componentWindow = 0;
}

void Component::moveTo(int newY)
{
    y = newY;
    // FALSE asks for no repaint, so redrawing is left to the caller.
    MoveWindow(componentWindow, x, y, width, height, FALSE);
}

void Component::readSettings(const char* profilePath)
{
    // A missing key reads as 1, so a component is shown until a setting hides it.
    shown = static_cast<WORD>(GetPrivateProfileInt(SettingsSection, settingsKey, 1, profilePath));
    // The menu resource starts unchecked, so only a shown component needs a mark.
    if (shown)
        CheckMenuItem(mainMenu, menuCommand, MF_BYCOMMAND | MF_CHECKED);
}

void Component::writeSettings(const char* profilePath)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", shown);
    WritePrivateProfileString(SettingsSection, settingsKey, text, profilePath);
}

void Component::toggleShown()
{
    shown = shown ? 0 : 1;
    CheckMenuItem(mainMenu, menuCommand, MF_BYCOMMAND | (shown ? MF_CHECKED : MF_UNCHECKED));
}
