// Feeds arbitrary text to the help file's parser, as a help file on disk
// would reach it. Every topic parsed must be found again by its key.
#include "helpviewer/HelpFile.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    HelpFile file = HelpFile::parse(text);
    for (const HelpTopic& topic : file.topics()) {
        const HelpTopic* found = file.find(topic.key);
        if (!found || found->key.size() != topic.key.size())
            std::abort();
    }
    // A key that is any slice of the text looks up without harm.
    file.find(text.substr(0, size / 2));
    return 0;
}
