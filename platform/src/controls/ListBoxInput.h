// What the mouse and the keyboard do to a list box: clicks, double-clicks
// and drags on the items, presses and drags on the scroll bar, the wheel,
// the navigation keys and typed characters (offered to the parent first).
#pragma once

#include "controls/ListBoxModel.h"
#include "controls/ScrollBarPart.h"
#include "platform/Api.h"

namespace platform {

class ListBoxControl;
class ListBoxView;

class ListBoxInput {
public:
    explicit ListBoxInput(ListBoxControl& list);

    void onMouseDown(LPARAM point, WPARAM keys, bool doubleClick);
    void onMouseMove(LPARAM point);
    void onMouseUp();
    void onTimer(WPARAM id);
    void onWheel(int delta);
    void onKeyDown(WPARAM key);
    void onChar(WPARAM character);
    // Ends a drag or a press on the scroll bar (the focus went elsewhere).
    void endDrag();
    ScrollBarPart::Zone pressedZone() const { return m_pressedZone; }

private:
    // Extends a drag-selection to the item under the pointer.
    void dragSelect();
    void onScrollBarDown(POINT point);
    void repeatScrollBarAction();
    // WM_CHARTOITEM or WM_VKEYTOITEM; true when the parent's answer settled the key.
    bool askParentAboutKey(UINT message, WPARAM key);
    void defaultCharacter(WPARAM character);

    ListBoxControl& m_list;
    ListBoxModel& m_model;
    ListBoxView& m_view;
    bool m_selectingByDrag = false;
    SelectionKeys m_dragKeys;
    POINT m_pointer;
    ScrollBarPart::Zone m_pressedZone = ScrollBarPart::Zone::None;
    int m_thumbGrab = 0;
    int m_wheelRest = 0;
};

}  // namespace platform
