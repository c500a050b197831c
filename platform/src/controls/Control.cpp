/*
 * Answers the messages that the controls share and leaves the rest to DefWindowProc. The control's
 * own m_text is what WM_GETTEXT reads and what painting uses. Repaints go through invalidate and
 * onPaint, which both respect WM_SETREDRAW: while it is off they only note that something was
 * missed, and turning it on again makes up for it with one full repaint. Derived controls supply
 * paint and may react to textChanged.
 */
#include "controls/Control.h"

#include "accessibility/AccessibleEvents.h"
#include "text/Utf8Text.h"

#include <cstring>

namespace platform {

LRESULT Control::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCCREATE: {
        const auto* create = reinterpret_cast<const CREATESTRUCT*>(lParam);
        // The name may be a resource number in place of a pointer and must not be read as a string
        // then. The message still goes on to DefWindowProc, whose answer decides whether the
        // window is created.
        if (create && create->lpszName && !IS_INTRESOURCE(create->lpszName))
            m_text = create->lpszName;
        break;
    }
    case WM_SETTEXT:
        return onSetText(lParam);
    case WM_GETTEXT:
        return copyText(m_text, wParam, lParam);
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(m_text.size());
    case WM_SETFONT:
        m_font = static_cast<HFONT>(wParam);
        if (LOWORD(static_cast<std::uintptr_t>(lParam)))
            invalidate();
        return 0;
    case WM_GETFONT:
        return m_font;
    case WM_SETREDRAW:
        return onSetRedraw(wParam != 0);
    case WM_ERASEBKGND:
        // Every control paints its whole area in WM_PAINT; erasing first would only flicker.
        return 1;
    case WM_PAINT:
        return onPaint();
    case WM_ENABLE:
        invalidate();
        return 0;
    default:
        break;
    }
    return DefWindowProc(m_window, message, wParam, lParam);
}

// A null pointer sets an empty text. The new text is in place before the event and textChanged, so
// both listeners and derived controls see it.
LRESULT Control::onSetText(LPARAM text)
{
    const char* newText = reinterpret_cast<const char*>(text);
    m_text = newText ? newText : "";
    // The window manager keeps its own copy for FindWindow and the session.
    DefWindowProc(m_window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(m_text.c_str()));
    raiseAccessibleEvent(AccessibleEvent::NameChanged, m_window);
    textChanged();
    return TRUE;
}

LRESULT Control::onSetRedraw(bool enable)
{
    m_redraw = enable;
    if (enable && m_missedRedraw) {
        m_missedRedraw = false;
        InvalidateRect(m_window, nullptr, TRUE);
    }
    return 0;
}

// BeginPaint and EndPaint run even while redrawing is off, because they mark the area as painted;
// without them WM_PAINT would come again and again.
LRESULT Control::onPaint()
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(m_window, &ps);
    if (hdc) {
        if (m_redraw) {
            HGDIOBJ previous = SelectObject(hdc, font());
            paint(hdc, clientRect());
            // The font is deselected again, since its owner could not properly delete it while it
            // is held by a device context.
            SelectObject(hdc, previous);
        } else {
            m_missedRedraw = true;
        }
    }
    EndPaint(m_window, &ps);
    return 0;
}

RECT Control::clientRect() const
{
    RECT rect;
    GetClientRect(m_window, &rect);
    return rect;
}

// Compares the client area with the window: if both are 100 by 20, no border fits outside and the
// control draws it. With a client area of 98 by 18, the window already has room for it.
bool Control::drawsOwnBorder() const
{
    if (!(style() & WS_BORDER))
        return false;
    RECT outer;
    GetWindowRect(m_window, &outer);
    const RECT inner = clientRect();
    return inner.right - inner.left >= outer.right - outer.left &&
           inner.bottom - inner.top >= outer.bottom - outer.top;
}

HFONT Control::font() const
{
    return m_font ? m_font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

LRESULT Control::notifyParent(WORD code) const
{
    HWND owner = parent();
    if (!owner)
        return 0;
    return SendMessage(owner, WM_COMMAND, controlId(), MAKELPARAM(m_window, code));
}

void Control::invalidate()
{
    if (!m_redraw) {
        m_missedRedraw = true;
        return;
    }
    InvalidateRect(m_window, nullptr, FALSE);
}

// May return null. A context obtained here goes back through releaseDc, which accepts null too.
HDC Control::acquireDc() const
{
    HDC hdc = GetDC(m_window);
    if (hdc)
        SelectObject(hdc, font());
    return hdc;
}

void Control::releaseDc(HDC hdc) const
{
    if (hdc)
        ReleaseDC(m_window, hdc);
}

LRESULT Control::copyText(const std::string& text, WPARAM size, LPARAM buffer)
{
    char* out = reinterpret_cast<char*>(buffer);
    // A size of zero must end here, because the subtraction below would wrap around to a huge
    // length.
    if (!out || size == 0)
        return 0;
    // A cut through a character would leave broken text behind, so the copy
    // ends on the last whole character that fits.
    const std::size_t length = utf8::fittingPrefix(text, static_cast<std::size_t>(size) - 1);
    std::memcpy(out, text.data(), length);
    out[length] = '\0';
    return static_cast<LRESULT>(length);
}

// Drops the mark before a shortcut letter and keeps a doubled one once: "&Save && E&xit" becomes
// "Save & Exit". A lone mark at the end is dropped.
std::string withoutMnemonics(const std::string& text)
{
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size())
            ++i;
        else if (text[i] == '&')
            continue;
        plain += text[i];
    }
    return plain;
}

}  // namespace platform
