// Clipboard formats registered by name: ids from 0xC000 up, the same id for
// the same name whatever its case.
#pragma once

#include "platform/Types.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class ClipboardFormats {
public:
    static constexpr UINT firstRegistered = 0xC000;
    static constexpr const char* richText = "Rich Text Format";

    // The running layer's, from its LayerState.
    static ClipboardFormats& current();

    // 0 for an empty name or when the ids run out.
    UINT registerFormat(std::string_view name);
    std::optional<std::string> name(UINT format) const;
    bool isRichText(UINT format) const;

private:
    std::map<std::string, UINT> m_byName;  // folded name -> id
    std::map<UINT, std::string> m_names;
};

}  // namespace platform
