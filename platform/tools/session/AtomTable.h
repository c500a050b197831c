// The session's global atoms: case-insensitive names with reference counts,
// valued 0xC000-0xFFFE. Each program's references are counted apart, so
// the references of a program that ends are dropped with it. "#n" names the
// integer atom n (1-0xBFFF), kept in no table; other numbers are plain names.
#pragma once

#include "Clock.h"
#include "HandleCycle.h"

#include <cstdint>
#include <map>
#include <string>

namespace session {

class AtomTable {
public:
    static constexpr uint16_t FirstAtom = 0xC000;
    static constexpr uint16_t LastAtom = 0xFFFE;

    uint16_t add(const std::string& name, ConnectionId holder); // 0 when refused
    uint16_t find(const std::string& name) const;                // 0 when none
    // 0 when a reference was dropped, else the atom itself.
    uint16_t remove(uint16_t atom, ConnectionId holder);
    std::string name(uint16_t atom) const; // empty when none
    void releaseAll(ConnectionId holder);

private:
    struct Entry {
        std::string name;
        std::map<ConnectionId, uint32_t> references;
    };
    static std::string key(const std::string& name);
    void drop(std::map<uint16_t, Entry>::iterator entry);

    std::map<uint16_t, Entry> m_atoms;
    std::map<std::string, uint16_t> m_byName;
    HandleCycle m_free { FirstAtom, LastAtom };
};

}
