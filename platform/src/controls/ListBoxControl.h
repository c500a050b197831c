// "ListBox": a list of items with strings or, owner-drawn, of item data the
// parent draws (WM_MEASUREITEM once at creation, WM_DRAWITEM for every
// item shown, ODA_SELECT when a selection changes, ODA_FOCUS for the caret).
// Single, multiple (LBS_MULTIPLESEL) and extended (LBS_EXTENDEDSEL, which
// wins when both are set) selection by mouse and keyboard, the LB_*
// messages, a scroll bar of its own inside its area, and WM_SETREDRAW.
//
// Typed characters go to the parent as WM_CHARTOITEM when the list wants
// keyboard input or is owner-drawn without strings: wParam the character,
// lParam the list in the low word and the caret index in the high word.
// The answer -2 means handled, -1 asks for the default handling, and an
// index moves the caret there. Notifications (LBS_NOTIFY) are WM_COMMAND
// with the code in the high word of lParam.
#pragma once

#include "controls/Control.h"
#include "controls/ListBoxInput.h"
#include "controls/ListBoxModel.h"
#include "controls/ListBoxView.h"

#include <functional>

namespace platform {

class ListBoxControl : public Control {
public:
    explicit ListBoxControl(HWND window) : Control(window), m_view(window, m_model) {}

    // Control
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    AccessibleInfo describe() const override;

protected:
    // Control
    void paint(HDC hdc, const RECT& client) override;

private:
    // Input acts on the items, the view and the selection as the messages do.
    friend class ListBoxInput;

    enum class Origin { Program, User };

    bool isOwnerDrawn() const { return (style() & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0; }
    bool hasStrings() const { return !isOwnerDrawn() || (style() & LBS_HASSTRINGS); }
    bool notifies() const { return (style() & LBS_NOTIFY) != 0; }
    bool sendsCharacters() const;
    // An owner-drawn item without a string as its parent reads it out.
    std::string accessibleTextFromParent(int index) const;
    SelectionMode modeFromStyle() const;

    LRESULT handleListMessage(UINT message, WPARAM wParam, LPARAM lParam, bool* handled);
    LRESULT handleSelectionMessage(UINT message, WPARAM wParam, LPARAM lParam, bool* handled);

    void onCreate();
    void measureItems();
    // Sorted: in the order of the texts (LBS_SORT); the index is then ignored.
    enum class Placement { AtIndex, Sorted };
    LRESULT addItem(int index, LPARAM value, Placement placement);
    LRESULT deleteItem(int index);
    LRESULT resetContent();
    void sendDeleteItem(int index);
    LRESULT getText(int index, LPARAM buffer) const;
    LRESULT getItemRect(int index, LPARAM rect) const;
    LRESULT getSelectedItems(WPARAM room, LPARAM buffer) const;
    LRESULT setSelection(bool select, int index);
    LRESULT selectRange(bool select, LPARAM range);
    LRESULT setCurrentSelection(int index);
    // The items changed: lay out again, keep the top index valid, repaint.
    void itemsChanged();

    // Scrolling.
    void scrollTo(int top);
    void scrollBy(int lines) { scrollTo(m_model.top() + lines); }
    void ensureVisible(int index);
    void onVerticalScroll(WPARAM code, int position);

    // Selection changes repaint just the items they touch (ODA_SELECT) and
    // tell the parent when the user made them.
    void changeSelection(Origin origin, const std::function<void()>& change);
    void redrawItems(const std::vector<int>& indices, UINT action);
    void caretChanged(int previous);
    void moveCaret(int index);
    // The keyboard (or the parent's answer to a key) moves to an item.
    void keyboardGoTo(int index, SelectionKeys keys);

    void onFocus(FocusChange change);

    ListBoxModel m_model;
    ListBoxView m_view;
    ListBoxInput m_input { *this };
    bool m_focused = false;
};

}  // namespace platform
