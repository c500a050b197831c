// The base of the built-in controls. One object lives beside each control
// window (ControlRegistry keeps them); it holds the control's state and
// answers the messages of its window procedure. The base handles what all
// controls share: the window text, the font, WM_SETREDRAW, painting and
// notifications to the parent.
#pragma once

#include "controls/Accessibility.h"
#include "platform/Api.h"

#include <string>

namespace platform {

// What WM_SETFOCUS and WM_KILLFOCUS tell a control.
enum class FocusChange { Gained, Lost };

class Control {
public:
    explicit Control(HWND window) : m_window(window) {}
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    // Messages of the window procedure; what a control does not handle
    // itself comes here and goes on to DefWindowProc.
    virtual LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    virtual AccessibleInfo describe() const = 0;

    HWND window() const { return m_window; }

protected:
    // Paints the whole client area; the font is selected already.
    virtual void paint(HDC hdc, const RECT& client) = 0;
    // The window text changed through WM_SETTEXT.
    virtual void textChanged() { invalidate(); }

    DWORD style() const { return static_cast<DWORD>(GetWindowLong(m_window, GWL_STYLE)); }
    WORD controlId() const { return static_cast<WORD>(GetWindowLong(m_window, GWL_ID)); }
    HWND parent() const { return GetParent(m_window); }
    bool hasFocus() const { return GetFocus() == m_window; }
    bool isEnabled() const { return IsWindowEnabled(m_window) != FALSE; }
    // The focused and disabled states every control reports.
    unsigned focusAndEnabledStates() const
    {
        return (hasFocus() ? AccessibleFocused : 0u) | (isEnabled() ? 0u : AccessibleDisabled);
    }
    RECT clientRect() const;
    // With WS_BORDER but no room for it outside the client area, the control
    // draws its border inside and keeps its content within it.
    bool drawsOwnBorder() const;
    const std::string& text() const { return m_text; }
    // The font set with WM_SETFONT, else the desktop's UI font.
    HFONT font() const;
    // Sends WM_COMMAND to the parent: id in wParam, the control's window in
    // the low word of lParam and the code in the high word.
    LRESULT notifyParent(WORD code) const;
    // Schedules a repaint (or remembers one while redrawing is off).
    void invalidate();
    bool redrawEnabled() const { return m_redraw; }
    // A device context of the client area with the control's font selected.
    HDC acquireDc() const;
    void releaseDc(HDC hdc) const;
    // WM_GETTEXT: copies as much as fits on whole characters and terminates it.
    static LRESULT copyText(const std::string& text, WPARAM size, LPARAM buffer);

private:
    LRESULT onPaint();
    LRESULT onSetRedraw(bool enable);
    LRESULT onSetText(LPARAM text);

    HWND m_window;
    std::string m_text;
    HFONT m_font = 0;
    bool m_redraw = true;
    bool m_missedRedraw = false;
};

}  // namespace platform
