/*
 * Builds the command strings for Program Manager; sending them is left to the caller.
 */
#include "ProgramManager.h"

std::string progmanField(const std::string& text)
{
    if (text.find_first_of(",()\"") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"')
            quoted += '"';
        // For example, a"b comes out as "a""b".
        quoted += c;
    }
    return quoted + "\"";
}

// The group name bypasses progmanField, which works only while it holds no comma, parenthesis or
// double quote.
std::string createGroupCommand() { return std::string("[CreateGroup(") + PROGRAM_GROUP + ")]"; }

std::string deleteGroupCommand() { return std::string("[DeleteGroup(") + PROGRAM_GROUP + ")]"; }

std::string addItemCommand(const std::string& programPath, const std::string& title)
{
    return "[AddItem(" + progmanField(programPath) + "," + progmanField(title) + ")]";
}
