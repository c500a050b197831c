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

// Frames, task lists and window switchers show a window's icon at 16 to
// 128 pixels; desktops that show it larger take the program's icon from the
// icon theme, where the installer puts every size. A 256-pixel image alone
// is nearly three times all the others together, sent to the window manager and
// kept by it for every window.
constexpr int kLargestWindowIcon = 128;

IconSizes sizesForTheWindowManager(const IconSizes& sizes)
{
    IconSizes chosen;
    const std::pair<int, const std::uint32_t*>* smallest = nullptr;
    for (const auto& size : sizes) {
        if (size.first <= 0 || !size.second)
            continue;
        if (size.first <= kLargestWindowIcon)
            chosen.push_back(size);
        if (!smallest || size.first < smallest->first)
            smallest = &size;
    }
    // Only large images: the smallest of them still gives the window an icon.
    if (chosen.empty() && smallest)
        chosen.push_back(*smallest);
    return chosen;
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
    for (const auto& [size, pixels] : sizesForTheWindowManager(sizes)) {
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
