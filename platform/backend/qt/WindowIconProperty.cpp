#include "qt/WindowIconProperty.h"

#include <cstdlib>
#include <string_view>

namespace {

constexpr std::string_view kName = "_NET_WM_ICON";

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

WindowIconProperty::WindowIconProperty(xcb_connection_t* connection)
    : m_connection(connection)
    , m_asked(xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(kName.size()), kName.data()))
{
    xcb_flush(connection);
}

WindowIconProperty::~WindowIconProperty()
{
    if (!m_answered)
        xcb_discard_reply(m_connection, m_asked.sequence);
}

xcb_atom_t WindowIconProperty::atom()
{
    if (!m_answered) {
        m_answered = true;
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(m_connection, m_asked, nullptr);
        m_atom = reply ? reply->atom : xcb_atom_t {XCB_ATOM_NONE};
        std::free(reply);
    }
    return m_atom;
}

void WindowIconProperty::set(xcb_window_t window, const IconSizes& sizes)
{
    const xcb_atom_t icon = atom();
    if (icon == XCB_ATOM_NONE)
        return;
    // Each size goes as its two dimensions and then its pixels, appended
    // from where they lie: libxcb sends a large request's data without
    // copying it, so no buffer of the whole property is ever built.
    std::uint8_t mode = XCB_PROP_MODE_REPLACE;
    for (const auto& [size, pixels] : sizesForTheWindowManager(sizes)) {
        const std::uint32_t dimensions[2] = {static_cast<std::uint32_t>(size), static_cast<std::uint32_t>(size)};
        xcb_change_property(m_connection, mode, window, icon, XCB_ATOM_CARDINAL, 32, 2, dimensions);
        mode = XCB_PROP_MODE_APPEND;
        xcb_change_property(m_connection, mode, window, icon, XCB_ATOM_CARDINAL, 32,
                            static_cast<std::uint32_t>(size) * static_cast<std::uint32_t>(size), pixels);
    }
    if (mode == XCB_PROP_MODE_REPLACE)
        xcb_delete_property(m_connection, window, icon);
    xcb_flush(m_connection);
}
