/*
 * Converts the tape's entries to and from their file form. Reading checks the signature, then the
 * count, then that every counted record is there, and only then creates entries. Writing builds
 * the whole file in memory and hands it over at once. Both go byte by byte through the
 * little-endian helpers, so the processor's byte order and structure padding do not matter.
 */
#include "tape/TapeFile.h"

#include "tape/Tape.h"
#include "tape/TapeEntry.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr char Signature[7] = { 'N', 'u', 'b', 'r', 'i', 'k', '\0' };
constexpr float Version = 2.0f;

template <typename Unsigned>
Unsigned loadLittleEndian(const unsigned char* bytes)
{
    Unsigned value = 0;
    // The first byte is the lowest: 0x34, 0x12 gives 0x1234.
    for (size_t i = 0; i < sizeof(Unsigned); ++i)
        value |= static_cast<Unsigned>(bytes[i]) << (8 * i);
    return value;
}

template <typename Unsigned>
unsigned char* storeLittleEndian(unsigned char* bytes, Unsigned value)
{
    for (size_t i = 0; i < sizeof(Unsigned); ++i)
        *bytes++ = static_cast<unsigned char>(value >> (8 * i));
    return bytes;
}

// The caller owns the new entry. A stored mark of 0 is derived from the opcode by the constructor.
TapeEntry* decodeRecord(const unsigned char* record)
{
    double value = std::bit_cast<double>(loadLittleEndian<std::uint64_t>(record));
    INT16 opcode = static_cast<INT16>(loadLittleEndian<std::uint16_t>(record + 8));
    char prefix = static_cast<char>(record[10]);
    char mark = static_cast<char>(record[11]);
    return new TapeEntry(value, opcode, mark, prefix);
}

unsigned char* encodeRecord(unsigned char* out, const TapeEntry& entry)
{
    out = storeLittleEndian(out, std::bit_cast<std::uint64_t>(entry.value));
    out = storeLittleEndian(out, static_cast<std::uint16_t>(entry.opcode));
    *out++ = static_cast<unsigned char>(entry.prefix);
    *out++ = static_cast<unsigned char>(entry.mark);
    return out;
}

}  // namespace

TapeReadResult TapeFile::read(FILE* stream, EntryList& entries)
{
    unsigned char header[HeaderSize];
    size_t got = std::fread(header, 1, sizeof header, stream);
    // The length is tested first, so that memcmp never looks at bytes that were not read.
    if (got < sizeof Signature || std::memcmp(header, Signature, sizeof Signature) != 0)
        return TapeReadResult::BadSignature;
    if (got < sizeof header)
        return TapeReadResult::BadCount;
    // The count follows 7 signature and 4 version bytes, hence offset 11. Stored as 0xFFFF it
    // becomes -1 and is refused.
    INT16 count = static_cast<INT16>(loadLittleEndian<std::uint16_t>(header + 11));
    if (count < 0 || count > static_cast<INT16>(MaxTapeEntries))
        return TapeReadResult::BadCount;

    std::vector<unsigned char> records(static_cast<size_t>(count) * RecordSize);
    // An empty tape asks for 0 bytes and gets 0, which counts as read. Bytes after the last record
    // are ignored.
    if (std::fread(records.data(), 1, records.size(), stream) != records.size())
        return TapeReadResult::Truncated;
    for (INT16 i = 0; i < count; ++i)
        entries.append(decodeRecord(records.data() + static_cast<size_t>(i) * RecordSize));
    return TapeReadResult::Read;
}

bool TapeFile::write(FILE* stream, EntryList& entries)
{
    // One buffer and one write: a full tape is under 2 KB.
    std::vector<unsigned char> bytes(HeaderSize + static_cast<size_t>(entries.count()) * RecordSize);
    unsigned char* out = bytes.data();
    std::memcpy(out, Signature, sizeof Signature);
    out = storeLittleEndian(out + sizeof Signature, std::bit_cast<std::uint32_t>(Version));
    out = storeLittleEndian(out, static_cast<std::uint16_t>(entries.count()));
    for (TapeEntry* entry = entries.first(); entry; entry = entries.next())
        out = encodeRecord(out, *entry);
    // The stream may still hold these bytes in its buffer, so saveTape also checks the result of
    // close().
    return std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
}
