// The program's registered resources, the handles LoadIcon gave out and the
// layer's own icons once drawn.
//
// Pointers handed out by the Find functions stay valid while the layer
// runs, because a registration under an existing name replaces the value
// in place.
#pragma once

#include "platform/Resources.h"

#include <cctype>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace platform {

struct CaseInsensitiveLess {
    bool operator()(const std::string& a, const std::string& b) const
    {
        size_t n = std::min(a.size(), b.size());
        for (size_t i = 0; i < n; ++i) {
            int ca = std::toupper(static_cast<unsigned char>(a[i]));
            int cb = std::toupper(static_cast<unsigned char>(b[i]));
            if (ca != cb)
                return ca < cb;
        }
        return a.size() < b.size();
    }
};

template <typename T>
using ResourceTable = std::map<std::string, T, CaseInsensitiveLess>;

struct RegisteredResources {
    ResourceTable<DialogTemplate> dialogs;
    ResourceTable<std::vector<MenuTemplateItem>> menus;
    ResourceTable<std::vector<AcceleratorEntry>> accelerators;
    ResourceTable<std::vector<IconImage>> icons;
};

struct IconHandleTable {
    std::map<std::string, HICON> byName;
    std::map<HICON, const std::vector<IconImage>*> images;
    HICON next = 0xE000;
};

struct SystemIcon {
    std::vector<std::uint32_t> pixels;
    std::vector<IconImage> images;
};

struct ResourceState {
    RegisteredResources registered;
    IconHandleTable iconHandles;
    std::map<WORD, SystemIcon> systemIcons;   // drawn on first use
};

}  // namespace platform
