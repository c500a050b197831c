// Everything the window manager knows about one window.
#pragma once

#include "windows/ClassRegistry.h"
#include "platform/Window.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

struct WindowRecord {
    HWND handle = 0;
    std::shared_ptr<const WindowClass> windowClass;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    std::string title;
    HINSTANCE instance = 0;
    WORD id = 0;            // a child's control id
    LRESULT userData = 0;
    std::vector<BYTE> extraBytes;

    // The tree. A child's rectangle is in its parent's client coordinates,
    // a top-level window's in screen coordinates (menu bar and client).
    HWND parent = 0;        // 0 for a top-level window
    HWND owner = 0;         // top-level windows only
    std::vector<HWND> children;  // z-order, topmost first
    RECT rect;

    bool iconic = false;
    // Hidden because its owner was minimised; shown again with the owner.
    bool hiddenWithOwner = false;
    bool topmost = false;
    bool redrawEnabled = true;
    bool created = false;   // WM_CREATE has been answered
    bool destroying = false;
    bool hasSurface = false;
    // Heights a user's resize may give the window: heightBase + n * heightStep.
    int heightStep = 0;
    int heightBase = 0;

    // Painting: a bounding rectangle of the invalid part of the client area.
    bool invalid = false;
    RECT invalidRect;
    bool eraseNeeded = false;
    bool menuBarInvalid = false;
    unsigned beginPaintCount = 0;

    bool isTopLevel() const { return parent == 0; }
    bool isVisibleFlag() const { return (style & WS_VISIBLE) != 0; }
    bool isEnabledFlag() const { return (style & WS_DISABLED) == 0; }
    int width() const { return rect.right - rect.left; }
    int height() const { return rect.bottom - rect.top; }
};

}  // namespace platform
