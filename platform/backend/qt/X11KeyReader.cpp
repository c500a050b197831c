/*
 * Reads key events on an X connection of its own and turns each into a layer key. Opening
 * connects, sets up the keyboard extension, loads the keymap and only then asks for keyboard
 * changes; after that each window has to be passed to listenTo before its keys arrive here.
 * takeKeys empties the connection's queue, translating keys and applying keyboard changes as they
 * come. Translation uses the keymap state as it stands at that moment, so events must be handled
 * in the order they arrive.
 */
#include "qt/X11KeyReader.h"

#include "qt/X11KeyMap.h"

#include <QString>

// The keyboard extension's header names a field "explicit".
#define explicit explicitComponents
#include <xcb/xkb.h>
#undef explicit
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

#include <array>
#include <cstdlib>

namespace qtbackend {
namespace {

// Every keyboard extension event starts so.
struct KeyboardEventHead {
    std::uint8_t responseType;
    // The extension sends all its events under one event code; this byte tells which kind it is.
    std::uint8_t xkbType;
    std::uint16_t sequence;
    xcb_timestamp_t time;
    // At offset 8 (1 + 1 + 2 + 4 bytes before it), so the struct lies over the event's bytes
    // without padding in between.
    std::uint8_t deviceId;
};

// The parts of the server's map that decide which symbol a key gives. A change in one of them
// makes the loaded keymap out of date.
constexpr std::uint16_t kKeymapParts =
    XCB_XKB_MAP_PART_KEY_TYPES | XCB_XKB_MAP_PART_KEY_SYMS | XCB_XKB_MAP_PART_MODIFIER_MAP
    | XCB_XKB_MAP_PART_EXPLICIT_COMPONENTS | XCB_XKB_MAP_PART_KEY_ACTIONS | XCB_XKB_MAP_PART_VIRTUAL_MODS
    | XCB_XKB_MAP_PART_VIRTUAL_MOD_MAP;
// The base, latched and locked parts of modifiers and group: the six values that
// xkb_state_update_mask is given when a state event comes.
constexpr std::uint16_t kStateParts = XCB_XKB_STATE_PART_MODIFIER_BASE | XCB_XKB_STATE_PART_MODIFIER_LATCH
                                      | XCB_XKB_STATE_PART_MODIFIER_LOCK | XCB_XKB_STATE_PART_GROUP_BASE
                                      | XCB_XKB_STATE_PART_GROUP_LATCH | XCB_XKB_STATE_PART_GROUP_LOCK;
constexpr std::uint16_t kKeyboardEvents =
    XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY | XCB_XKB_EVENT_TYPE_MAP_NOTIFY | XCB_XKB_EVENT_TYPE_STATE_NOTIFY;

}  // namespace

// A reader whose start fails part of the way is destroyed here, so the destructor must cope with
// members that were not set yet.
std::unique_ptr<X11KeyReader> X11KeyReader::open(const char* displayName)
{
    std::unique_ptr<X11KeyReader> reader(new X11KeyReader);
    if (!reader->start(displayName))
        return nullptr;
    return reader;
}

// The unref calls accept null, which is what these members hold when start stopped early.
X11KeyReader::~X11KeyReader()
{
    xkb_state_unref(m_state);
    xkb_keymap_unref(m_keymap);
    xkb_context_unref(m_context);
    if (m_connection)
        xcb_disconnect(m_connection);
}

bool X11KeyReader::start(const char* displayName)
{
    m_connection = xcb_connect(displayName, nullptr);
    // xcb_connect returns an object even when it fails, and that object still has to be
    // disconnected. So failure is read from its error state, and the destructor does the rest.
    if (xcb_connection_has_error(m_connection))
        return false;
    std::uint16_t major = 0;
    std::uint16_t minor = 0;
    if (!xkb_x11_setup_xkb_extension(m_connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                     XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, &major, &minor, &m_keyboardEvent, nullptr))
        return false;
    m_device = xkb_x11_get_core_keyboard_device_id(m_connection);
    // The keymap comes complete from the server, so the context needs neither the keymap folders
    // nor the names set in the environment.
    m_context = xkb_context_new(
        static_cast<xkb_context_flags>(XKB_CONTEXT_NO_DEFAULT_INCLUDES | XKB_CONTEXT_NO_ENVIRONMENT_NAMES));
    // loadKeymap needs the device and the context, so it comes last in this test; a device of -1
    // means the server named none.
    if (m_device < 0 || !m_context || !loadKeymap())
        return false;
    selectKeyboardChanges();
    // A held key repeats as presses alone, no release between them, so a
    // repeat is told from a new press without looking ahead.
    xcb_discard_reply(m_connection, xcb_xkb_per_client_flags(m_connection, XCB_XKB_ID_USE_CORE_KBD,
                                                             XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT,
                                                             XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT, 0, 0, 0)
                                         .sequence);
    // Until they are flushed, the requests above may only wait in xcb's buffer.
    xcb_flush(m_connection);
    return !xcb_connection_has_error(m_connection);
}

// Builds the new keymap and its state completely before letting go of the old ones, so after a
// failure the reader goes on with what it had. The state is read from the device, so modifiers and
// locks already in force are included.
bool X11KeyReader::loadKeymap()
{
    xkb_keymap* keymap = xkb_x11_keymap_new_from_device(m_context, m_connection, m_device, XKB_KEYMAP_COMPILE_NO_FLAGS);
    xkb_state* state = keymap ? xkb_x11_state_new_from_device(keymap, m_connection, m_device) : nullptr;
    if (!state) {
        // Here the keymap is either null or one whose state could not be made; unref takes both.
        xkb_keymap_unref(keymap);
        return false;
    }
    xkb_state_unref(m_state);
    xkb_keymap_unref(m_keymap);
    m_keymap = keymap;
    m_state = state;
    return true;
}

// Each mask is given twice: the first names the bits to change, the second their new value, so
// every bit named is switched on. A new keyboard is reported only when its keycodes differ.
void X11KeyReader::selectKeyboardChanges()
{
    xcb_xkb_select_events_details_t details{};
    details.affectNewKeyboard = XCB_XKB_NKN_DETAIL_KEYCODES;
    details.newKeyboardDetails = XCB_XKB_NKN_DETAIL_KEYCODES;
    details.affectState = kStateParts;
    details.stateDetails = kStateParts;
    xcb_xkb_select_events_aux(m_connection, static_cast<xcb_xkb_device_spec_t>(m_device), kKeyboardEvents, 0, 0,
                              kKeymapParts, kKeymapParts, &details);
}

// The descriptor still belongs to the connection: wait on it, but do not close it.
int X11KeyReader::descriptor() const { return xcb_get_file_descriptor(m_connection); }

bool X11KeyReader::broken() const { return xcb_connection_has_error(m_connection) != 0; }

// An event mask belongs to one client, so this choice leaves Qt's own on the same window alone.
// The check waits for the server's answer; an error, if there is one, is freed and otherwise
// ignored.
void X11KeyReader::listenTo(xcb_window_t window)
{
    const std::uint32_t mask = XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE | XCB_EVENT_MASK_FOCUS_CHANGE;
    // Answered before the window can be mapped, let alone have the focus.
    std::free(xcb_request_check(m_connection,
                                xcb_change_window_attributes_checked(m_connection, window, XCB_CW_EVENT_MASK, &mask)));
}

// Does not block: it ends when xcb has no further event. The key passed to the callback is a
// temporary, valid only during the call. Losing the focus clears the held keys, because their
// releases may go to another window and the next press would then count as a repeat.
void X11KeyReader::takeKeys(const std::function<void(const X11Key&)>& take)
{
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
        // The top bit marks events sent by another client; without the mask their type would match
        // none of the cases below.
        const std::uint8_t type = event->response_type & 0x7f;
        // A release has the same layout as a press in xcb, so one cast serves both.
        if (type == XCB_KEY_PRESS || type == XCB_KEY_RELEASE)
            take(translate(*reinterpret_cast<const xcb_key_press_event_t*>(event), type == XCB_KEY_PRESS));
        else if (type == XCB_FOCUS_OUT)
            m_held.reset();
        else if (type == m_keyboardEvent)
            keyboardChanged(*event);
        std::free(event);
    }
}

void X11KeyReader::keyboardChanged(const xcb_generic_event_t& event)
{
    const auto& head = reinterpret_cast<const KeyboardEventHead&>(event);
    // The keymap was loaded from one device, so changes to others do not concern it.
    if (head.deviceId != m_device)
        return;
    if (head.xkbType == XCB_XKB_STATE_NOTIFY) {
        const auto& state = reinterpret_cast<const xcb_xkb_state_notify_event_t&>(event);
        // Modifiers and layout are taken from the server instead of being worked out from key
        // presses, since they can also change while another program has the focus.
        xkb_state_update_mask(m_state, state.baseMods, state.latchedMods, state.lockedMods,
                              static_cast<xkb_layout_index_t>(state.baseGroup),
                              static_cast<xkb_layout_index_t>(state.latchedGroup), state.lockedGroup);
    } else if (head.xkbType == XCB_XKB_NEW_KEYBOARD_NOTIFY || head.xkbType == XCB_XKB_MAP_NOTIFY) {
        // If loading fails, the previous keymap and state stay in use.
        loadKeymap();
    }
}

X11Key X11KeyReader::translate(const xcb_key_press_event_t& event, bool press)
{
    X11Key out;
    out.window = event.event;
    out.identity = KeyIdentity{event.time, event.detail, press};
    // The bit must be read before the next line sets it. A first press finds it clear, a second
    // press without a release finds it set and is a repeat, and a release clears it. The keycode
    // is one byte, so it always fits the 256 bits.
    out.autoRepeat = press && m_held.test(event.detail);
    m_held.set(event.detail, press);

    // The symbol follows the state kept from the server's events, while the modifiers passed on
    // below come from the key event itself.
    xkb_keysym_t keysym = xkb_state_key_get_one_sym(m_state, event.detail);
    std::u32string text;
    if (press) {
        // xkbcommon cuts text that does not fit but still ends it with a zero byte. A release
        // carries no text.
        std::array<char, 64> utf8{};
        xkb_state_key_get_utf8(m_state, event.detail, utf8.data(), utf8.size());
        text = QString::fromUtf8(utf8.data()).toStdU32String();
    }
    // As Qt does for shortcuts: with Control held, a key of a layout without
    // Latin letters is the Latin key it carries in another layout.
    if ((qtModifiersOfState(event.state) & Qt::ControlModifier) && qtKeyOfKeysym(keysym).key == 0)
        if (const std::uint32_t latin = latinKeysym(event.detail))
            keysym = latin;
    // Only the keysym may have been replaced by the Latin one; the text stays what the current
    // layout typed.
    out.key = translateX11Key(keysym, event.state, text, press ? KeyMotion::Press : KeyMotion::Release);
    return out;
}

// Goes through the key's layouts in order and takes the first that gives exactly one Latin-1
// symbol. With English and Russian loaded and Russian active, the key for the Cyrillic es gives c
// (0x63) from the English layout. The 0 for none found leaves the caller's keysym as it was.
std::uint32_t X11KeyReader::latinKeysym(std::uint8_t keycode) const
{
    const xkb_layout_index_t layouts = xkb_keymap_num_layouts_for_key(m_keymap, keycode);
    for (xkb_layout_index_t layout = 0; layout < layouts; ++layout) {
        // Asked for each layout, as the same modifiers can select different levels; held Shift
        // thus still gives the capital.
        const xkb_level_index_t level = xkb_state_key_get_level(m_state, keycode, layout);
        const xkb_keysym_t* symbols = nullptr;
        if (xkb_keymap_key_get_syms_by_level(m_keymap, keycode, layout, level, &symbols) == 1 && symbols[0] >= 0x20
            && symbols[0] <= 0xff)
            return symbols[0];
    }
    return 0;
}

}  // namespace qtbackend
