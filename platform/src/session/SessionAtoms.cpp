#include "session/SessionAtoms.h"

namespace platform {

// Names the server would refuse are refused here, without a round trip.
namespace {

bool acceptable(std::string_view name) { return !name.empty() && name.size() <= AtomTable::longestName; }

}  // namespace

ATOM SessionAtoms::add(std::string_view name)
{
    return acceptable(name) ? m_connection.addAtom(std::string(name)) : 0;
}

ATOM SessionAtoms::find(std::string_view name) const
{
    return acceptable(name) ? m_connection.findAtom(std::string(name)) : 0;
}

ATOM SessionAtoms::remove(ATOM atom) { return m_connection.deleteAtom(atom); }

std::optional<std::string> SessionAtoms::name(ATOM atom) const
{
    std::string name = m_connection.atomName(atom);
    if (name.empty())
        return std::nullopt;
    return name;
}

}  // namespace platform
