// Menus as Qt's accessibility sees them: a window's menu bar (or a closed
// pop-up below a bar item) with its items, and each item with its name,
// shortcut, checked and disabled states. A pop-up item of the bar has its
// menu as its one child, so a screen reader can read a menu before it
// opens; choosing an item goes through the layer's queue.
#pragma once

#include "accessibility/AccessibleTree.h"
#include "qt/QtAccessibleNode.h"

#include <QAccessibleActionInterface>

namespace qtbackend {

class QtAccessibleMenu final : public QtAccessibleNode {
public:
    // owner: the window whose tree holds the menu; topLevel: the window
    // whose menu bar it belongs to; parent: the interface above it.
    QtAccessibleMenu(QtAccessibleBridge& bridge, HWND owner, HWND topLevel, HMENU menu, QAccessibleInterface* parent);

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override { return m_parent; }
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

private:
    HWND m_owner;
    HWND m_topLevel;
    HMENU m_menu;
    QAccessibleInterface* m_parent;
};

class QtAccessibleMenuItem final : public QtAccessibleNode, public QAccessibleActionInterface {
public:
    QtAccessibleMenuItem(QtAccessibleBridge& bridge, HWND owner, HWND topLevel, HMENU menu, int position,
                         QAccessibleInterface* parent);

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override { return m_parent; }
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleActionInterface
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    platform::AccessibleMenuItem describe() const;

    HWND m_owner;
    HWND m_topLevel;
    HMENU m_menu;
    int m_position;
    QAccessibleInterface* m_parent;
};

}  // namespace qtbackend
