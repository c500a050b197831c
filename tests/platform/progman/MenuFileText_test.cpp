/*
 * Compares the text that goes into launcher and menu files with exact expected strings, without
 * writing a file. Two tests cover the escaping of program paths and of plain values, the last the
 * whole text of a menu.
 */
#include "MenuFileText.h"
#include "system/DesktopEntryText.h"

#include <gtest/gtest.h>

namespace {

using platform::desktopEntryValue;
using platform::execArgument;

TEST(ProgmanMenuFileText, ExecArgumentsAreQuotedAndEscapedTwice)
{
    // What the file holds: quoting first, then the string value's escapes.
    const std::pair<const char*, const char*> cases[] = {
        { "/opt/nubrik/nubrik", "\"/opt/nubrik/nubrik\"" },
        { "/opt/Vesk Tools/nubrik", "\"/opt/Vesk Tools/nubrik\"" },
        { "/opt/a$b/x", "\"/opt/a\\\\$b/x\"" },
        { "/opt/say\"hi\"/x", "\"/opt/say\\\\\"hi\\\\\"/x\"" },
        { "/opt/back\\slash", "\"/opt/back\\\\\\\\slash\"" },
        { "/opt/`cmd`/x", "\"/opt/\\\\`cmd\\\\`/x\"" },
        { "/opt/100%/x", "\"/opt/100%%/x\"" },
    };
    // The nesting matters: quoting runs first, escaping second. In /opt/a$b/x the '$' becomes \$
    // and its backslash is then doubled; a backslash in the path grows to two and then four. A
    // percent sign is doubled only once, since the second step leaves it alone.
    for (const auto& [path, written] : cases)
        EXPECT_EQ(desktopEntryValue(execArgument(path)), written) << path;
}

TEST(ProgmanMenuFileText, StringValuesCannotStartAnotherLine)
{
    EXPECT_EQ(desktopEntryValue("Two\nLines"), "Two\\nLines");
    // A leading blank is written as \s, because blanks after the equals sign are ignored on
    // reading.
    EXPECT_EQ(desktopEntryValue(" lead"), "\\slead");
    EXPECT_EQ(desktopEntryValue("tab\there\r"), "tab\\there\\r");
    // Control characters without an escape of their own are dropped.
    EXPECT_EQ(desktopEntryValue(std::string("bell\a\x7f", 6)), "bell");
}

TEST(ProgmanMenuFileText, MenuListsEveryLauncher)
{
    EXPECT_EQ(menuFileText("nubrik-g", "nubrik-g.directory", { "nubrik-g_a.desktop", "nubrik-g_b.desktop" }),
              "<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
              "    \"http://www.freedesktop.org/standards/menu-spec/menu-1.0.dtd\">\n"
              "<Menu>\n"
              "    <Name>Applications</Name>\n"
              "    <Menu>\n"
              "        <Name>nubrik-g</Name>\n"
              "        <Directory>nubrik-g.directory</Directory>\n"
              "        <Include>\n"
              "            <Filename>nubrik-g_a.desktop</Filename>\n"
              "            <Filename>nubrik-g_b.desktop</Filename>\n"
              "        </Include>\n"
              "    </Menu>\n"
              "</Menu>\n");
}

}  // namespace
