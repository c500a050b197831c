#include "tape/CopyText.h"

#include "common/CommandIds.h"
#include "common/ModuleState.h"
#include "tape/Tape.h"
#include "tape/TapeEntry.h"

#include <cstring>

namespace {

constexpr char RtfHeader[] = "{\\rtf1\\ansi \\tqr\\tx2160\\tqc\\tx2520 ";
constexpr char RtfTab[] = "\\tab ";
constexpr char RtfLine[] = "\\line ";
constexpr char RtfEnd[] = "\\par }";
constexpr size_t RtfTabLength = sizeof RtfTab - 1;
constexpr size_t RtfLineLength = sizeof RtfLine - 1;

// A mark read from a file may be any byte. A zero byte would end the
// clipboard's text there, so it is copied as a space; in Rich Text the
// characters that mean something to it are escaped, and bytes beyond
// ASCII are written as \'hh.
char plainMarkChar(char c)
{
    return c == '\0' ? ' ' : c;
}

size_t rtfMarkLength(char c)
{
    const unsigned char byte = static_cast<unsigned char>(plainMarkChar(c));
    if (byte == '\\' || byte == '{' || byte == '}')
        return 2;
    return byte >= 0x80 || byte < 0x20 ? 4 : 1;
}

void appendRtfMark(std::string& rtf, char c)
{
    const unsigned char byte = static_cast<unsigned char>(plainMarkChar(c));
    if (byte == '\\' || byte == '{' || byte == '}') {
        rtf += '\\';
        rtf += static_cast<char>(byte);
    } else if (byte >= 0x80 || byte < 0x20) {
        static const char hex[] = "0123456789abcdef";
        rtf += "\\'";
        rtf += hex[byte >> 4];
        rtf += hex[byte & 15];
    } else {
        rtf += static_cast<char>(byte);
    }
}

size_t textLength(const TapeEntry& entry)
{
    return entry.text.text() ? std::strlen(entry.text.text()) : 0;
}

enum class Marks { With, Without };

struct Sizes {
    size_t plain = 0;
    size_t rtf = 0;
};

Sizes measure(EntryList& selected, Marks marks)
{
    Sizes sizes;
    sizes.rtf = sizeof RtfHeader - 1;
    for (TapeEntry* entry = selected.first(); entry; entry = selected.next()) {
        if (!entry->isBlank()) {
            size_t length = textLength(*entry);
            sizes.plain += length + (marks == Marks::With ? 3 : 0);
            sizes.rtf += RtfTabLength + length;
            if (marks == Marks::With)
                sizes.rtf += RtfTabLength + rtfMarkLength(entry->prefix) + rtfMarkLength(entry->mark);
        }
        sizes.plain += 2;
        sizes.rtf += RtfLineLength;
    }
    // The last "\line " becomes "\par }", which is as long.
    return sizes;
}

void appendEntry(CopyText& copy, const TapeEntry& entry, Marks marks)
{
    if (!entry.isBlank()) {
        const char* text = entry.text.text() ? entry.text.text() : "";
        copy.plain += text;
        copy.rtf += RtfTab;
        copy.rtf += text;
        if (marks == Marks::With) {
            copy.plain += '\t';
            copy.plain += plainMarkChar(entry.prefix);
            copy.plain += plainMarkChar(entry.mark);
            copy.rtf += RtfTab;
            appendRtfMark(copy.rtf, entry.prefix);
            appendRtfMark(copy.rtf, entry.mark);
        }
    }
    copy.plain += "\r\n";
    copy.rtf += RtfLine;
}

}  // namespace

CopyText CopyText::build(EntryList& selected, WORD command)
{
    CopyText copy;
    if (selected.count() == 0)
        return copy;
    Marks marks = command == CMD_COPY_NUMBERS ? Marks::Without : Marks::With;
    Sizes sizes = measure(selected, marks);
    copy.plain.reserve(sizes.plain);
    copy.rtf.reserve(sizes.rtf);

    copy.rtf += RtfHeader;
    for (TapeEntry* entry = selected.first(); entry; entry = selected.next())
        appendEntry(copy, *entry, marks);
    copy.rtf.replace(copy.rtf.size() - RtfLineLength, RtfLineLength, RtfEnd);
    // A single number copied alone is just the number, ready to paste anywhere.
    if (marks == Marks::Without && selected.count() == 1)
        copy.plain.resize(copy.plain.size() - 2);
    return copy;
}
