// The load= line of win.ini: the programs the desktop starts, minimised,
// when the user logs in. Entries are separated by commas, blanks or
// semicolons.
#pragma once

#include <string>

// The longest load= line the installer reads or writes, terminator included.
constexpr size_t LOAD_LINE_BUFFER = 15360;

constexpr const char* LOAD_SEPARATORS = ", ;";

struct LoadLineEdit {
    enum class Outcome {
        Changed,         // line holds the new value
        AlreadyPresent,  // an entry with the program's file name is there; unchanged
        NotPresent,      // the program's entry is not there; unchanged
        TooLong,         // the result would not fit the buffer; unchanged
        Unnamable,       // the program's path holds a separator; unchanged
    };
    Outcome outcome = Outcome::NotPresent;
    std::string line;
};

// The install: appends the program's full path after a comma, or makes it
// the whole line when the line is empty. A line with an entry whose file
// name (the part after the last '/') is fileName stays as it is: another
// copy of the program starts already. A path holding a separator would be
// read back as several names, none of them the program: it is not added.
LoadLineEdit addToLoadLine(const std::string& line, const std::string& programPath, const std::string& fileName);

// The removal: takes out the entry that is exactly programPath, with the
// separator after it, or the one before it when it was the last entry.
LoadLineEdit removeFromLoadLine(const std::string& line, const std::string& programPath);
