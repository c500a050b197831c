#include "qt/WindowIconProperty.h"

#include <cstdlib>
#include <string_view>

namespace {

xcb_atom_t iconAtom(xcb_connection_t* connection)
{
    constexpr std::string_view name = "_NET_WM_ICON";
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t {XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

}  // namespace

void setWindowIconProperty(xcb_connection_t* connection, xcb_window_t window, const IconSizes& sizes)
{
    const xcb_atom_t icon = iconAtom(connection);
    if (icon == XCB_ATOM_NONE)
        return;
    // Each size goes as its two dimensions and then its pixels, appended
    // from where they lie: libxcb sends a large request's data without
    // copying it, so no buffer of the whole property is ever built.
    std::uint8_t mode = XCB_PROP_MODE_REPLACE;
    for (const auto& [size, pixels] : sizes) {
        if (size <= 0 || !pixels)
            continue;
        const std::uint32_t dimensions[2] = {static_cast<std::uint32_t>(size), static_cast<std::uint32_t>(size)};
        xcb_change_property(connection, mode, window, icon, XCB_ATOM_CARDINAL, 32, 2, dimensions);
        mode = XCB_PROP_MODE_APPEND;
        xcb_change_property(connection, mode, window, icon, XCB_ATOM_CARDINAL, 32,
                            static_cast<std::uint32_t>(size) * static_cast<std::uint32_t>(size), pixels);
    }
    if (mode == XCB_PROP_MODE_REPLACE)
        xcb_delete_property(connection, window, icon);
    xcb_flush(connection);
}
