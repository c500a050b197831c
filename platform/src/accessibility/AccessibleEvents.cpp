/*
 * Reaches the listener through the running layer's state and passes events to it, dropping them
 * when it is null.
 */
#include "accessibility/AccessibleEvents.h"

#include "layer/LayerState.h"

namespace platform {

AccessibleListener*& accessibleListener() { return layer().accessibleListener; }

void deliverAccessibleEvent(const AccessibleEventRecord& record)
{
    if (AccessibleListener* listener = accessibleListener())
        listener->accessibleEvent(record);
}

}  // namespace platform
