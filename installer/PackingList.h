// The packing list: one line per file of the program, a number (nonzero for
// a program file, zero for a support file) and a name relative to the
// program's directory, separated by white space.
//
// The list comes from a folder the user names, so a name is taken only
// when it stays inside that folder: no absolute names, no ".." step.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <sys/types.h>

// A list of every file a program has is a few kilobytes; a larger file
// than this is no packing list and is refused unread.
constexpr off_t PACKING_LIST_LIMIT = 1 << 20;

// Names hold at most 149 characters, as the list has always promised.
constexpr size_t PACKING_NAME_LIMIT = 149;

struct PackingEntry {
    int required = 0;
    std::string name;
};

struct PackingLine {
    enum class Kind {
        Entry,        // required and name read
        Blank,        // nothing but white space
        Incomplete,   // not a number followed by a name
        NameTooLong,  // the name has 150 characters or more
        UnsafeName,   // absolute, or a ".." step out of the folder
    };
    Kind kind = Kind::Blank;
    PackingEntry entry;
};

// Reads a line as "%d %s" does: white space, a decimal number, white space,
// then the name up to the next white space; anything after it is ignored.
PackingLine parsePackingLine(const std::string& line);

// Why a line was skipped, as a sentence for the user; empty for Entry and Blank.
std::string packingLineProblem(PackingLine::Kind kind);

// The next line of the stream without its line end, whatever its length;
// nothing at the end of the stream.
std::optional<std::string> readPackingLine(std::FILE* stream);

// True for a relative name none of whose steps is "..".
bool staysInsideFolder(const std::string& name);
