/*
 * Answers Qt's questions about one list box item from a list handle and an index alone. The item's
 * text and marks are not stored: each question describes the list again or sends it a list box
 * message, so the answer follows the list as it is at that moment. Since the position is the
 * item's whole identity, an insertion above it makes the same object speak for another text.
 */
#include "qt/QtAccessibleListItem.h"

#include "accessibility/AccessibleTree.h"
#include "platform/Api.h"
#include "qt/QtAccessibleBridge.h"

namespace qtbackend {

namespace {

// An index outside the list, as after a removal, gives a default item, so the callers need no
// check of their own.
platform::AccessibleItem itemOf(HWND list, int index)
{
    const platform::AccessibleInfo info = platform::describeWindow(list);
    if (index < 0 || index >= static_cast<int>(info.items.size()))
        return {};
    return info.items[static_cast<std::size_t>(index)];
}

}  // namespace

QtAccessibleListItem::QtAccessibleListItem(QtAccessibleBridge& bridge, HWND list, int index)
    : QtAccessibleNode(bridge), m_list(list), m_index(index)
{
}

bool QtAccessibleListItem::isValid() const
{
    // With three items, indexes 0 to 2 pass and 3 fails; a window that is gone fails before any
    // message is sent.
    return IsWindow(m_list) && m_index < SendMessage(m_list, LB_GETCOUNT, 0, 0);
}

QWindow* QtAccessibleListItem::window() const { return bridge().surfaceOf(QtAccessibleBridge::topLevelOf(m_list)); }

QAccessibleInterface* QtAccessibleListItem::parent() const { return bridge().window(m_list); }

QString QtAccessibleListItem::text(QAccessible::Text t) const
{
    if (t != QAccessible::Name)
        return {};
    return QString::fromStdString(itemOf(m_list, m_index).text);
}

QRect QtAccessibleListItem::rect() const
{
    RECT item {};
    if (SendMessage(m_list, LB_GETITEMRECT, static_cast<WPARAM>(m_index), reinterpret_cast<LPARAM>(&item)) == LB_ERR)
        return {};
    const QRect list = bridge().screenRect(m_list);
    // The item's edges are offsets within the list, so the list's screen position shifts them: top
    // 32 and bottom 48 in a list at y 200 give y 232 and height 16.
    return QRect(list.x() + item.left, list.y() + item.top, item.right - item.left, item.bottom - item.top);
}

QAccessible::State QtAccessibleListItem::state() const
{
    const platform::AccessibleItem item = itemOf(m_list, m_index);
    QAccessible::State state;
    state.selectable = true;
    state.selected = item.selected;
    state.focusable = true;
    // Both must hold, or an item marked in a list without the keyboard would be reported as
    // focused too.
    state.focused = item.focused && GetFocus() == m_list;
    return state;
}

void* QtAccessibleListItem::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableCellInterface)
        return static_cast<QAccessibleTableCellInterface*>(this);
    return nullptr;
}

bool QtAccessibleListItem::isSelected() const { return itemOf(m_list, m_index).selected; }

}  // namespace qtbackend
