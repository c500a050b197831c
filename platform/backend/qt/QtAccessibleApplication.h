// The program as Qt's accessibility sees it: Qt's own application
// interface, whose children are the top-level windows, with the open menu
// pop-ups added. Qt leaves windows of type Qt::Popup out of the
// application's children, and every pop-up of the layer is one, so without
// this a screen reader walking the tree from the program would never find
// an open menu.
#pragma once

#include <QAccessibleApplication>
#include <QList>

namespace qtbackend {

class QtAccessibleApplication final : public QAccessibleApplication {
public:
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

private:
    // The interfaces of the pop-ups on the screen now, oldest first.
    static QList<QAccessibleInterface*> openPopups();
};

}  // namespace qtbackend
