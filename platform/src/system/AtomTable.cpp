/*
 * Keeps two maps in step: atom to entry, with its spelling and count, and lower-cased name to
 * atom. Adding a name looks it up folded and raises the count, or else takes the lowest free
 * number from 0xC000 up; removing lowers the count and erases both map entries at zero. Names made
 * of # and a number below 0xC000 bypass the maps: the number itself is the atom and nothing is
 * counted.
 */
#include "system/AtomTable.h"

#include "layer/LayerState.h"

#include <cctype>

namespace platform {

AtomTable& AtomTable::current()
{
    return layer().session->atoms();
}

std::string AtomTable::folded(std::string_view name)
{
    std::string result(name);
    for (char& c : result)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

std::optional<ATOM> AtomTable::integerAtom(std::string_view name)
{
    if (name.size() < 2 || name.front() != '#')
        return std::nullopt;
    unsigned value = 0;
    for (char c : name.substr(1)) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + static_cast<unsigned>(c - '0');
        // Tested after each digit, so a long run of digits stops before the value can overflow:
        // #49151 passes, #49152 does not.
        if (value >= firstStringAtom)
            return std::nullopt;
    }
    return value == 0 ? std::nullopt : std::optional<ATOM>(static_cast<ATOM>(value));
}

ATOM AtomTable::add(std::string_view name)
{
    if (const auto number = integerAtom(name))
        return *number;
    if (name.empty() || name.size() > longestName)
        return 0;
    const std::string key = folded(name);
    if (auto it = m_byName.find(key); it != m_byName.end()) {
        ++m_atoms[it->second].references;
        return it->second;
    }
    for (unsigned candidate = firstStringAtom; candidate <= 0xFFFF; ++candidate) {
        const auto atom = static_cast<ATOM>(candidate);
        if (m_atoms.count(atom) == 0) {
            m_atoms[atom] = Entry { std::string(name), 1 };
            m_byName[key] = atom;
            return atom;
        }
    }
    return 0;
}

ATOM AtomTable::find(std::string_view name) const
{
    if (const auto number = integerAtom(name))
        return *number;
    auto it = m_byName.find(folded(name));
    return it == m_byName.end() ? 0 : it->second;
}

ATOM AtomTable::remove(ATOM atom)
{
    if (atom < firstStringAtom)
        return atom == 0 ? atom : 0;
    auto it = m_atoms.find(atom);
    if (it == m_atoms.end())
        return atom;
    if (--it->second.references == 0) {
        // The entry keeps the spelling first added, so it is folded again to find its key, and
        // this must happen before the entry is erased.
        m_byName.erase(folded(it->second.name));
        m_atoms.erase(it);
    }
    return 0;
}

std::optional<std::string> AtomTable::name(ATOM atom) const
{
    if (atom == 0)
        return std::nullopt;
    if (atom < firstStringAtom)
        return "#" + std::to_string(atom);
    auto it = m_atoms.find(atom);
    if (it == m_atoms.end())
        return std::nullopt;
    return it->second.name;
}

}  // namespace platform
