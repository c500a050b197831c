// "Static": text aligned left, centred or right (with the & mnemonic
// underlined unless SS_NOPREFIX), frames and filled rectangles, and icons.
// Statics take no input; the mouse passes through them to what lies below.
#pragma once

#include "controls/Control.h"

namespace platform {

class ControlDrawing;

class StaticControl : public Control {
public:
    explicit StaticControl(HWND window) : Control(window) {}

    // Control
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    AccessibleInfo describe() const override;

protected:
    // Control
    void paint(HDC hdc, const RECT& client) override;

private:
    DWORD kind() const { return style() & SS_TYPEMASK; }
    bool isFrame() const;
    bool isFilledRect() const;
    COLORREF decorationColor() const;
    void paintText(const ControlDrawing& drawing, const RECT& client) const;
    void paintFrame(const ControlDrawing& drawing, const RECT& client) const;
    void loadIconFromText();
    LRESULT setIcon(HICON icon);

    HICON m_icon = 0;
};

}  // namespace platform
