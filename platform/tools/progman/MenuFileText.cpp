/*
 * Builds the three kinds of menu file as strings, with no access to the disk. Titles, paths and
 * names are escaped as they are inserted, by desktopEntryValue in the two line-based formats and
 * by xmlText in the menu file, so callers pass them raw.
 */
#include "MenuFileText.h"

#include "system/DesktopEntryText.h"

using platform::desktopEntryValue;
using platform::execArgument;

std::string launcherFileText(const LauncherText& launcher)
{
    // The program is escaped twice and in this order: first as one argument of a command line,
    // then as a value of the file. A reader undoes the two in reverse.
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Version=1.0\n"
           "Name=" + desktopEntryValue(launcher.title) + "\n"
           "Exec=" + desktopEntryValue(execArgument(launcher.program)) + "\n"
           "Path=" + desktopEntryValue(launcher.folder) + "\n"
           "Icon=" + desktopEntryValue(launcher.icon) + "\n"
           "Terminal=false\n";
}

std::string directoryFileText(std::string_view title, std::string_view icon)
{
    return "[Desktop Entry]\n"
           "Type=Directory\n"
           "Version=1.0\n"
           "Name=" + desktopEntryValue(title) + "\n"
           "Icon=" + desktopEntryValue(icon) + "\n";
}

namespace {

// Goes through the text once, so the '&' of an escape just written is not escaped again. Quotes
// stay as they are, which is enough between tags but not inside an attribute.
std::string xmlText(std::string_view text)
{
    std::string escaped;
    for (char c : text) {
        if (c == '&')
            escaped += "&amp;";
        else if (c == '<')
            escaped += "&lt;";
        else if (c == '>')
            escaped += "&gt;";
        else
            escaped += c;
    }
    return escaped;
}

}  // namespace

std::string menuFileText(std::string_view menuName, std::string_view directoryFile,
                         const std::vector<std::string>& launchers)
{
    // The outer menu carries the name Applications so that it merges with the desktop's own menu
    // of that name.
    std::string text = "<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
                       "    \"http://www.freedesktop.org/standards/menu-spec/menu-1.0.dtd\">\n"
                       "<Menu>\n"
                       "    <Name>Applications</Name>\n"
                       "    <Menu>\n"
                       "        <Name>" + xmlText(menuName) + "</Name>\n"
                       "        <Directory>" + xmlText(directoryFile) + "</Directory>\n"
                       "        <Include>\n";
    for (const std::string& launcher : launchers)
        text += "            <Filename>" + xmlText(launcher) + "</Filename>\n";
    text += "        </Include>\n"
            "    </Menu>\n"
            "</Menu>\n";
    return text;
}
