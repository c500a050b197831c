// The command strings a Program Manager client executes: one or more
// bracketed commands, each a name with an optional parenthesised list of
// fields, e.g. [CreateGroup(Vesk's Applications)][AddItem(/opt/x/x,X)].
//
// A field is either quoted ("a, b" may hold commas, brackets and
// parentheses; "" inside stands for one quote) or plain text up to the next
// comma or closing parenthesis, with the blanks around it dropped. Names
// are matched without regard to case. A string that does not follow this
// shape, or that names a command the server does not know or gives one too
// few or too many fields, is refused as a whole: nothing of it is run.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class ProgmanVerb { CreateGroup, AddItem, DeleteGroup, ShowGroup };

struct ProgmanCommand {
    ProgmanVerb verb;
    std::vector<std::string> fields;

    bool operator==(const ProgmanCommand&) const = default;
};

// None when the string is refused; never an empty list.
std::optional<std::vector<ProgmanCommand>> parseProgmanCommands(std::string_view text);
