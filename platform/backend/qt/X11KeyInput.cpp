#include "qt/X11KeyInput.h"

#include "qt/X11KeyMap.h"

#include <QAccessible>
#include <QString>

// The keyboard extension's header names a field "explicit".
#define explicit explicitComponents
#include <xcb/xkb.h>
#undef explicit
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

#include <array>
#include <cstdlib>
#include <cstring>

namespace qtbackend {
namespace {

// Every keyboard extension event starts so.
struct KeyboardEventHead {
    std::uint8_t responseType;
    std::uint8_t xkbType;
};

constexpr std::array<const char*, 8> kRealModifierNames{XKB_MOD_NAME_SHIFT, XKB_MOD_NAME_CAPS, XKB_MOD_NAME_CTRL,
                                                         "Mod1", "Mod2", "Mod3", "Mod4", "Mod5"};

xcb_atom_t internAtom(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// Asks the server to send a held key as presses alone, without the release
// before each repeat; false when it cannot.
bool askForDetectableRepeat(xcb_connection_t* connection)
{
    constexpr std::uint32_t flag = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
    xcb_xkb_per_client_flags_reply_t* reply = xcb_xkb_per_client_flags_reply(
        connection, xcb_xkb_per_client_flags(connection, XCB_XKB_ID_USE_CORE_KBD, flag, flag, 0, 0, 0), nullptr);
    const bool granted = reply && (reply->supported & flag) && (reply->value & flag);
    std::free(reply);
    return granted;
}

}  // namespace

X11KeyInput::X11KeyInput(xcb_connection_t* connection) : m_connection(connection), m_unavailable(!connection) {}

X11KeyInput::~X11KeyInput() { unload(); }

void X11KeyInput::unload()
{
    xkb_state_unref(m_state);
    xkb_keymap_unref(m_keymap);
    xkb_context_unref(m_context);
    m_state = nullptr;
    m_keymap = nullptr;
    m_context = nullptr;
}

void X11KeyInput::loadIfAsked()
{
    if (!m_asked || m_unavailable)
        return;
    m_asked = false;
    if (!load()) {
        unload();
        m_unavailable = true;
    }
}

bool X11KeyInput::load()
{
    unload();
    // Qt set the extension up on this connection; this only asks for its
    // event code and the keyboard's device.
    std::uint16_t major = 0;
    std::uint16_t minor = 0;
    if (!xkb_x11_setup_xkb_extension(m_connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                     XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, &major, &minor, &m_keyboardEvent, nullptr))
        return false;
    m_device = xkb_x11_get_core_keyboard_device_id(m_connection);
    m_context = xkb_context_new(
        static_cast<xkb_context_flags>(XKB_CONTEXT_NO_DEFAULT_INCLUDES | XKB_CONTEXT_NO_ENVIRONMENT_NAMES));
    if (m_device < 0 || !m_context)
        return false;
    m_keymap = xkb_x11_keymap_new_from_device(m_context, m_connection, m_device, XKB_KEYMAP_COMPILE_NO_FLAGS);
    m_state = m_keymap ? xkb_state_new(m_keymap) : nullptr;
    if (!m_state)
        return false;
    for (std::size_t bit = 0; bit < kRealModifierNames.size(); ++bit) {
        const xkb_mod_index_t index = xkb_keymap_mod_get_index(m_keymap, kRealModifierNames[bit]);
        m_realModifiers[bit] = index == XKB_MOD_INVALID ? 0 : 1u << index;
    }
    if (m_userTime == XCB_ATOM_NONE) {
        m_userTime = internAtom(m_connection, "_NET_WM_USER_TIME");
        m_userTimeWindow = internAtom(m_connection, "_NET_WM_USER_TIME_WINDOW");
    }
    // From now on a held key is told by its press alone; Qt, which looks for
    // a release and a press at the same time, is told by pressRepeats.
    return askForDetectableRepeat(m_connection);
}

bool X11KeyInput::nativeEventFilter(const QByteArray&, void* message, qintptr*)
{
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const std::uint8_t type = event->response_type & 0x7f;
    const bool keyboardChanged =
        type == XCB_MAPPING_NOTIFY
        || (m_keyboardEvent != 0 && type == m_keyboardEvent
            && (reinterpret_cast<const KeyboardEventHead*>(event)->xkbType == XCB_XKB_NEW_KEYBOARD_NOTIFY
                || reinterpret_cast<const KeyboardEventHead*>(event)->xkbType == XCB_XKB_MAP_NOTIFY));
    // Qt reads the new keymap for the keys it keeps; this one is read again
    // at the next wait, and keys stay with Qt until then.
    if (keyboardChanged && m_state) {
        unload();
        m_asked = true;
    }
    return false;
}

std::optional<X11KeyInput::Key> X11KeyInput::take(const xcb_generic_event_t& event)
{
    const std::uint8_t type = event.response_type & 0x7f;
    if (type == XCB_FOCUS_OUT) {
        // A key let go in another window sends its release there.
        m_held.reset();
        return std::nullopt;
    }
    if (type == XCB_PROPERTY_NOTIFY) {
        const auto& change = reinterpret_cast<const xcb_property_notify_event_t&>(event);
        if (change.atom == m_userTimeWindow && m_userTimeWindow != XCB_ATOM_NONE)
            m_userTimeWindows.erase(change.window);
        return std::nullopt;
    }
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
        return std::nullopt;
    const auto& keyEvent = reinterpret_cast<const xcb_key_press_event_t&>(event);
    const bool press = type == XCB_KEY_PRESS;
    const bool repeat = press && m_held.test(keyEvent.detail);
    m_held.set(keyEvent.detail, press);
    m_repeatedPress.set(keyEvent.detail, repeat);
    if (!m_state) {
        m_asked = !m_unavailable;
        return std::nullopt;
    }
    if (m_leftToQt || QAccessible::isActive())
        return std::nullopt;
    Key key = translate(keyEvent, press);
    key.autoRepeat = repeat;
    if (press)
        noteUserTime(keyEvent.event, keyEvent.time);
    return key;
}

X11KeyInput::Key X11KeyInput::translate(const xcb_key_press_event_t& event, bool press)
{
    // The event carries the modifiers and the layout group at the moment of
    // the key (the extension puts the group in bits 13 and 14).
    xkb_mod_mask_t modifiers = 0;
    for (std::size_t bit = 0; bit < kRealModifierNames.size(); ++bit)
        if (event.state & (1u << bit))
            modifiers |= m_realModifiers[bit];
    const auto group = static_cast<xkb_layout_index_t>((event.state >> 13) & 3);
    xkb_state_update_mask(m_state, modifiers, 0, 0, 0, 0, group);

    xkb_keysym_t keysym = xkb_state_key_get_one_sym(m_state, event.detail);
    std::u32string text;
    if (press) {
        std::array<char, 64> utf8{};
        xkb_state_key_get_utf8(m_state, event.detail, utf8.data(), utf8.size());
        text = QString::fromUtf8(utf8.data()).toStdU32String();
    }
    // As Qt does for shortcuts: with Control held, a key of a layout without
    // Latin letters is the Latin key it carries in another layout.
    if ((qtModifiersOfState(event.state) & Qt::ControlModifier) && qtKeyOfKeysym(keysym).key == 0)
        if (const std::uint32_t latin = latinKeysym(event.detail))
            keysym = latin;
    Key out;
    out.press = press;
    out.key = translateX11Key(keysym, event.state, text, press ? KeyMotion::Press : KeyMotion::Release);
    return out;
}

std::uint32_t X11KeyInput::latinKeysym(std::uint8_t keycode) const
{
    const xkb_layout_index_t layouts = xkb_keymap_num_layouts_for_key(m_keymap, keycode);
    for (xkb_layout_index_t layout = 0; layout < layouts; ++layout) {
        const xkb_level_index_t level = xkb_state_key_get_level(m_state, keycode, layout);
        const xkb_keysym_t* symbols = nullptr;
        if (xkb_keymap_key_get_syms_by_level(m_keymap, keycode, layout, level, &symbols) == 1 && symbols[0] >= 0x20
            && symbols[0] <= 0xff)
            return symbols[0];
    }
    return 0;
}

// The window manager weighs a new window's claim to the focus against the
// user's last key in the window that has it, as Qt writes it for every
// press: on the window Qt named for it, else on the window itself. The
// write goes out with the key's repaint.
void X11KeyInput::noteUserTime(xcb_window_t window, xcb_timestamp_t time)
{
    if (m_userTime == XCB_ATOM_NONE)
        return;
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, userTimeWindowOf(window), m_userTime, XCB_ATOM_CARDINAL,
                        32, 1, &time);
}

xcb_window_t X11KeyInput::userTimeWindowOf(xcb_window_t window)
{
    if (const auto known = m_userTimeWindows.find(window); known != m_userTimeWindows.end())
        return known->second;
    xcb_window_t target = window;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, window, m_userTimeWindow, XCB_ATOM_WINDOW, 0, 1), nullptr);
    if (reply && reply->type == XCB_ATOM_WINDOW && reply->format == 32 && xcb_get_property_value_length(reply) == 4)
        target = *static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
    std::free(reply);
    m_userTimeWindows[window] = target;
    return target;
}

}  // namespace qtbackend
