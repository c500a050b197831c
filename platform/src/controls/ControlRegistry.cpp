/*
 * Ties window handles to control objects. registerClasses gives each built-in class its own
 * instantiation of procedure, which creates the object, passes it the messages and drops its entry
 * after WM_NCDESTROY. The table belongs to the current layer, so find and accessibleInfo see the
 * same objects as the window procedures. Registering also empties the table, so it has to come
 * before windows of these classes are created.
 */
#include "controls/ControlRegistry.h"

#include "controls/Accessibility.h"
#include "controls/ButtonControl.h"
#include "controls/EditControl.h"
#include "controls/ListBoxControl.h"
#include "controls/StaticControl.h"
#include "layer/LayerState.h"

namespace platform {

ControlRegistry& ControlRegistry::current() { return *layer().controls; }

template <typename ControlType>
LRESULT ControlRegistry::procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto& entries = current().m_entries;
    auto found = entries.find(hwnd);
    // A handle can come back after its window is gone; WM_NCCREATE always
    // starts a fresh object.
    if (found == entries.end() || message == WM_NCCREATE) {
        if (message == WM_NCDESTROY)
            return DefWindowProc(hwnd, message, wParam, lParam);
        // Assigns rather than merely inserts, so that a stale object under a reused handle is
        // replaced.
        found = entries.insert_or_assign(hwnd, std::make_shared<ControlType>(hwnd)).first;
    }
    // Held here, so the object outlives its removal from the table while it
    // is still handling this message.
    std::shared_ptr<Control> control = found->second;
    const LRESULT result = control->handleMessage(message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        // Looked up again because handling the message may have added or removed entries, which
        // can invalidate the iterator. The comparison spares a newer object under the same handle.
        found = entries.find(hwnd);
        if (found != entries.end() && found->second == control)
            entries.erase(found);
    }
    return result;
}

// The pointer is borrowed from the table: it can dangle once the window has handled WM_NCDESTROY.
Control* ControlRegistry::find(HWND hwnd) const
{
    auto found = m_entries.find(hwnd);
    return found == m_entries.end() ? nullptr : found->second.get();
}

void ControlRegistry::registerClasses()
{
    m_entries.clear();
    struct ClassSpec {
        const char* name;
        WNDPROC proc;
        UINT style;
        LPCSTR cursor;
    };
    const ClassSpec classes[] = {
        { "Static", &procedure<StaticControl>, 0, IDC_ARROW },
        { "Button", &procedure<ButtonControl>, 0, IDC_ARROW },
        { "Edit", &procedure<EditControl>, CS_DBLCLKS, IDC_IBEAM },
        { "ListBox", &procedure<ListBoxControl>, CS_DBLCLKS, IDC_ARROW },
    };
    for (const ClassSpec& entry : classes) {
        WNDCLASS wc;
        wc.style = entry.style;
        wc.lpfnWndProc = entry.proc;
        wc.hCursor = LoadCursor(0, entry.cursor);
        wc.lpszClassName = entry.name;
        RegisterClass(&wc);
    }
}

AccessibleInfo accessibleInfo(HWND hwnd)
{
    Control* control = ControlRegistry::current().find(hwnd);
    return control ? control->describe() : AccessibleInfo {};
}

void registerBuiltinControls() { ControlRegistry::current().registerClasses(); }

}  // namespace platform
