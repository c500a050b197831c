/*
 * Links window objects into one list as they are constructed, unlinks them on destruction, and
 * walks it to turn a handle into its object.
 */
#include "framework/WindowObject.h"

#include "framework/Framework.h"

// Newest object first. A linear list: a program has about ten objects.
WindowObject* g_registryHead = nullptr;

WindowObject::WindowObject()
{
    m_next = g_registryHead;
    if (g_registryHead)
        g_registryHead->m_prev = this;
    g_registryHead = this;
}

WindowObject::~WindowObject()
{
    if (g_registryHead == this)
        g_registryHead = m_next;
    else if (m_prev)
        m_prev->m_next = m_next;
    if (m_next)
        m_next->m_prev = m_prev;
}

WindowObject* findWindowObject(HWND hwnd)
{
    // Objects without a window hold handle 0, so a search for 0 would wrongly match one.
    if (hwnd == 0)
        return nullptr;
    for (WindowObject* object = g_registryHead; object; object = object->m_next) {
        if (object->m_windowHandle == hwnd)
            return object;
    }
    return nullptr;
}
