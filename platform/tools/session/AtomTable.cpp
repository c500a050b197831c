#include "AtomTable.h"

#include <optional>

namespace session {
namespace {

constexpr size_t MaxName = 255;

// "#" and digits name an integer atom; a number that is 0 or beyond the
// integer atoms makes it a plain name, as a program alone treats it.
std::optional<uint16_t> integerAtom(const std::string& name)
{
    if (name.size() < 2 || name[0] != '#')
        return std::nullopt;
    uint32_t value = 0;
    for (size_t i = 1; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9')
            return std::nullopt;
        value = value * 10 + uint32_t(name[i] - '0');
        if (value >= AtomTable::FirstAtom)
            return std::nullopt;
    }
    if (value == 0)
        return std::nullopt;
    return static_cast<uint16_t>(value);
}

}

std::string AtomTable::key(const std::string& name)
{
    std::string lower = name;
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    }
    return lower;
}

uint16_t AtomTable::add(const std::string& name, ConnectionId holder)
{
    if (auto value = integerAtom(name))
        return *value;
    if (name.empty() || name.size() > MaxName)
        return 0;
    auto known = m_byName.find(key(name));
    if (known != m_byName.end()) {
        ++m_atoms[known->second].references[holder];
        return known->second;
    }
    uint16_t atom = m_free.next([&](uint16_t a) { return m_atoms.count(a) > 0; });
    if (atom == 0)
        return 0;
    m_atoms[atom] = Entry { name, { { holder, 1 } } };
    m_byName[key(name)] = atom;
    return atom;
}

uint16_t AtomTable::find(const std::string& name) const
{
    if (auto value = integerAtom(name))
        return *value;
    auto known = m_byName.find(key(name));
    return known == m_byName.end() ? 0 : known->second;
}

void AtomTable::drop(std::map<uint16_t, Entry>::iterator entry)
{
    m_byName.erase(key(entry->second.name));
    m_atoms.erase(entry);
}

uint16_t AtomTable::remove(uint16_t atom, ConnectionId holder)
{
    if (atom != 0 && atom < FirstAtom)
        return 0;
    auto entry = m_atoms.find(atom);
    if (entry == m_atoms.end())
        return atom;
    // Programs hand atoms to each other (a DDE answer's atoms are deleted by
    // the program that receives them), so a program without references of
    // its own drops one of another holder's.
    auto& references = entry->second.references;
    auto reference = references.find(holder);
    if (reference == references.end())
        reference = references.begin();
    if (--reference->second == 0)
        references.erase(reference);
    if (references.empty())
        drop(entry);
    return 0;
}

std::string AtomTable::name(uint16_t atom) const
{
    if (atom != 0 && atom < FirstAtom)
        return "#" + std::to_string(atom);
    auto entry = m_atoms.find(atom);
    return entry == m_atoms.end() ? std::string() : entry->second.name;
}

void AtomTable::releaseAll(ConnectionId holder)
{
    for (auto entry = m_atoms.begin(); entry != m_atoms.end();) {
        auto next = std::next(entry);
        entry->second.references.erase(holder);
        if (entry->second.references.empty())
            drop(entry);
        entry = next;
    }
}

}
