// What assistive technology hears of the layer's changes. The core raises
// an event where its state changes (the focus moves, a text or a list
// changes, a menu or a window opens or goes); a backend that bridges to
// the desktop's accessibility service listens. Nobody listens unless the
// desktop asked for accessibility, and then raising an event costs a test
// of one flag.
#pragma once

#include "platform/Types.h"

namespace platform {

enum class AccessibleEvent {
    FocusChanged,     // window: the new focus window
    NameChanged,      // window: its text changed
    ValueChanged,     // window: the value or text a user reads changed
    StateChanged,     // window: checked, pressed, enabled or visible changed
    ItemsAdded,       // window: a list; item: the first new index; count: how many
    ItemsRemoved,     // window: a list; item: the first index gone; count: how many
    SelectionChanged, // window: a list whose selection or caret changed
    MenuOpened,       // window: the top-level window whose menu loop began
    MenuClosed,
    PopupOpened,      // window: a menu pop-up window now shown
    WindowCreated,    // window: a top-level window
    WindowShown,
    WindowHidden,
    WindowDestroyed,  // raised while the window still exists
    AlertShown,       // window: a message box, now on the screen
};

struct AccessibleEventRecord {
    AccessibleEvent event = AccessibleEvent::FocusChanged;
    HWND window = 0;
    int item = -1;
    int count = 0;
};

class AccessibleListener {
public:
    virtual ~AccessibleListener() = default;
    virtual void accessibleEvent(const AccessibleEventRecord& record) = 0;
    // Set by the backend while an assistive technology is attached.
    bool listening = false;
};

// The listener of the running layer (its backend's), or null.
AccessibleListener*& accessibleListener();

inline bool accessibilityListening()
{
    AccessibleListener* listener = accessibleListener();
    return listener && listener->listening;
}

void deliverAccessibleEvent(const AccessibleEventRecord& record);

inline void raiseAccessibleEvent(AccessibleEvent event, HWND window, int item = -1, int count = 0)
{
    if (accessibilityListening())
        deliverAccessibleEvent(AccessibleEventRecord { event, window, item, count });
}

}  // namespace platform
