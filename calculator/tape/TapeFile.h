// The tape file: a 7-byte signature "Nubrik\0", the version as a 4-byte
// float (2.0, never examined), a 16-bit count of 0..150 records and then
// one 12-byte record per entry, oldest first. Everything is little-endian.
#pragma once

#include "tape/EntryList.h"

#include <cstdio>

enum class TapeReadResult {
    Read,
    BadSignature,  // not a tape file
    BadCount,      // the count is negative or above the tape's limit
    Truncated,     // the file ends before its counted records
};

class TapeFile {
public:
    static constexpr int HeaderSize = 13;
    static constexpr int RecordSize = 12;

    // Appends every record to entries as a new, formatted entry that the
    // caller then owns. On any failure entries is left as it was: the file
    // is read whole before a single entry is built.
    static TapeReadResult read(FILE* stream, EntryList& entries);
    // False when not every byte could be handed to the stream.
    static bool write(FILE* stream, EntryList& entries);
};
