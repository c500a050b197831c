// Runs the paste parser over arbitrary text under each paste command and
// checks what it hands on: every operator points into the text or is one
// of the parser's fixed texts, and the parser always comes to an end.
#include "common/CommandIds.h"
#include "tape/PasteParser.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    const char* begin = text.c_str();
    const char* end = begin + std::char_traits<char>::length(begin);

    for (WORD command : { CMD_PASTE, CMD_PASTE_NUMBERS, CMD_USE_PASTE }) {
        PasteParser parser(begin, command);
        PasteItem item;
        size_t items = 0;
        while (parser.next(item)) {
            // Each item uses up at least one character of the text.
            if (++items > size + 1)
                std::abort();
            if (item.kind == PasteItem::Kind::EmptyLine) {
                if (item.opText[0] != '\n' || item.value != 0.0)
                    std::abort();
                continue;
            }
            if (command == CMD_PASTE_NUMBERS && item.opText[0] != '#')
                std::abort();
            if (command != CMD_PASTE_NUMBERS && item.opText && (item.opText < begin || item.opText >= end))
                std::abort();
        }
    }
    return 0;
}
