// Drawing helpers of the menu bar and the pop-ups, in the desktop's palette.
#pragma once

#include "platform/Gdi.h"

#include <string>

namespace platform {

void fillWithSystemColor(HDC hdc, const RECT& rect, int colorIndex);
// One line of text in the rectangle; '&' underlines the mnemonic unless
// format has DT_NOPREFIX.
void drawMenuText(HDC hdc, const std::string& text, RECT rect, UINT format, int colorIndex);
// A check mark and a submenu arrow centred in the box.
void drawCheckMark(HDC hdc, const RECT& box, int colorIndex);
void drawSubmenuArrow(HDC hdc, const RECT& box, int colorIndex);
// The text as it is shown: the mnemonic marks taken out ("&&" shows one '&').
std::string withoutMnemonicMarks(const std::string& text);
int menuTextWidth(const std::string& shownText);

}  // namespace platform
