// The windows of this process: records by handle, the z-order of the
// top-level windows and the helpers that walk the tree.
#pragma once

#include "windows/WindowRecord.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace platform {

class WindowTable {
public:
    WindowRecord* find(HWND hwnd) const;
    WindowRecord& add(HWND hwnd);
    void remove(HWND hwnd);
    void clear();

    // Top-level windows, topmost first.
    const std::vector<HWND>& topLevels() const { return m_topLevels; }
    std::vector<HWND>& siblingsOf(const WindowRecord& w);

    // Places a window among its siblings. Topmost top-level windows stay above the others.
    enum class Place { Top, Bottom };
    void insert(WindowRecord& w, Place place);
    void unlink(WindowRecord& w);
    void placeAfter(WindowRecord& w, HWND after);

    WindowRecord* topLevelOf(HWND hwnd) const;
    // True when the window and all its ancestors are visible.
    bool isShown(const WindowRecord& w) const;
    // True when the window is hwnd or lies below it.
    bool isWithin(HWND hwnd, HWND ancestor) const;
    // Calls visit for the window and its descendants, parents first.
    void forEachInTree(HWND hwnd, const std::function<void(WindowRecord&)>& visit) const;

private:
    std::map<HWND, std::unique_ptr<WindowRecord>> m_windows;
    std::vector<HWND> m_topLevels;
};

WindowRecord* findWindow(HWND hwnd);

}  // namespace platform
