// The accessibility tree as tests read it: the layer's own description of
// each window, put into plain words, as the Qt bridge hands it to the
// desktop's accessibility service.
#include "accessibility/AccessibleTree.h"
#include "platform/Headless.h"

#include <utility>

namespace headless {

namespace {

using platform::AccessibleInfo;
using platform::AccessibleRole;

// Each role is listed and there is no default label, so a compiler that warns about unhandled
// enumerators can point to a role added later. Unknown, and a value outside the enum, fall out of
// the switch to "unknown".
std::string roleName(AccessibleRole role)
{
    switch (role) {
    case AccessibleRole::Label: return "label";
    case AccessibleRole::Decoration: return "decoration";
    case AccessibleRole::Icon: return "icon";
    case AccessibleRole::PushButton: return "push button";
    case AccessibleRole::CheckBox: return "check box";
    case AccessibleRole::RadioButton: return "radio button";
    case AccessibleRole::GroupBox: return "group box";
    case AccessibleRole::TextField: return "text field";
    case AccessibleRole::List: return "list";
    case AccessibleRole::Window: return "window";
    case AccessibleRole::Dialog: return "dialog";
    case AccessibleRole::Alert: return "alert";
    case AccessibleRole::Pane: return "pane";
    case AccessibleRole::PopupMenu: return "popup menu";
    case AccessibleRole::Unknown: break;
    }
    return "unknown";
}

// Tests each bit of the mask on its own, so one window can have several names; a bit missing from
// the table is dropped. The set sorts the names, so the table's order does not show: focused plus
// default gives { "default", "focused" }.
std::set<std::string> stateNames(unsigned states)
{
    static const std::pair<unsigned, const char*> names[] = {
        { platform::AccessibleFocused, "focused" },
        { platform::AccessibleDisabled, "disabled" },
        { platform::AccessibleChecked, "checked" },
        { platform::AccessibleMixed, "mixed" },
        { platform::AccessiblePressed, "pressed" },
        { platform::AccessibleDefault, "default" },
        { platform::AccessibleReadOnly, "read only" },
        { platform::AccessibleMultiSelectable, "multiselectable" },
        { platform::AccessibleInvisible, "invisible" },
        { platform::AccessibleActive, "active" },
        { platform::AccessiblePassword, "password" },
    };
    std::set<std::string> named;
    for (const auto& [bit, name] : names)
        if (states & bit)
            named.insert(name);
    return named;
}

// A pop-up item holds its menu as its one child, as the bridge shows it.
AccessibleNode menuNode(const char* role, HMENU menu, int depth = 0)
{
    AccessibleNode node;
    node.role = role;
    for (const platform::AccessibleMenuItem& item : platform::describeMenu(menu)) {
        AccessibleNode child;
        child.role = item.separator ? "separator" : "menu item";
        child.name = item.name;
        if (item.checked)
            child.states.insert("checked");
        if (item.disabled)
            child.states.insert("disabled");
        if (item.highlighted)
            child.states.insert("focused");
        // The depth limit ends the recursion even for a menu that contains itself. The outermost
        // menu has depth 0, so menus down to depth 8 are built; an item at depth 8 is still
        // listed, but without its submenu.
        if (item.submenu && depth < 8)
            child.children.push_back(menuNode("popup menu", item.submenu, depth + 1));
        node.children.push_back(std::move(child));
    }
    return node;
}

AccessibleNode listItemNode(const platform::AccessibleItem& item)
{
    AccessibleNode node;
    node.role = "list item";
    node.name = item.text;
    if (item.selected)
        node.states.insert("selected");
    if (item.focused)
        node.states.insert("focused");
    return node;
}

}  // namespace

// Describes one window and then calls itself for each accessible child. Children come in a fixed
// order that tests may index by: the menu bar, the list items, then the child windows.
AccessibleNode accessibleTree(HWND hwnd)
{
    const AccessibleInfo info = platform::describeWindow(hwnd);
    AccessibleNode node;
    node.role = roleName(info.role);
    node.name = platform::accessibleName(hwnd, info);
    // Only labels and text fields carry their text as a value; for other roles the value stays as
    // the node was made.
    if (info.role == AccessibleRole::Label || info.role == AccessibleRole::TextField)
        node.value = info.text;
    node.description = info.description;
    node.states = stateNames(info.states);
    // A pop-up menu's window is itself the menu node, so the items are taken from a throwaway node
    // with an empty role. Without the early return, the menu would appear a second time below it
    // as a menu bar.
    if (info.role == AccessibleRole::PopupMenu) {
        node.children = menuNode("", info.menu).children;
        return node;
    }
    if (info.menu)
        node.children.push_back(menuNode("menu bar", info.menu));
    for (const platform::AccessibleItem& item : info.items)
        node.children.push_back(listItemNode(item));
    for (HWND child : platform::accessibleChildren(hwnd))
        node.children.push_back(accessibleTree(child));
    return node;
}

}  // namespace headless
