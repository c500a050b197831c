/*
 * Stores and finds the program's resources in one table per kind. Adding and finding both pass the
 * name through resourceKey, so a string and an integer name reach the same entry in the same way.
 * The Find functions return null for a null or unknown name.
 */
#include "resources/ResourceRegistry.h"

#include "layer/LayerState.h"
#include "resources/ResourceState.h"

#include <cctype>
#include <cstdio>
#include <map>

namespace platform {
namespace {

RegisteredResources& resources() { return layer().resources->registered; }

template <typename T>
const T* find(const ResourceTable<T>& table, LPCSTR name)
{
    if (!name)
        return nullptr;
    auto it = table.find(resourceKey(name));
    return it == table.end() ? nullptr : &it->second;
}

}  // namespace

std::string resourceKey(LPCSTR name)
{
    if (!name)
        return {};
    // An integer resource is a small number in place of a pointer and must not be read as text.
    // 101 becomes "#101", and the largest, "#65535", fits the buffer easily.
    if (IS_INTRESOURCE(name)) {
        char number[16];
        std::snprintf(number, sizeof number, "#%u", static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(name)));
        return number;
    }
    std::string key = name;
    // The cast matters because toupper is undefined for negative char values.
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
    resources().menus[resourceKey(name)] = std::move(menu);
}

void AddAcceleratorResource(const char* name, std::vector<AcceleratorEntry> table)
{
    resources().accelerators[resourceKey(name)] = std::move(table);
}

void AddIconResource(const char* name, std::vector<IconImage> sizes)
{
    // Replacing an entry keeps the address of the vector but not its elements, so pointers to
    // single images end here.
    resources().icons[resourceKey(name)] = std::move(sizes);
}

const DialogTemplate* FindDialogResource(const char* name) { return platform::find(resources().dialogs, name); }

const std::vector<MenuTemplateItem>* FindMenuResource(const char* name)
{
    return platform::find(resources().menus, name);
}

const std::vector<IconImage>* FindIconResource(const char* name) { return platform::find(resources().icons, name); }
