// The Program Manager server's command strings, from any program of the
// session. A string is refused, or its commands, written back with every
// field quoted, read back as the same commands; and every field turned into
// a file name stays a plain name of the folder it is written into.
#include "CommandParser.h"
#include "SafeName.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

const char* verbName(ProgmanVerb verb)
{
    switch (verb) {
    case ProgmanVerb::CreateGroup:
        return "CreateGroup";
    case ProgmanVerb::AddItem:
        return "AddItem";
    case ProgmanVerb::DeleteGroup:
        return "DeleteGroup";
    case ProgmanVerb::ShowGroup:
        return "ShowGroup";
    }
    std::abort();
}

std::string quoted(const std::string& field)
{
    std::string text = "\"";
    for (char c : field)
        text += c == '"' ? std::string("\"\"") : std::string(1, c);
    return text + "\"";
}

std::string written(const std::vector<ProgmanCommand>& commands)
{
    std::string text;
    for (const ProgmanCommand& command : commands) {
        text += std::string("[") + verbName(command.verb) + "(";
        for (size_t i = 0; i < command.fields.size(); ++i)
            text += (i ? "," : "") + quoted(command.fields[i]);
        text += ")]";
    }
    return text;
}

void checkSafeName(const std::string& field)
{
    const std::string safe = safeFileName(field);
    if (safe.empty() || safe.size() > 65 || safe.front() == '-'
        || safe.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-") != std::string::npos)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto commands = parseProgmanCommands(text);
    if (!commands)
        return 0;
    if (commands->empty())
        std::abort();
    const auto again = parseProgmanCommands(written(*commands));
    if (!again || *again != *commands)
        std::abort();
    for (const ProgmanCommand& command : *commands)
        for (const std::string& field : command.fields)
            checkSafeName(field);
    return 0;
}
