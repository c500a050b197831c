#include "shell/AboutContent.h"

#include "framework/Framework.h"

#include <string>

namespace {

constexpr const char* ProductName = "Nubrik";
constexpr const char* VersionText = "2.0";
constexpr int ProductLineId = 150;
constexpr int VersionId = 151;
constexpr int IconOffset = 8;  // dialog units from the box's upper left

}  // namespace

void fillAboutBox(HWND dialog)
{
    SetWindowText(dialog, (std::string("About ") + ProductName).c_str());
    SetDlgItemText(dialog, ProductLineId, (std::string("Vesk's ") + ProductName).c_str());
    SetDlgItemText(dialog, VersionId, VersionText);
}

void drawAboutIcon(HDC hdc)
{
    // A resource icon is shared by everyone who loads it (the window class
    // holds it too), so it is not destroyed here.
    HICON icon = LoadIcon(moduleInstance(), "APP_ICON");
    if (icon)
        DrawIcon(hdc, dialogUnitsToPixels(IconOffset, 4), dialogUnitsToPixels(IconOffset, 8), icon);
}
