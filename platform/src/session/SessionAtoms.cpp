#include "session/SessionAtoms.h"

namespace platform {

// Names the server would refuse are refused here, without a round trip.
namespace {

bool acceptable(std::string_view name) { return !name.empty() && name.size() <= AtomTable::longestName; }

}  // namespace

// With the server gone the program carries on alone, with a table of its own.
ATOM SessionAtoms::add(std::string_view name)
{
    if (!m_connection.connected())
        return AtomTable::add(name);
    return acceptable(name) ? m_connection.addAtom(std::string(name)) : 0;
}

ATOM SessionAtoms::find(std::string_view name) const
{
    if (!m_connection.connected())
        return AtomTable::find(name);
    return acceptable(name) ? m_connection.findAtom(std::string(name)) : 0;
}

ATOM SessionAtoms::remove(ATOM atom)
{
    return m_connection.connected() ? m_connection.deleteAtom(atom) : AtomTable::remove(atom);
}

std::optional<std::string> SessionAtoms::name(ATOM atom) const
{
    if (!m_connection.connected())
        return AtomTable::name(atom);
    std::string name = m_connection.atomName(atom);
    if (name.empty())
        return std::nullopt;
    return name;
}

}  // namespace platform
