/*
 * Appends the open pop-ups after the children Qt's own class counts, so the indices Qt gives stay
 * as they are. Count, lookup and reverse lookup each build the pop-up list afresh from the
 * top-level windows. An index past Qt's children therefore holds only until a pop-up opens or
 * closes.
 */
#include "qt/QtAccessibleApplication.h"

#include <QGuiApplication>
#include <QWindow>

namespace qtbackend {

QList<QAccessibleInterface*> QtAccessibleApplication::openPopups()
{
    QList<QAccessibleInterface*> popups;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->type() != Qt::Popup || !window->isVisible())
            continue;
        if (QAccessibleInterface* popup = window->accessibleRoot())
            popups.append(popup);
    }
    return popups;
}

int QtAccessibleApplication::childCount() const
{
    return QAccessibleApplication::childCount() + static_cast<int>(openPopups().size());
}

QAccessibleInterface* QtAccessibleApplication::child(int index) const
{
    const int windows = QAccessibleApplication::childCount();
    if (index < windows)
        return QAccessibleApplication::child(index);
    const QList<QAccessibleInterface*> popups = openPopups();
    // With 3 windows and 1 pop-up, index 3 gives popups.at(0) and index 4 gives null.
    return index - windows < popups.size() ? popups.at(index - windows) : nullptr;
}

int QtAccessibleApplication::indexOfChild(const QAccessibleInterface* child) const
{
    const int found = QAccessibleApplication::indexOfChild(child);
    if (found >= 0)
        return found;
    const int popup = static_cast<int>(openPopups().indexOf(const_cast<QAccessibleInterface*>(child)));
    return popup >= 0 ? QAccessibleApplication::childCount() + popup : -1;
}

}  // namespace qtbackend
