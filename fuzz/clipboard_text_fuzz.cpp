// The clipboard's texts: the desktop's line ends (LF) against the
// program's (CR LF) for any bytes, and the plain and Rich Text copies of
// tape lines read from any tape file. A copy must hold no NUL (the
// clipboard would cut it there) and its Rich Text must stay one group.
#include "common/CommandIds.h"
#include "common/ModuleState.h"
#include "system/Clipboard.h"
#include "tape/CopyText.h"
#include "tape/TapeEntry.h"
#include "tape/TapeFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

bool hasBareLineFeed(const std::string& text)
{
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            return true;
    }
    return false;
}

void checkLineEnds(const std::string& text)
{
    using platform::Clipboard;
    std::string program = Clipboard::fromDesktopText(text);
    if (hasBareLineFeed(program) || Clipboard::toDesktopText(program) != Clipboard::toDesktopText(text))
        std::abort();
}

// Braces outside of \{ \} \\ must pair up, with nothing after the last.
void checkRichText(const std::string& rtf)
{
    int depth = 0;
    for (size_t i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '\\') {
            ++i;
        } else if (rtf[i] == '{') {
            ++depth;
        } else if (rtf[i] == '}') {
            if (--depth < 0 || (depth == 0 && i + 1 != rtf.size()))
                std::abort();
        }
    }
    if (!rtf.empty() && depth != 0)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    std::string bytes(reinterpret_cast<const char*>(data), size);
    checkLineEnds(bytes);

    decimals = static_cast<INT16>(size % 6) - 1;
    std::vector<unsigned char> copy(data, data + size);
    FILE* stream = size ? fmemopen(copy.data(), size, "rb") : nullptr;
    if (!stream)
        return 0;
    EntryList entries;
    TapeFile::read(stream, entries);
    std::fclose(stream);
    for (WORD command : { CMD_COPY, CMD_COPY_NUMBERS }) {
        CopyText text = CopyText::build(entries, command);
        if (text.plain.find('\0') != std::string::npos || text.rtf.find('\0') != std::string::npos)
            std::abort();
        checkRichText(text.rtf);
        checkLineEnds(text.plain);
    }
    while (TapeEntry* entry = entries.removeAt(EntryList::Move::First))
        delete entry;
    return 0;
}
