// The keyboard read straight from the X server, on a connection of the
// backend's own that the main thread reads. Through Qt a key goes from the
// server to Qt's event thread, which hands it to the main thread: one more
// wake-up, and Qt's key handling, before the layer sees it. Here the main
// thread wakes for the key itself and translates it with the server's own
// keymap (xkbcommon), kept up to date from the keyboard's changes.
//
// Only key presses and releases (and focus changes, which end a held key)
// are read here; the same keys still reach Qt, and KeyStreams makes sure
// each is delivered once.
#pragma once

#include "qt/KeyStreams.h"
#include "qt/QtKeyMap.h"

#include <xcb/xcb.h>

#include <bitset>
#include <functional>
#include <memory>

struct xkb_context;
struct xkb_keymap;
struct xkb_state;

namespace qtbackend {

struct X11Key {
    xcb_window_t window = 0;
    KeyIdentity identity;
    bool autoRepeat = false;  // a press of a key already held
    TranslatedKey key;
};

class X11KeyReader {
public:
    // Null where the display cannot be reached or has no keyboard extension.
    static std::unique_ptr<X11KeyReader> open(const char* displayName);
    ~X11KeyReader();
    X11KeyReader(const X11KeyReader&) = delete;
    X11KeyReader& operator=(const X11KeyReader&) = delete;

    int descriptor() const;
    // Whether the connection broke: no key comes from it any more.
    bool broken() const;
    void listenTo(xcb_window_t window);
    // Hands over every key read so far, in the server's order.
    void takeKeys(const std::function<void(const X11Key&)>& take);

private:
    X11KeyReader() = default;
    bool start(const char* displayName);
    bool loadKeymap();
    void selectKeyboardChanges();
    void keyboardChanged(const xcb_generic_event_t& event);
    X11Key translate(const xcb_key_press_event_t& event, bool press);
    std::uint32_t latinKeysym(std::uint8_t keycode) const;

    xcb_connection_t* m_connection = nullptr;
    std::uint8_t m_keyboardEvent = 0;  // the first event number of the keyboard extension
    std::int32_t m_device = -1;
    xkb_context* m_context = nullptr;
    xkb_keymap* m_keymap = nullptr;
    xkb_state* m_state = nullptr;
    std::bitset<256> m_held;  // keys pressed in our windows and not yet released
};

}  // namespace qtbackend
