// One item of a list box: a cell of the list's one-column table, named by
// its text (an owner-drawn list's owner gives it), selectable, selected
// and focused as the list shows it.
#pragma once

#include "qt/QtAccessibleNode.h"

#include <QAccessibleTableCellInterface>

namespace qtbackend {

class QtAccessibleListItem final : public QtAccessibleNode, public QAccessibleTableCellInterface {
public:
    QtAccessibleListItem(QtAccessibleBridge& bridge, HWND list, int index);

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTableCellInterface
    bool isSelected() const override;
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return 0; }
    int rowIndex() const override { return m_index; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    HWND m_list;
    int m_index;
};

}  // namespace qtbackend
