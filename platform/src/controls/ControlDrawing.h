// The look shared by the built-in controls: flat fills and thin frames in
// the desktop's palette (GetSysColor), round radio marks, a drawn check
// mark and the scroll arrows. Everything is built from filled rectangles so
// it looks the same on every canvas, at any pen semantics.
#pragma once

#include "platform/Api.h"

#include <string_view>
#include <vector>

namespace platform {

enum class ArrowDirection { Up, Down };

class ControlDrawing {
public:
    explicit ControlDrawing(HDC hdc) : m_hdc(hdc) {}

    HDC dc() const { return m_hdc; }
    void fill(const RECT& rect, COLORREF color) const;
    void fillWithBrush(const RECT& rect, HBRUSH brush) const;
    void frame(const RECT& rect, COLORREF color, int thickness = 1) const;
    // A filled circle as large as fits the box.
    void disc(const RECT& box, COLORREF color) const;
    void checkMark(const RECT& box, COLORREF color) const;
    void arrow(const RECT& box, ArrowDirection direction, COLORREF color) const;
    // The dotted keyboard-focus frame.
    void focusFrame(const RECT& rect, COLORREF color) const;
    // Draws text with DrawText on a transparent background; returns its height.
    int text(RECT rect, std::string_view utf8, UINT format, COLORREF color) const;

    static COLORREF systemColor(int index) { return GetSysColor(index); }
    // percent 0 gives from, 100 gives to.
    static COLORREF blend(COLORREF from, COLORREF to, int percent);
    static RECT inset(const RECT& rect, int dx, int dy);
    // Empty (right <= left or bottom <= top) when they do not meet.
    static RECT intersection(const RECT& a, const RECT& b);
    static bool isEmpty(const RECT& rect) { return rect.right <= rect.left || rect.bottom <= rect.top; }
    // What the control's parent paints behind it: its class background, or
    // the face colour when the class has none.
    static HBRUSH parentBackground(HWND control);
    // The text colour that reads well on the parent's background.
    static COLORREF parentTextColor(HWND control);
    // The parts of a rectangle of the control (client coordinates) that no
    // visible sibling covers. Frames and group boxes paint only these, so
    // the controls they surround show whichever is painted first.
    static std::vector<RECT> partsNotUnderSiblings(HWND control, const RECT& rect);

private:
    HDC m_hdc;
};

}  // namespace platform
