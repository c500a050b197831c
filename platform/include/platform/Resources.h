// A program's resources: dialog templates, menus, accelerator tables and
// icons, held as data and registered by name when the program starts
// (before any window is created). LoadMenu, CreateDialog, DialogBox,
// LoadAccelerators and LoadIcon find them here.
#pragma once

#include "platform/Types.h"

#include <vector>

struct DialogItemTemplate {
    const char* className = nullptr;  // "Static", "Button", "Edit", "ListBox" or a registered class
    const char* text = "";
    int id = -1;
    DWORD style = 0;
    int x = 0;  // dialog units
    int y = 0;
    int cx = 0;
    int cy = 0;
};

struct DialogTemplate {
    DWORD style = 0;
    int x = 0;  // dialog units
    int y = 0;
    int cx = 0;
    int cy = 0;
    const char* caption = "";
    std::vector<DialogItemTemplate> items;
};

struct MenuTemplateItem {
    const char* text = "";  // a tab separates the shown shortcut
    UINT id = 0;
    UINT flags = 0;         // MF_GRAYED, MF_CHECKED, MF_SEPARATOR, MF_HELP, MF_POPUP
    std::vector<MenuTemplateItem> popup;  // items of a pop-up (flags has MF_POPUP)
};

struct AcceleratorEntry {
    BYTE flags = 0;  // FVIRTKEY, FSHIFT, FCONTROL, FALT, FNOINVERT
    WORD key = 0;    // a virtual key with FVIRTKEY, otherwise a character code
    WORD command = 0;
};

// An icon in straight (not premultiplied) 0xAARRGGBB pixels, row by row.
// Several sizes of the same icon may be registered; drawing picks the
// closest one.
struct IconImage {
    int width = 0;
    int height = 0;
    const std::uint32_t* pixels = nullptr;
};

void AddDialogResource(const char* name, DialogTemplate dialog);
void AddMenuResource(const char* name, std::vector<MenuTemplateItem> menu);
void AddAcceleratorResource(const char* name, std::vector<AcceleratorEntry> table);
void AddIconResource(const char* name, std::vector<IconImage> sizes);

const DialogTemplate* FindDialogResource(const char* name);
const std::vector<MenuTemplateItem>* FindMenuResource(const char* name);
const std::vector<IconImage>* FindIconResource(const char* name);
