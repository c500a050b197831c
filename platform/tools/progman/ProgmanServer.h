// What the Program Manager server does with a command string, apart from
// any window: parse it, then run its commands in order on the menu. The
// group that was last created or shown is the one AddItem adds to.
#pragma once

#include "CommandParser.h"
#include "MenuWriter.h"

#include <string>
#include <string_view>

class ProgmanServer {
public:
    explicit ProgmanServer(MenuWriter menu);

    // True when every command was carried out. A refused string runs
    // nothing; otherwise the commands run until the first that fails, and
    // what the ones before it did stays done.
    bool execute(std::string_view commandText);

private:
    bool run(const ProgmanCommand& command);

    MenuWriter m_menu;
    std::string m_currentGroup;
};
