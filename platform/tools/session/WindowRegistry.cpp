/*
 * Keeps the windows in two maps that must change together: one from handle to entry, one from
 * order number to handle. Publishing and removing update both, and the top-level walk follows the
 * second while looking up each handle in the first.
 */
#include "WindowRegistry.h"

#include <algorithm>

namespace session {
namespace {

bool sameIgnoringCase(const std::string& a, const std::string& b)
{
    // Folds only A to Z, so 'A' (65) becomes 97; other bytes must match exactly.
    auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

}

void WindowRegistry::publish(uint16_t window, RegisteredWindow entry)
{
    auto existing = m_windows.find(window);
    if (existing != m_windows.end()) {
        // The old number replaces whatever the caller passed, so the m_byOrder entry still fits.
        entry.order = existing->second.order;
        existing->second = std::move(entry);
        return;
    }
    entry.order = m_nextOrder++;
    m_byOrder[entry.order] = window;
    m_windows.emplace(window, std::move(entry));
}

bool WindowRegistry::unpublish(uint16_t window, ConnectionId owner)
{
    auto it = m_windows.find(window);
    if (it == m_windows.end() || it->second.owner != owner)
        return false;
    m_byOrder.erase(it->second.order);
    m_windows.erase(it);
    return true;
}

std::vector<uint16_t> WindowRegistry::removeAll(ConnectionId owner)
{
    std::vector<uint16_t> removed;
    for (auto it = m_windows.begin(); it != m_windows.end();) {
        if (it->second.owner == owner) {
            removed.push_back(it->first);
            // The order number must be read before the entry holding it is erased.
            m_byOrder.erase(it->second.order);
            it = m_windows.erase(it);
        } else {
            ++it;
        }
    }
    return removed;
}

const RegisteredWindow* WindowRegistry::find(uint16_t window) const
{
    auto it = m_windows.find(window);
    return it == m_windows.end() ? nullptr : &it->second;
}

std::vector<uint16_t> WindowRegistry::topLevel() const
{
    std::vector<uint16_t> windows;
    for (const auto& [order, window] : m_byOrder) {
        // Child windows have order numbers too and are left out here. A window republished with
        // parent 0 appears at the place of its first publishing.
        if (m_windows.at(window).parent == 0)
            windows.push_back(window);
    }
    return windows;
}

std::optional<uint16_t> WindowRegistry::findTopLevel(const std::optional<std::string>& className,
    const std::optional<std::string>& title) const
{
    for (uint16_t window : topLevel()) {
        const RegisteredWindow& entry = m_windows.at(window);
        // A criterion that is not given matches every window; with neither given, the earliest
        // published top-level window is returned.
        if (className && !sameIgnoringCase(*className, entry.className))
            continue;
        if (title && !sameIgnoringCase(*title, entry.title))
            continue;
        return window;
    }
    return std::nullopt;
}

}
