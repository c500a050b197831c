// Small helpers shared by the drawing calls.
#pragma once

#include "gdi/DcTable.h"

#include <cstring>
#include <string_view>

namespace platform {

inline DeviceContext* deviceContext(HDC hdc)
{
    return DcTable::current().find(hdc);
}

// A length of -1 means up to the terminator; lengths count bytes.
inline std::string_view textView(LPCSTR text, int length)
{
    if (text == nullptr)
        return {};
    if (length < 0)
        return std::string_view(text);
    return std::string_view(text, static_cast<size_t>(length));
}

}  // namespace platform
