/*
 * Carries out command strings on the menu and remembers the current group's title from one string
 * to the next, so an AddItem may arrive in a later string than the CreateGroup it belongs to.
 */
#include "ProgmanServer.h"

ProgmanServer::ProgmanServer(MenuWriter menu)
    : m_menu(std::move(menu))
{
}

bool ProgmanServer::execute(std::string_view commandText)
{
    const auto commands = parseProgmanCommands(commandText);
    if (!commands)
        return false;
    for (const ProgmanCommand& command : *commands)
        if (!run(command))
            return false;
    return true;
}

bool ProgmanServer::run(const ProgmanCommand& command)
{
    // Read for every verb, so a command must have at least one field.
    const std::string& first = command.fields.front();
    switch (command.verb) {
    case ProgmanVerb::CreateGroup:
        if (!m_menu.createGroup(first))
            return false;
        // Set only after success; a failed CreateGroup leaves the earlier group current.
        m_currentGroup = first;
        return true;
    case ProgmanVerb::AddItem: {
        const std::string title = command.fields.size() > 1 ? command.fields[1] : std::string();
        return !m_currentGroup.empty() && m_menu.addItem(m_currentGroup, first, title);
    }
    case ProgmanVerb::DeleteGroup:
        if (!m_menu.deleteGroup(first))
            return false;
        // Asks the menu instead of comparing titles, because "Games" and "games!" name the same
        // group.
        if (!m_menu.hasGroup(m_currentGroup))
            m_currentGroup.clear();
        return true;
    case ProgmanVerb::ShowGroup:
        // There is no window to show; the group becomes the one items go to.
        if (!m_menu.hasGroup(first))
            return false;
        m_currentGroup = first;
        return true;
    }
    return false;
}
