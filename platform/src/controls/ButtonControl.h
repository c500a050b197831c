// "Button": push buttons (the default one drawn with an accent border),
// check boxes (two- and three-state), radio buttons and group boxes.
//
// A press of the left button captures the mouse; the release inside the
// button clicks it (BN_CLICKED to the parent), and the automatic kinds
// change their check first. Space does the same from the keyboard.
// BM_SETSTATE only changes the look and tells nobody.
//
// A button pushed and released at once (a program flashing it) keeps the
// pressed look on the screen for a short while, by a timer: its state is
// released at once, only the drawing lingers, and the next button pushed
// meanwhile ends the linger at once.
#pragma once

#include "controls/Control.h"

namespace platform {

class ControlDrawing;

class ButtonControl : public Control {
public:
    explicit ButtonControl(HWND window) : Control(window) {}

    // Control
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    AccessibleInfo describe() const override;

protected:
    // Control
    void paint(HDC hdc, const RECT& client) override;

private:
    enum class Kind { Push, DefaultPush, CheckBox, Radio, GroupBox, OwnerDraw };
    Kind kind() const;
    bool isAutomatic() const;
    DWORD typeBits() const { return style() & BS_TYPEMASK; }

    LRESULT dialogCode() const;
    void setPushed(bool pushed);
    void releaseLookNow();
    void setCheck(UINT check);
    LRESULT setStyle(WPARAM newStyle, bool redraw);
    // What a completed click does: the automatic kinds change their check,
    // then the parent hears BN_CLICKED.
    void click();
    void uncheckOtherRadiosOfGroup();
    bool containsPoint(LPARAM point) const;

    void onMouseDown();
    void onMouseMove(LPARAM point);
    void onMouseUp(LPARAM point);
    void onKeyDown(WPARAM key);
    void onKeyUp(WPARAM key);
    void onFocus(FocusChange change);

    void paintPush(const ControlDrawing& drawing, const RECT& client) const;
    void paintMark(const ControlDrawing& drawing, const RECT& client) const;
    void paintGroupBox(const ControlDrawing& drawing, const RECT& client) const;
    void paintOwnerDraw(HDC hdc, const RECT& client) const;
    // The check box square or the radio circle, drawn into box.
    void paintIndicator(const ControlDrawing& drawing, const RECT& box) const;

    UINT m_check = BST_UNCHECKED;
    bool m_pushed = false;
    bool m_pushedLook = false;  // drawn pressed; outlasts m_pushed briefly
    DWORD m_pushedAt = 0;
    bool m_tracking = false;   // the left mouse button went down on us
    bool m_spaceDown = false;
};

}  // namespace platform
