// A key reaches the Qt backend twice on X11: through Qt's platform plug-in
// (its event thread hands it to the main thread) and through the backend's
// own connection to the X server (X11KeyReader), which the main thread
// reads itself. Whichever brings a key first delivers it; the other's copy
// is dropped. Each stream is in the server's order, so the keys reach the
// layer in that order too.
//
// The own connection starts listening while Qt may still hold keys typed
// before it did, which only Qt brings. Until Qt has caught up (it brought a
// key the own connection brought too, and every key the own connection
// left to it), the own connection delivers nothing and leaves its keys to
// Qt, so that no later key overtakes an earlier one.
#pragma once

#include <cstdint>
#include <deque>

namespace qtbackend {

struct KeyIdentity {
    std::uint32_t time = 0;  // the X server's time stamp of the event
    std::uint8_t keycode = 0;
    bool press = false;
    bool operator==(const KeyIdentity&) const = default;
};

class KeyStreams {
public:
    // Each returns whether the stream that brings the key is to deliver it.
    bool fromToolkit(const KeyIdentity& key);
    bool fromServer(const KeyIdentity& key);
    // The own connection is gone: Qt brings every key from now on.
    void serverStreamEnded();

private:
    void checkCaughtUp();

    // Delivered by one stream, the other's copy still to come. Bounded, as
    // a key only one stream ever brings (typed before the own connection
    // listened, or made by Qt itself) stays unmatched.
    std::deque<KeyIdentity> m_deliveredByToolkit;
    std::deque<KeyIdentity> m_deliveredByServer;
    std::deque<KeyIdentity> m_leftToToolkit;
    bool m_toolkitPastStart = false;
    bool m_caughtUp = false;
};

}  // namespace qtbackend
