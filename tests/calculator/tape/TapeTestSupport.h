// Helpers shared by the tape's tests: building entry lists and reading
// tape files from memory.
#pragma once

#include "tape/EntryList.h"
#include "tape/TapeEntry.h"

#include <cstdio>
#include <string>

// An owning list for tests: frees its entries when it goes.
class OwnedEntries {
public:
    ~OwnedEntries()
    {
        while (TapeEntry* entry = list.removeAt(EntryList::Move::First))
            delete entry;
    }
    OwnedEntries& add(double value, INT16 opcode, char mark = 0, char prefix = ' ')
    {
        list.append(new TapeEntry(value, opcode, mark, prefix));
        return *this;
    }
    EntryList list;
};

// A read-only stream over bytes, as fopen would give for a file.
inline FILE* streamOver(std::string& bytes)
{
    if (bytes.empty())
        return std::fopen("/dev/null", "rb");
    return fmemopen(bytes.data(), bytes.size(), "rb");
}

// The bytes the writer produces.
std::string writtenBytes(EntryList& entries);
