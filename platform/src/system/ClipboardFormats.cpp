/*
 * Numbers format names in the order they are first registered, finding them again by their
 * lower-cased form and keeping the first spelling for lookups by id. Entries are never removed,
 * and the numbering depends on that.
 */
#include "system/ClipboardFormats.h"

#include "layer/LayerState.h"
#include "system/ProfileDocument.h"
#include "system/SystemState.h"

#include <cctype>

namespace platform {

namespace {

std::string folded(std::string_view name)
{
    std::string result(name);
    for (char& c : result)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

}  // namespace

ClipboardFormats& ClipboardFormats::current()
{
    return layer().system->clipboardFormats;
}

UINT ClipboardFormats::registerFormat(std::string_view name)
{
    if (name.empty())
        return 0;
    const std::string key = folded(name);
    if (auto it = m_byName.find(key); it != m_byName.end())
        return it->second;
    // The count of names gives the next id: with three registered it is 0xC003. If an entry could
    // be erased, the count would fall back and hand out an id still in use.
    const unsigned next = firstRegistered + static_cast<unsigned>(m_names.size());
    if (next > 0xFFFF)
        return 0;
    const auto id = static_cast<UINT>(next);
    m_byName[key] = id;
    m_names[id] = std::string(name);
    return id;
}

std::optional<std::string> ClipboardFormats::name(UINT format) const
{
    auto it = m_names.find(format);
    if (it == m_names.end())
        return std::nullopt;
    return it->second;
}

bool ClipboardFormats::isRichText(UINT format) const
{
    const auto found = name(format);
    return found && ProfileDocument::sameName(*found, richText);
}

}  // namespace platform
