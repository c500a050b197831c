// What every interface the bridge makes shares: children found by asking
// child(), the child at a point found by the children's rectangles.
#pragma once

#include "platform/Types.h"

#include <QAccessibleInterface>

namespace qtbackend {

class QtAccessibleBridge;

class QtAccessibleNode : public QAccessibleInterface {
public:
    explicit QtAccessibleNode(QtAccessibleBridge& bridge) : m_bridge(bridge) {}

    QAccessibleInterface* childAt(int x, int y) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    void setText(QAccessible::Text, const QString&) override {}

protected:
    QtAccessibleBridge& bridge() const { return m_bridge; }

private:
    QtAccessibleBridge& m_bridge;
};

}  // namespace qtbackend
