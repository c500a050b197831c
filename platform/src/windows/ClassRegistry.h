// The window classes registered in this process. Every process registers
// its own classes (each is its own first instance), so the registry is local.
#pragma once

#include "platform/Window.h"

#include <map>
#include <memory>
#include <string>

namespace platform {

struct WindowClass {
    std::string name;
    ATOM atom = 0;
    UINT style = 0;
    WNDPROC proc = nullptr;
    int classExtraBytes = 0;
    int windowExtraBytes = 0;
    HINSTANCE instance = 0;
    HICON icon = 0;
    HCURSOR cursor = 0;
    HBRUSH background = 0;
    std::string menuName;      // empty: none
    WORD menuId = 0;           // a menu named by number instead
};

class ClassRegistry {
public:
    // 0 when the name is taken or the description is incomplete.
    ATOM add(const WNDCLASS& wc);
    bool remove(const std::string& name);
    // Class names compare without regard to case, as the old system did.
    std::shared_ptr<const WindowClass> find(const std::string& name) const;
    void clear();

private:
    static std::string key(const std::string& name);

    // Shared so that a window keeps its class even after UnregisterClass.
    std::map<std::string, std::shared_ptr<WindowClass>> m_classes;
    ATOM m_nextAtom { 0xC000 };
};

}  // namespace platform
