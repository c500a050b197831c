// Placeholders for the functions of platform/resources.h not yet implemented.
// Move each one out of this file as it gets its real implementation.
#include "platform/api.h"

void AddDialogResource(const char* name, DialogTemplate dialog) {}
void AddMenuResource(const char* name, std::vector<MenuTemplateItem> menu) {}
void AddAcceleratorResource(const char* name, std::vector<AcceleratorEntry> table) {}
void AddIconResource(const char* name, std::vector<IconImage> sizes) {}
const DialogTemplate* FindDialogResource(const char* name) { return {}; }
const std::vector<MenuTemplateItem>* FindMenuResource(const char* name) { return {}; }
const std::vector<IconImage>* FindIconResource(const char* name) { return {}; }
