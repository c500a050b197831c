// Keys taken where Qt's X connection hands an event to its window
// (QWindow::nativeEvent) and turned into the layer's keys with the server's
// own keymap. By then Qt has noted the key's time, which its focus requests
// and clipboard ownership are sent with; what it would still do is translate
// the key, queue it, try it as a shortcut and send it to the window as an
// event of its own: more than the layer's whole handling of a digit.
//
// Qt keeps a key when this cannot give what Qt would: before the keymap is
// loaded (the first key asks for it, loaded at the next wait), after the
// keyboard changed (loaded again the same way), while assistive technology
// listens (Qt passes keys on to it), or without the keyboard extension.
#pragma once

#include "qt/QtKeyMap.h"

#include <QAbstractNativeEventFilter>

#include <xcb/xcb.h>

#include <bitset>
#include <cstdint>
#include <map>
#include <optional>

struct xkb_context;
struct xkb_keymap;
struct xkb_state;

namespace qtbackend {

class X11KeyInput final : public QAbstractNativeEventFilter {
public:
    // Null connection: every key stays with Qt.
    explicit X11KeyInput(xcb_connection_t* connection);
    ~X11KeyInput() override;
    X11KeyInput(const X11KeyInput&) = delete;
    X11KeyInput& operator=(const X11KeyInput&) = delete;

    struct Key {
        TranslatedKey key;
        bool press = false;
        bool autoRepeat = false;  // a press of a key already held
    };
    // An event for one of the program's windows: the key when this takes
    // it (Qt is then to drop the event), nothing when Qt handles it.
    std::optional<Key> take(const xcb_generic_event_t& event);
    // For a press Qt kept: whether it repeats a held key. Held keys come as
    // presses alone once the keymap is loaded, which Qt does not tell apart.
    bool pressRepeats(std::uint32_t keycode) const { return m_repeatedPress.test(keycode & 0xff); }
    // Loads the keymap if a key asked for it: once the program waits, so
    // that the key that asked is on the screen first.
    void loadIfAsked();
    // Every key stays with Qt while set (a test compares the two ways).
    void leaveToQt(bool leave) { m_leftToQt = leave; }

    // Watches every event for a new keyboard or keymap; lets all through.
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    bool load();
    void unload();
    Key translate(const xcb_key_press_event_t& event, bool press);
    std::uint32_t latinKeysym(std::uint8_t keycode) const;
    void noteUserTime(xcb_window_t window, xcb_timestamp_t time);
    xcb_window_t userTimeWindowOf(xcb_window_t window);

    xcb_connection_t* m_connection;
    xkb_context* m_context = nullptr;
    xkb_keymap* m_keymap = nullptr;
    xkb_state* m_state = nullptr;
    std::int32_t m_device = -1;
    std::uint8_t m_keyboardEvent = 0;  // the keyboard extension's event code
    std::uint32_t m_realModifiers[8] {};  // the core state's bits as the keymap's modifiers
    xcb_atom_t m_userTime = XCB_ATOM_NONE;
    xcb_atom_t m_userTimeWindow = XCB_ATOM_NONE;
    std::map<xcb_window_t, xcb_window_t> m_userTimeWindows;
    std::bitset<256> m_held;
    std::bitset<256> m_repeatedPress;
    bool m_asked = false;
    bool m_unavailable = false;
    bool m_leftToQt = false;
};

}  // namespace qtbackend
