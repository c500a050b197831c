/*
 * Checks the saved tape format byte by byte, in both directions. The expected files are put
 * together by hand from a header and records, while writtenBytes and readBytes run TapeFile over
 * streams, so an error that writer and reader share still shows against the hand-made bytes.
 * Numbers are copied as they lie in memory, so the layout checked here is that of a little-endian
 * machine. The fixture sets the global decimals because reading a tape also formats its values as
 * text.
 */
#include "TapeTestSupport.h"

#include "common/ModuleState.h"
#include "tape/TapeFile.h"

#include <gtest/gtest.h>

#include <cstring>

std::string writtenBytes(EntryList& entries)
{
    char* buffer = nullptr;
    size_t size = 0;
    FILE* stream = open_memstream(&buffer, &size);
    EXPECT_TRUE(TapeFile::write(stream, entries));
    std::fclose(stream);
    // The memory stream brings buffer and size up to date only on a flush or close, so they are
    // read after fclose. The explicit size matters because the bytes contain zeros, and the buffer
    // is the caller's to free.
    std::string bytes(buffer, size);
    std::free(buffer);
    return bytes;
}

namespace {

std::string header(INT16 count, const char* signature = "Nubrik", float version = 2.0f)
{
    // Exactly six characters are taken, so a test signature must have at least six. With the zero,
    // the version and the count a header is 6 + 1 + 4 + 2 = 13 bytes.
    std::string bytes(signature, 6);
    bytes += '\0';
    bytes.append(reinterpret_cast<const char*>(&version), 4);
    bytes.append(reinterpret_cast<const char*>(&count), 2);
    return bytes;
}

std::string record(double value, INT16 opcode, char prefix, char mark)
{
    // Fields are joined one at a time, which keeps struct padding out: 8 + 2 + 1 + 1 = 12 bytes
    // for a record.
    std::string bytes(reinterpret_cast<const char*>(&value), 8);
    bytes.append(reinterpret_cast<const char*>(&opcode), 2);
    bytes += prefix;
    bytes += mark;
    return bytes;
}

TapeReadResult readBytes(std::string bytes, EntryList& into)
{
    FILE* stream = streamOver(bytes);
    TapeReadResult result = TapeFile::read(stream, into);
    std::fclose(stream);
    return result;
}

class TapeFileTest : public ::testing::Test {
protected:
    void SetUp() override { decimals = 2; }
    // The setting is global, so the 2 must not reach tests that run later.
    void TearDown() override { decimals = -1; }
};

TEST_F(TapeFileTest, ThreeEntriesSaveToFortyNineBytesOfTheKnownLayout)
{
    OwnedEntries tape;
    tape.add(5, '+').add(0, 10).add(-3.25, '-', 0, '+');
    std::string bytes = writtenBytes(tape.list);
    // 13 header bytes and 3 records of 12 make 49.
    ASSERT_EQ(bytes.size(), 49u);
    EXPECT_EQ(bytes.substr(0, 7), std::string("Nubrik\0", 7));
    // 2.0f is 0x40000000, stored low byte first.
    EXPECT_EQ(bytes.substr(7, 4), std::string("\x00\x00\x00\x40", 4));
    EXPECT_EQ(bytes.substr(11, 2), std::string("\x03\x00", 2));
    EXPECT_EQ(bytes.substr(13), record(5, '+', ' ', '+') + record(0, 10, ' ', ' ') + record(-3.25, '-', '+', '-'));
}

TEST_F(TapeFileTest, AnEmptyTapeIsThirteenBytesAndReadsBackEmpty)
{
    OwnedEntries empty;
    std::string bytes = writtenBytes(empty.list);
    EXPECT_EQ(bytes, header(0));
    OwnedEntries read;
    EXPECT_EQ(readBytes(bytes, read.list), TapeReadResult::Read);
    EXPECT_EQ(read.list.count(), 0);
}

TEST_F(TapeFileTest, ReadingFormatsEveryEntryAnewAndKeepsItsFields)
{
    OwnedEntries read;
    ASSERT_EQ(readBytes(header(2) + record(1234.5, '+', ' ', '+') + record(8, 'T', ' ', 'T'), read.list),
              TapeReadResult::Read);
    ASSERT_EQ(read.list.count(), 2);
    TapeEntry* first = read.list.first();
    EXPECT_STREQ(first->text.text(), "1,234.50");
    EXPECT_EQ(first->opcode, '+');
    EXPECT_EQ(first->mark, '+');
    EXPECT_EQ(first->prefix, ' ');
    // next() moves the list's own cursor and current() reads where it stands, so these two lines
    // and the first() above must keep their order.
    EXPECT_DOUBLE_EQ(read.list.next()->value, 8);
    EXPECT_EQ(read.list.current()->mark, 'T');
}

TEST_F(TapeFileTest, AFullTapeOf150RecordsIsAccepted)
{
    std::string bytes = header(150);
    for (int i = 0; i < 150; ++i)
        bytes += record(i, '+', ' ', '+');
    OwnedEntries read;
    EXPECT_EQ(readBytes(bytes, read.list), TapeReadResult::Read);
    EXPECT_EQ(read.list.count(), 150);
    EXPECT_DOUBLE_EQ(read.list.last()->value, 149);
}

// One damaged file and the result it must give; what names the case in a failure message.
struct RefusedFile {
    const char* what;
    std::string bytes;
    TapeReadResult expected;
};

TEST_F(TapeFileTest, BadFilesAreRefusedAndTheListStaysAsItWas)
{
    std::string fullRecords;
    // All 151 records are really there, so the case with count 151 can fail only on its count and
    // not for lack of data.
    for (int i = 0; i < 151; ++i)
        fullRecords += record(i, '+', ' ', '+');
    const RefusedFile cases[] = {
        { "count 151", header(151) + fullRecords, TapeReadResult::BadCount },
        { "count -1", header(-1) + fullRecords, TapeReadResult::BadCount },
        { "lower-case signature", header(1, "nubrik") + record(1, '+', ' ', '+'), TapeReadResult::BadSignature },
        { "signature without its zero", std::string("Nubrikk") + header(1).substr(7) + record(1, '+', ' ', '+'),
          TapeReadResult::BadSignature },
        { "shorter than a signature", std::string("Nub"), TapeReadResult::BadSignature },
        { "empty file", std::string(), TapeReadResult::BadSignature },
        { "no count", header(1).substr(0, 11), TapeReadResult::BadCount },
        { "ends inside a record", header(2) + record(1, '+', ' ', '+') + record(2, '+', ' ', '+').substr(0, 5),
          TapeReadResult::Truncated },
        { "ends before its records", header(3), TapeReadResult::Truncated },
    };
    for (const RefusedFile& file : cases) {
        SCOPED_TRACE(file.what);
        OwnedEntries list;
        // A line already in the list shows whether a refused read touched it: it must still be the
        // only one afterwards, even when a good record came before the damage.
        list.add(42, '+');
        EXPECT_EQ(readBytes(file.bytes, list.list), file.expected);
        ASSERT_EQ(list.list.count(), 1);
        EXPECT_DOUBLE_EQ(list.list.first()->value, 42);
    }
}

TEST_F(TapeFileTest, TheVersionIsNotExamined)
{
    OwnedEntries read;
    EXPECT_EQ(readBytes(header(1, "Nubrik", 7.5f) + record(3, '=', ' ', '='), read.list), TapeReadResult::Read);
    EXPECT_EQ(read.list.count(), 1);
}

TEST_F(TapeFileTest, ARecordWithMarkZeroTakesItsMarkFromTheOpcode)
{
    OwnedEntries read;
    ASSERT_EQ(readBytes(header(2) + record(3, '-', ' ', '\0') + record(0, 10, ' ', '\0'), read.list),
              TapeReadResult::Read);
    EXPECT_EQ(read.list.first()->mark, '-');
    EXPECT_EQ(read.list.next()->mark, ' ');
    // Opcode 10 is an empty line: its mark becomes a blank and it gets no text at all, not an
    // empty string.
    EXPECT_EQ(read.list.current()->text.text(), nullptr);
}

TEST_F(TapeFileTest, ARoundTripKeepsEveryField)
{
    OwnedEntries tape;
    tape.add(-0.5, '-').add(0, 10).add(1e300, 'x').add(12, '%', 0, '+').add(7, 'T');
    std::string bytes = writtenBytes(tape.list);
    OwnedEntries read;
    ASSERT_EQ(readBytes(bytes, read.list), TapeReadResult::Read);
    ASSERT_EQ(read.list.count(), 5);
    TapeEntry* original = tape.list.first();
    // Both lists advance together through their own cursors. The loop ends with the copy, and the
    // equal count checked above keeps original from running out first.
    for (TapeEntry* copy = read.list.first(); copy; copy = read.list.next(), original = tape.list.next()) {
        // Comparing the bits is stricter than comparing the numbers: it admits no rounding, not
        // even in 1e300.
        EXPECT_EQ(std::memcmp(&copy->value, &original->value, sizeof(double)), 0);
        EXPECT_EQ(copy->opcode, original->opcode);
        EXPECT_EQ(copy->prefix, original->prefix);
        EXPECT_EQ(copy->mark, original->mark);
    }
}

}  // namespace
