/*
 * Splits a line at commas, semicolons and blanks in one pass; "a.exe, b.exe" gives two names, the
 * empty piece after the comma being dropped.
 */
#include "system/LoadLineEntries.h"

#include <algorithm>

namespace platform {

std::vector<std::string> loadLineEntries(std::string_view line)
{
    std::vector<std::string> entries;
    size_t start = 0;
    while (start <= line.size()) {
        const size_t end = std::min(line.find_first_of(", ;", start), line.size());
        if (end > start)
            entries.emplace_back(line.substr(start, end - start));
        start = end + 1;
    }
    return entries;
}

}  // namespace platform
