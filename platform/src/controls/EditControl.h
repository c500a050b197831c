// "Edit": a single-line text field. UTF-8 text with a caret and a selection
// (Shift with the arrows, Home and End, or a mouse drag), left, centred or
// right alignment, horizontal scrolling that keeps the caret in view, the
// clipboard keys (Ctrl+C/X/V, Shift+Del, Ctrl+Ins, Shift+Ins) and one step
// of undo. Changes tell the parent EN_UPDATE and then EN_CHANGE.
//
// EM_GETSEL answers the start in the low word and the end in the high word;
// EM_SETSEL takes them the same way in lParam (0xFFFF as the end means the
// end of the text, as the start it clears the selection). Positions are
// bytes of UTF-8 on character boundaries.
#pragma once

#include "controls/Control.h"
#include "controls/EditBuffer.h"
#include "controls/EditView.h"

namespace platform {

class EditControl : public Control {
public:
    explicit EditControl(HWND window) : Control(window) {}

    // Control
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    AccessibleInfo describe() const override;

protected:
    // Control
    void paint(HDC hdc, const RECT& client) override;

private:
    enum class Notify { No, Yes };

    LRESULT handleEditMessage(UINT message, WPARAM wParam, LPARAM lParam, bool* handled);
    LRESULT onSetText(LPARAM text);
    LRESULT onSetSelection(WPARAM wParam, LPARAM lParam);
    LRESULT onGetRect(LPARAM rect) const;
    void onKeyDown(WPARAM key);
    // Ctrl with a letter: select all, the clipboard keys and undo.
    void onShortcut(WPARAM letter);
    void onChar(WPARAM character);
    void onMouseDown(LPARAM point, WPARAM keys);
    void onMouseMove(LPARAM point);
    void onMouseUp();
    void onDoubleClick(LPARAM point);
    void onFocus(FocusChange change);

    // Editing as the user does it: refused with a beep when read-only.
    void typeText(std::string text);
    void replaceSelection(std::string text, Notify notifyLimit);
    void cut();
    void copy() const;
    void paste();
    void clearSelection();
    void undo();
    // After every change of the text: keep the caret in view, repaint, keep
    // the window manager's copy of the text current, tell the parent.
    void textEdited();
    void caretMoved();
    void move(std::size_t position, SelectionMove how);

    bool isReadOnly() const { return (style() & ES_READONLY) != 0; }
    bool isPassword() const { return (style() & ES_PASSWORD) != 0; }
    std::string convertedCase(std::string text) const;

    // The view's geometry, with the border and the font of the moment.
    RECT textArea() const;
    std::size_t positionAtX(int x) const;
    void keepCaretVisible();

    EditBuffer m_buffer;
    // Mutable: the border it keeps inside is looked up afresh at each use.
    mutable EditView m_view { window(), m_buffer };
    bool m_modified = false;
    bool m_tracking = false;    // a mouse drag is selecting
    WPARAM m_highSurrogate = 0; // the first half of a character beyond U+FFFF
};

}  // namespace platform
