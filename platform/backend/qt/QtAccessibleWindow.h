// A window of the layer as Qt's accessibility sees it: its role, name and
// state from the layer's description, its children (a top-level window's
// menu bar first, then its child windows; a list's items; an open pop-up's
// menu items), and what the role offers besides: pressing buttons, the
// text of labels and edit fields, editing a field's text, a list's rows
// and their selection.
// Every request to act is posted to the program's queue by the layer.
#pragma once

#include "controls/Accessibility.h"
#include "qt/QtAccessibleNode.h"

#include <QAccessibleActionInterface>
#include <QAccessibleEditableTextInterface>
#include <QAccessibleTableInterface>
#include <QAccessibleTextInterface>

class QWindow;

namespace qtbackend {

class QtAccessibleWindow final : public QtAccessibleNode,
                                 public QAccessibleActionInterface,
                                 public QAccessibleTextInterface,
                                 public QAccessibleEditableTextInterface,
                                 public QAccessibleTableInterface {
public:
    // surface: the QWindow of a top-level window, null for a child window.
    QtAccessibleWindow(QtAccessibleBridge& bridge, HWND hwnd, QWindow* surface);

    HWND hwnd() const { return m_hwnd; }

    // QAccessibleInterface
    bool isValid() const override;
    QObject* object() const override;
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    QAccessibleInterface* focusChild() const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleActionInterface
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    // QAccessibleTextInterface: positions count characters.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override;

    // QAccessibleEditableTextInterface: an edit field's text changed as
    // typing would change it, through the program's queue.
    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, QString()); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override;

    // QAccessibleTableInterface: a list is a table of one column.
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override { return selectedRowCount(); }
    QList<QAccessibleInterface*> selectedCells() const override;
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return static_cast<int>(selectedRows().size()); }
    int columnCount() const override { return 1; }
    int rowCount() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override;
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override;
    bool selectRow(int row) override;
    bool selectColumn(int) override { return false; }
    bool unselectRow(int row) override;
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    platform::AccessibleInfo describe() const;
    bool hasMenuBar(const platform::AccessibleInfo& info) const;
    bool isPressable() const;
    bool hasText() const;
    QString plainText() const;
    // Character positions to and from the byte offsets the layer keeps.
    int characterOffset(std::size_t byteOffset) const;
    std::size_t byteOffset(int characterOffset) const;
    void postSelection(int start, int end);

    HWND m_hwnd;
    QWindow* m_surface;
};

}  // namespace qtbackend
