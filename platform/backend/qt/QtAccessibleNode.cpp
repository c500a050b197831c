/*
 * Finds children by point or by pointer using only childCount() and child(); the pointer
 * comparison relies on the bridge giving the same interface for the same child each time.
 */
#include "qt/QtAccessibleNode.h"

namespace qtbackend {

QAccessibleInterface* QtAccessibleNode::childAt(int x, int y) const
{
    for (int index = 0; index < childCount(); ++index) {
        QAccessibleInterface* candidate = child(index);
        if (candidate && candidate->rect().contains(x, y))
            return candidate;
    }
    return nullptr;
}

int QtAccessibleNode::indexOfChild(const QAccessibleInterface* wanted) const
{
    for (int index = 0; index < childCount(); ++index)
        if (child(index) == wanted)
            return index;
    return -1;
}

}  // namespace qtbackend
