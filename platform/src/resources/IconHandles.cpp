// LoadIcon: one handle per icon, kept for the whole run. Icons are shared
// program data, so DestroyIcon has nothing to free.
#include "layer/LayerState.h"
#include "platform/Resources.h"
#include "platform/Window.h"
#include "resources/ResourceRegistry.h"
#include "resources/ResourceState.h"
#include "resources/SystemIcons.h"

#include <map>

namespace platform {
namespace {

IconHandleTable& iconHandles() { return layer().resources->iconHandles; }

// Asking again for the same key returns the same handle. Only the pointer to the images is stored,
// so the vector must outlive the handle.
HICON handleFor(const std::string& key, const std::vector<IconImage>* images)
{
    IconHandleTable& handles = iconHandles();
    auto found = handles.byName.find(key);
    if (found != handles.byName.end()) {
        handles.images[found->second] = images;  // a re-registered icon
        return found->second;
    }
    // Numbers are handed out in rising order and no entry is removed, so a handle keeps its icon.
    HICON icon = handles.next++;
    handles.byName[key] = icon;
    handles.images[icon] = images;
    return icon;
}

}  // namespace

const std::vector<IconImage>* iconImages(HICON icon)
{
    auto it = iconHandles().images.find(icon);
    return it == iconHandles().images.end() ? nullptr : it->second;
}

}  // namespace platform

HICON LoadIcon(HINSTANCE instance, LPCSTR name)
{
    if (!name)
        return 0;
    if (instance == 0 && IS_INTRESOURCE(name)) {
        WORD id = static_cast<WORD>(reinterpret_cast<std::uintptr_t>(name));
        // The lower-case prefix keeps these keys apart from those of resourceKey, which are upper
        // case or start with a number sign. An id without a system icon falls through to the
        // program's own icons.
        if (const auto* images = platform::systemIconImages(id))
            return platform::handleFor("system:" + std::to_string(id), images);
    }
    const std::vector<IconImage>* images = FindIconResource(name);
    if (!images || images->empty())
        return 0;
    return platform::handleFor(platform::resourceKey(name), images);
}

// Reports whether the handle is known and leaves it usable.
BOOL DestroyIcon(HICON icon) { return platform::iconImages(icon) != nullptr; }
