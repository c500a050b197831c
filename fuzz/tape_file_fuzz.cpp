// Feeds arbitrary bytes to the tape-file reader as an opened file would.
// A file that reads must write back to exactly its header and records.
#include "common/ModuleState.h"
#include "tape/TapeEntry.h"
#include "tape/TapeFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

std::vector<unsigned char> written(EntryList& entries)
{
    char* buffer = nullptr;
    size_t size = 0;
    FILE* stream = open_memstream(&buffer, &size);
    if (!TapeFile::write(stream, entries))
        std::abort();
    std::fclose(stream);
    std::vector<unsigned char> bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    // Every Decimals setting formats the values read.
    decimals = static_cast<INT16>(size % 6) - 1;
    std::vector<unsigned char> copy(data, data + size);
    FILE* stream = size ? fmemopen(copy.data(), size, "rb") : std::fopen("/dev/null", "rb");
    if (!stream)
        return 0;
    EntryList entries;
    TapeReadResult result = TapeFile::read(stream, entries);
    std::fclose(stream);

    if (result != TapeReadResult::Read && entries.count() != 0)
        std::abort();  // a refused file must leave nothing behind
    if (result == TapeReadResult::Read) {
        std::vector<unsigned char> bytes = written(entries);
        size_t expected = TapeFile::HeaderSize + size_t(entries.count()) * TapeFile::RecordSize;
        if (bytes.size() != expected || size < expected)
            std::abort();
        // Records whose mark is stored keep every byte.
        for (size_t offset = TapeFile::HeaderSize; offset < expected; offset += TapeFile::RecordSize) {
            if (data[offset + 11] != 0 && std::memcmp(bytes.data() + offset, data + offset, TapeFile::RecordSize) != 0)
                std::abort();
        }
    }
    while (TapeEntry* entry = entries.removeAt(EntryList::Move::First))
        delete entry;
    return 0;
}
