/*
 * Presents menus to Qt as a tree in which menus and items alternate: a menu's children are its
 * items, and an item's one possible child is the menu it opens. The bridge hands out each level
 * and is given the asking object as the parent of the next. Contents are read afresh from the menu
 * handle at each question, while a pop-up's name, its visibility and all rectangles are found by
 * asking the parent. Parents are kept as plain pointers, so a parent must stay alive as long as
 * what lies below it is asked.
 */
#include "qt/QtAccessibleMenu.h"

#include "accessibility/AccessibleActions.h"
#include "platform/Api.h"
#include "qt/QtAccessibleBridge.h"

namespace qtbackend {

namespace {

// One class serves both bars and pop-ups; what tells them apart is whether the top-level window
// has this very handle as its menu.
bool isMenuBar(HWND topLevel, HMENU menu) { return GetMenu(topLevel) == menu; }

}  // namespace

QtAccessibleMenu::QtAccessibleMenu(QtAccessibleBridge& bridge, HWND owner, HWND topLevel, HMENU menu,
                                   QAccessibleInterface* parent)
    : QtAccessibleNode(bridge), m_owner(owner), m_topLevel(topLevel), m_menu(menu), m_parent(parent)
{
}

// GetMenuItemCount gives -1 for a handle that is no menu, while an empty menu gives 0 and stays
// valid.
bool QtAccessibleMenu::isValid() const { return IsWindow(m_owner) && GetMenuItemCount(m_menu) >= 0; }

QWindow* QtAccessibleMenu::window() const { return bridge().surfaceOf(QtAccessibleBridge::topLevelOf(m_owner)); }

int QtAccessibleMenu::childCount() const { return static_cast<int>(platform::describeMenu(m_menu).size()); }

QAccessibleInterface* QtAccessibleMenu::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    // The item keeps this menu as its parent for later questions, and Qt's parent pointers are not
    // const, though child() is.
    return bridge().menuItem(m_owner, m_topLevel, m_menu, index, const_cast<QtAccessibleMenu*>(this));
}

QString QtAccessibleMenu::text(QAccessible::Text t) const
{
    // A pop-up is named by the item that opens it.
    if (t == QAccessible::Name && m_parent && m_parent->role() == QAccessible::MenuItem)
        return m_parent->text(QAccessible::Name);
    return {};
}

// Menus and items have no geometry of their own here: the question climbs from parent to parent
// until a window answers, so a whole menu tree shares that window's rectangle.
QRect QtAccessibleMenu::rect() const { return m_parent ? m_parent->rect() : QRect(); }

QAccessible::Role QtAccessibleMenu::role() const
{
    return isMenuBar(m_topLevel, m_menu) ? QAccessible::MenuBar : QAccessible::PopupMenu;
}

QAccessible::State QtAccessibleMenu::state() const
{
    QAccessible::State state;
    // A closed pop-up is there to be read, not seen; it shows while the
    // menu loop highlights the item that opens it.
    state.invisible = role() == QAccessible::PopupMenu && !(m_parent && m_parent->state().focused);
    return state;
}

QtAccessibleMenuItem::QtAccessibleMenuItem(QtAccessibleBridge& bridge, HWND owner, HWND topLevel, HMENU menu,
                                           int position, QAccessibleInterface* parent)
    : QtAccessibleNode(bridge), m_owner(owner), m_topLevel(topLevel), m_menu(menu), m_position(position), m_parent(parent)
{
}

// Reads the whole menu and picks out this position. A position past the end, as after items were
// removed, gives a default item instead of an access out of bounds.
platform::AccessibleMenuItem QtAccessibleMenuItem::describe() const
{
    const std::vector<platform::AccessibleMenuItem> items = platform::describeMenu(m_menu);
    if (m_position < 0 || m_position >= static_cast<int>(items.size()))
        return {};
    return items[static_cast<std::size_t>(m_position)];
}

bool QtAccessibleMenuItem::isValid() const
{
    // For a menu that is gone the count is -1, so no position from 0 up passes.
    return IsWindow(m_owner) && m_position < GetMenuItemCount(m_menu);
}

QWindow* QtAccessibleMenuItem::window() const { return bridge().surfaceOf(QtAccessibleBridge::topLevelOf(m_owner)); }

int QtAccessibleMenuItem::childCount() const { return describe().submenu ? 1 : 0; }

QAccessibleInterface* QtAccessibleMenuItem::child(int index) const
{
    const HMENU submenu = describe().submenu;
    if (index != 0 || !submenu)
        return nullptr;
    return bridge().menu(m_owner, m_topLevel, submenu, const_cast<QtAccessibleMenuItem*>(this));
}

QString QtAccessibleMenuItem::text(QAccessible::Text t) const
{
    const platform::AccessibleMenuItem item = describe();
    if (t == QAccessible::Name)
        return QString::fromStdString(item.name);
    if (t == QAccessible::Accelerator)
        return QString::fromStdString(item.shortcut);
    return {};
}

QRect QtAccessibleMenuItem::rect() const { return m_parent ? m_parent->rect() : QRect(); }

QAccessible::Role QtAccessibleMenuItem::role() const
{
    return describe().separator ? QAccessible::Separator : QAccessible::MenuItem;
}

QAccessible::State QtAccessibleMenuItem::state() const
{
    const platform::AccessibleMenuItem item = describe();
    QAccessible::State state;
    state.disabled = item.disabled;
    state.checked = item.checked;
    state.checkable = item.checked;
    state.focusable = !item.separator;
    // The pop-up below this item reads this mark too: QtAccessibleMenu::state() counts the pop-up
    // as visible only while it is set.
    state.focused = item.highlighted;
    state.hasPopup = item.submenu != 0;
    return state;
}

void* QtAccessibleMenuItem::interface_cast(QAccessible::InterfaceType type)
{
    // The cast to the base must come before the conversion to void*: the action interface is a
    // second base with its own address within the object, and Qt turns the pointer straight back
    // into that type.
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
}

QStringList QtAccessibleMenuItem::actionNames() const
{
    const platform::AccessibleMenuItem item = describe();
    // An empty list tells Qt that there is nothing to do here, so separators and disabled items
    // offer no action.
    if (item.separator || item.disabled)
        return {};
    return { item.submenu ? showMenuAction() : pressAction() };
}

void QtAccessibleMenuItem::doAction(const QString& actionName)
{
    // Both names end in the same call, since the item itself decides whether choosing it opens a
    // menu or runs a command. If the layer takes the choice, posted() ends the backend's wait so
    // that the loop gets to it.
    if (actionName == pressAction() || actionName == showMenuAction())
        bridge().posted(platform::chooseAccessibleMenuItem(m_topLevel, m_menu, m_position));
}

QStringList QtAccessibleMenuItem::keyBindingsForAction(const QString&) const
{
    const std::string shortcut = describe().shortcut;
    // Without this an item with no shortcut would report one binding with an empty name instead of
    // none.
    if (shortcut.empty())
        return {};
    return { QString::fromStdString(shortcut) };
}

}  // namespace qtbackend
