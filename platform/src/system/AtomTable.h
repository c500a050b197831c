// The global atom table: names matched without regard to case, each with a
// reference count. "#123" names the integer atom 123. Atoms are meant to be
// shared by every program of the session, so the table is reached through
// the session (SessionLink::atoms); a session with a server puts a table of
// its own in its place.
#pragma once

#include "platform/Types.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class AtomTable {
public:
    static constexpr ATOM firstStringAtom = 0xC000;
    static constexpr size_t longestName = 255;

    virtual ~AtomTable() = default;
    // The running layer's, from its LayerState.
    static AtomTable& current();

    virtual ATOM add(std::string_view name);
    virtual ATOM find(std::string_view name) const;
    // Drops one reference; returns 0 on success, the atom when it was not there.
    virtual ATOM remove(ATOM atom);
    virtual std::optional<std::string> name(ATOM atom) const;

private:
    struct Entry {
        std::string name;
        int references = 0;
    };
    static std::optional<ATOM> integerAtom(std::string_view name);
    static std::string folded(std::string_view name);

    std::map<ATOM, Entry> m_atoms;
    std::map<std::string, ATOM> m_byName;  // folded name -> atom
};

}  // namespace platform
