/*
 * Keeps the window classes in a map under their lowercased names and answers the class calls from
 * it. RegisterClass copies the caller's description into a shared record; lookups hand out that
 * record, so a holder keeps it alive after it leaves the map. GetClassName takes the name from the
 * window's own class record instead of searching the registry.
 */
#include "windows/ClassRegistry.h"

#include "layer/LayerState.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace platform {

// add, remove and find must all go through this, or "Button" and "BUTTON" would become two
// classes.
std::string ClassRegistry::key(const std::string& name)
{
    std::string lowered = name;
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered;
}

ATOM ClassRegistry::add(const WNDCLASS& wc)
{
    // A name given by number is no pointer to text, so it is ruled out before its first character
    // is read.
    if (!wc.lpszClassName || !wc.lpfnWndProc || IS_INTRESOURCE(wc.lpszClassName) || !*wc.lpszClassName)
        return 0;
    std::string k = key(wc.lpszClassName);
    if (m_classes.count(k))
        return 0;
    auto made = std::make_shared<WindowClass>();
    WindowClass& c = *made;
    c.name = wc.lpszClassName;
    c.atom = m_nextAtom++;
    c.style = wc.style;
    c.proc = wc.lpfnWndProc;
    // Negative sizes count as none.
    c.classExtraBytes = std::max(0, wc.cbClsExtra);
    c.windowExtraBytes = std::max(0, wc.cbWndExtra);
    c.instance = wc.hInstance;
    c.icon = wc.hIcon;
    c.cursor = wc.hCursor;
    c.background = wc.hbrBackground;
    // lpszMenuName holds either a number or a text pointer; only one of menuId and menuName is
    // set.
    if (wc.lpszMenuName && IS_INTRESOURCE(wc.lpszMenuName))
        c.menuId = static_cast<WORD>(reinterpret_cast<std::uintptr_t>(wc.lpszMenuName));
    else if (wc.lpszMenuName)
        c.menuName = wc.lpszMenuName;
    ATOM atom = c.atom;
    m_classes.emplace(k, std::move(made));
    return atom;
}

bool ClassRegistry::remove(const std::string& name) { return m_classes.erase(key(name)) > 0; }

std::shared_ptr<const WindowClass> ClassRegistry::find(const std::string& name) const
{
    auto it = m_classes.find(key(name));
    return it == m_classes.end() ? nullptr : it->second;
}

void ClassRegistry::clear() { m_classes.clear(); }

}  // namespace platform

using platform::layer;

ATOM RegisterClass(const WNDCLASS* wc) { return wc ? layer().classes.add(*wc) : 0; }

BOOL UnregisterClass(LPCSTR className, HINSTANCE)
{
    if (!className || IS_INTRESOURCE(className))
        return FALSE;
    return layer().classes.remove(className) ? TRUE : FALSE;
}

BOOL GetClassInfo(HINSTANCE, LPCSTR className, WNDCLASS* out)
{
    if (!className || IS_INTRESOURCE(className))
        return FALSE;
    std::shared_ptr<const platform::WindowClass> c = layer().classes.find(className);
    if (!c)
        return FALSE;
    if (out) {
        out->style = c->style;
        out->lpfnWndProc = c->proc;
        out->cbClsExtra = c->classExtraBytes;
        out->cbWndExtra = c->windowExtraBytes;
        out->hInstance = c->instance;
        out->hIcon = c->icon;
        out->hCursor = c->cursor;
        out->hbrBackground = c->background;
        // Both strings point into the class record, so the caller may use them only while that
        // record lives. A text menu name goes before a number.
        out->lpszMenuName = c->menuName.empty() ? (c->menuId ? MAKEINTRESOURCE(c->menuId) : nullptr) : c->menuName.c_str();
        out->lpszClassName = c->name.c_str();
    }
    return TRUE;
}

int GetClassName(HWND hwnd, LPSTR buffer, int size)
{
    platform::WindowRecord* w = platform::findWindow(hwnd);
    if (!w || !buffer || size <= 0)
        return 0;
    const std::string& name = w->windowClass->name;
    // One byte is kept for the terminator: size 4 and "Button" give "But" and a result of 3.
    int n = std::min<int>(size - 1, static_cast<int>(name.size()));
    std::memcpy(buffer, name.data(), n);
    buffer[n] = '\0';
    return n;
}
