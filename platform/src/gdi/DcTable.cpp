#include "gdi/DcTable.h"

#include "layer/LayerState.h"

namespace platform {

DcTable& DcTable::current() { return *layer().deviceContexts; }

HDC DcTable::add(std::unique_ptr<DeviceContext> context)
{
    // Handles go round the space so that a stale handle does not name a new context soon.
    for (unsigned tries = 0; tries < 0xFFFF; ++tries) {
        if (m_next > 0xFFFF)
            m_next = 1;
        const auto hdc = static_cast<HDC>(m_next++);
        if (m_contexts.count(hdc) == 0) {
            m_contexts[hdc] = std::move(context);
            return hdc;
        }
    }
    return 0;
}

bool DcTable::remove(HDC hdc)
{
    return m_contexts.erase(hdc) > 0;
}

DeviceContext* DcTable::find(HDC hdc)
{
    auto it = m_contexts.find(hdc);
    return it == m_contexts.end() ? nullptr : it->second.get();
}

}  // namespace platform
