/*
 * Turns a Help menu command into a keyword through a fixed table, then opens the help viewer at
 * that keyword in the program directory's help file.
 */
#include "shell/HelpTopics.h"

#include "common/CommandIds.h"
#include "common/ModuleState.h"
#include "framework/NamedFile.h"
#include "platform/Api.h"

namespace {

constexpr const char* HelpFileName = "nubrik.hlp";

struct HelpTopic {
    WORD command;
    const char* key;
};

constexpr HelpTopic Topics[] = {
    { CMD_HELP_GETTING_STARTED, "getting started" },
    { CMD_HELP_BENEFITS, "benefits" },
    { CMD_HELP_PROCEDURES, "procedures" },
    { CMD_HELP_COMMANDS, "commands, menu" },
    { CMD_HELP_KEYBOARD, "keyboard" },
};

}  // namespace

std::string helpFilePath(const char* programDirectory)
{
    NamedFile help;
    help.setPath(programDirectory, HelpFileName);
    // If no path could be formed, the bare file name is returned instead of building a string from
    // null.
    return help.currentName() ? help.currentName() : HelpFileName;
}

const char* helpTopicKey(WORD command)
{
    for (const HelpTopic& topic : Topics) {
        if (topic.command == command)
            return topic.key;
    }
    return nullptr;
}

void showHelpTopic(WORD command, const char* programDirectory)
{
    const char* key = helpTopicKey(command);
    // A command outside the table ends here with a message, so WinHelp is not given a null key.
    if (!key) {
        MessageBox(mainWindowHandle, "Help topic not available", nullptr, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Named so that the text behind c_str() outlives the WinHelp call.
    std::string path = helpFilePath(programDirectory);
    WinHelp(mainWindowHandle, path.c_str(), HELP_KEY, reinterpret_cast<ULONG_PTR>(key));
}
