// What both About boxes show: the product line, the version and the icon.
#pragma once

#include "platform/Types.h"

// Caption, product line and version text of an About box made from "ABOUT_DLG".
void fillAboutBox(HWND dialog);
// The program's icon at the box's upper left, beside the product line.
void drawAboutIcon(HDC hdc);
