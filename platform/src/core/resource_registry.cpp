/*
 * Keeps dialog, menu, accelerator and icon templates in process-wide tables, one for each kind.
 * Both registration and lookup turn the name into a key through resourceKey, so a resource can be
 * named by text in any case or by a number packed into the pointer. Lookups return pointers into
 * the tables, or null when nothing is registered.
 */
#include "core/resource_registry.h"

#include <cctype>
#include <cstdio>
#include <map>

namespace platform {
namespace {

struct CaseInsensitiveLess {
    bool operator()(const std::string& a, const std::string& b) const
    {
        // The shorter name sorts first when it is a prefix of the other: "FILE" comes before
        // "FILEOPEN".
        size_t n = std::min(a.size(), b.size());
        for (size_t i = 0; i < n; ++i) {
            // toupper is undefined for negative values, hence the cast to unsigned char.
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

// Resources live for the whole process: they are registered once at start,
// and pointers handed out by the Find functions stay valid because a
// registration under an existing name replaces the value in place.
struct Resources {
    ResourceTable<DialogTemplate> dialogs;
    ResourceTable<std::vector<MenuTemplateItem>> menus;
    ResourceTable<std::vector<AcceleratorEntry>> accelerators;
    ResourceTable<std::vector<IconImage>> icons;
};

Resources& resources()
{
    // Built on first use, so a registration made from another file's static initialiser already
    // finds the tables.
    static Resources instance;
    return instance;
}

template <typename T>
const T* find(const ResourceTable<T>& table, LPCSTR name)
{
    if (!name)
        return nullptr;
    // find, not operator[], so a failed lookup adds no empty entry.
    auto it = table.find(resourceKey(name));
    return it == table.end() ? nullptr : &it->second;
}

}  // namespace

std::string resourceKey(LPCSTR name)
{
    if (!name)
        return {};
    // Such a pointer holds a number, not an address, and must not be read as text. 101 becomes
    // "#101", the same key as the string "#101".
    if (IS_INTRESOURCE(name)) {
        char number[16];
        std::snprintf(number, sizeof number, "#%u", static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(name)));
        return number;
    }
    std::string key = name;
    for (char& c : key)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return key;
}

const std::vector<AcceleratorEntry>* findAcceleratorResource(LPCSTR name)
{
    return find(resources().accelerators, name);
}

}  // namespace platform

using platform::resourceKey;
using platform::resources;

void AddDialogResource(const char* name, DialogTemplate dialog)
{
    resources().dialogs[resourceKey(name)] = std::move(dialog);
}

void AddMenuResource(const char* name, std::vector<MenuTemplateItem> menu)
{
    // Registering a name again keeps the vector's address but replaces its items, so pointers to
    // single items do not survive it.
    resources().menus[resourceKey(name)] = std::move(menu);
}

void AddAcceleratorResource(const char* name, std::vector<AcceleratorEntry> table)
{
    resources().accelerators[resourceKey(name)] = std::move(table);
}

void AddIconResource(const char* name, std::vector<IconImage> sizes)
{
    resources().icons[resourceKey(name)] = std::move(sizes);
}

const DialogTemplate* FindDialogResource(const char* name) { return platform::find(resources().dialogs, name); }

const std::vector<MenuTemplateItem>* FindMenuResource(const char* name)
{
    return platform::find(resources().menus, name);
}

const std::vector<IconImage>* FindIconResource(const char* name) { return platform::find(resources().icons, name); }
