// The live device contexts behind their 16-bit handles.
#pragma once

#include "gdi/DeviceContext.h"

#include <map>
#include <memory>

namespace platform {

class DcTable {
public:
    // The running layer's, from its LayerState.
    static DcTable& current();

    // 0 when every handle is in use.
    HDC add(std::unique_ptr<DeviceContext> context);
    bool remove(HDC hdc);
    DeviceContext* find(HDC hdc);

private:
    std::map<HDC, std::unique_ptr<DeviceContext>> m_contexts;
    unsigned m_next { 1 };
};

}  // namespace platform
