/*
 * Copies a window's handle, class, title, parent and visibility into a notice for the session; a
 * missing class gives an empty name.
 */
#include "windows/WindowPublishing.h"

#include "layer/LayerState.h"

namespace platform {

void publishWindow(const WindowRecord& w)
{
    WindowNotice notice;
    notice.window = w.handle;
    notice.parent = w.isTopLevel() ? 0 : w.parent;
    notice.visible = w.isVisibleFlag();
    notice.className = w.windowClass ? w.windowClass->name : std::string();
    notice.title = w.title;
    layer().session->windowChanged(notice);
}

}  // namespace platform
