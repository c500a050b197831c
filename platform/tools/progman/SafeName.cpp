/*
 * Builds the name in one pass over the bytes, writing a '-' only once another kept character
 * follows, so gaps at either end vanish: " My  Games!" becomes "my-games".
 */
#include "SafeName.h"

#include <cstdint>
#include <cstdio>

namespace {

constexpr size_t longestName = 64;

bool keeps(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

char lowered(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// An empty name leaves the hash at its starting value and gives "n811c9dc5".
std::string hashed(std::string_view name)
{
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (unsigned char c : name)
        hash = (hash ^ c) * 16777619u;
    char text[16];
    std::snprintf(text, sizeof text, "n%08x", static_cast<unsigned>(hash));
    return text;
}

}  // namespace

std::string safeFileName(std::string_view name)
{
    std::string safe;
    bool gap = false;
    for (char c : name) {
        c = lowered(c);
        if (!keeps(c)) {
            gap = !safe.empty();
            continue;
        }
        // Tested before the '-' is added, so at 63 characters a '-' and a letter still fit and the
        // result can reach 65.
        if (safe.size() >= longestName)
            break;
        if (gap)
            safe += '-';
        safe += c;
        gap = false;
    }
    return safe.empty() ? hashed(name) : safe;
}
