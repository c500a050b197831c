// How an edit field shows its text: the text area inside the border,
// alignment (ES_CENTER, ES_RIGHT), the horizontal scrolling that keeps the
// caret in view, the password mask, and the drawing of text, selection and
// caret. It reads the field's text and selection, and changes only its scrolling.
#pragma once

#include "controls/EditBuffer.h"
#include "platform/Api.h"

#include <string>

namespace platform {

class ControlDrawing;

class EditView {
public:
    EditView(HWND window, const EditBuffer& buffer) : m_window(window), m_buffer(buffer) {}

    // With WS_BORDER drawn by the field itself the text keeps inside it.
    void setOwnBorder(bool ownBorder) { m_ownBorder = ownBorder; }
    RECT textArea() const;
    // The character boundary nearest to a client x.
    std::size_t positionAtX(HDC hdc, int x) const;
    void keepCaretVisible(HDC hdc);
    void resetScroll() { m_scroll = 0; }
    void paint(HDC hdc, const RECT& client, bool focused) const;

private:
    DWORD style() const { return static_cast<DWORD>(GetWindowLong(m_window, GWL_STYLE)); }
    bool isPassword() const { return (style() & ES_PASSWORD) != 0; }
    // What is drawn: the text, or one '*' for each character of a password.
    std::string displayText() const;
    // Where a position of the text falls in the displayed text.
    std::size_t displayOffset(std::size_t position) const;
    int prefixWidth(HDC hdc, const std::string& shown, std::size_t position) const;
    // Where the unscrolled text starts, after alignment.
    int textOrigin(int textWidth) const;
    void paintText(const ControlDrawing& drawing, const RECT& area, bool focused) const;

    HWND m_window;
    const EditBuffer& m_buffer;
    int m_scroll = 0;  // pixels of text scrolled out on the left
    bool m_ownBorder = false;
};

}  // namespace platform
