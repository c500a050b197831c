// Owner drawing of the tape's lines, on the screen and on paper, and the
// Edit menu items that follow the selection.
#include "common/CommandIds.h"
#include "common/ModuleState.h"
#include "framework/Framework.h"
#include "tape/SelectionColours.h"
#include "tape/Tape.h"
#include "tape/TapeEntry.h"

#include <cstring>

namespace {

constexpr COLORREF NegativeRed = RGB(255, 0, 0);
// These commands act on selected lines and are enabled or greyed together.
constexpr WORD SelectionCommands[] = { CMD_CUT, CMD_COPY, CMD_DELETE, CMD_COPY_NUMBERS };

bool drawsRed(const TapeEntry& entry)
{
    if (!redNegatives)
        return false;
    // In the Nubrik syntax a subtracted 5 is stored as 5 with opcode '-', so the sign of the value
    // alone would not turn it red.
    return entry.value < 0 || (syntaxCommand == CMD_SYNTAX_NUBRIK && entry.opcode == '-');
}

}  // namespace

// A fixed-height list box asks for its measures once, while it is being created. The margin and
// mark width are therefore kept in fields for every later onDrawItem.
void Tape::onMeasureItem(MEASUREITEMSTRUCT* measure)
{
    measure->itemHeight = dialogUnitsToPixels(8, 8);
    itemMargin = dialogUnitsToPixels(1, 4);
    markWidth = dialogUnitsToPixels(12, 4);
}

void Tape::onDrawItem(const DRAWITEMSTRUCT* draw)
{
    if (draw->itemID < 0) {
        // The empty list is drawing its focus: the keyboard belongs to the main window.
        PostMessage(mainWindowHandle, WM_COMMAND, CMD_FOCUS, 0);
        return;
    }
    // A pure focus change draws nothing.
    if (!(draw->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)))
        return;

    RECT rect = draw->rcItem;
    rect.left += itemMargin;
    rect.right -= itemMargin;
    // fillList hands LB_ADDSTRING the entry's pointer, and an owner-drawn list without
    // LBS_HASSTRINGS gives that pointer back as the item's data.
    const TapeEntry* entry = reinterpret_cast<const TapeEntry*>(draw->itemData);
    bool selected = (draw->itemState & ODS_SELECTED) != 0;
    bool selectAction = (draw->itemAction & ODA_SELECT) != 0;

    if (entry && selected) {
        const SelectionColours colours = selectionColoursFor(GetSysColor(COLOR_HIGHLIGHT));
        // The colours must be set before drawEntry, whose opaque fill uses the background colour,
        // and put back afterwards because the list box lends the same context to other lines.
        COLORREF background = SetBkColor(draw->hDC, colours.background);
        COLORREF text = SetTextColor(draw->hDC, colours.text);
        drawEntry(*entry, draw->hDC, rect, markWidth, Opacity::Opaque, LineLook::Selected);
        SetBkColor(draw->hDC, background);
        SetTextColor(draw->hDC, text);
    } else if (entry) {
        // A plain draw paints over the background the list box has erased;
        // a deselection must paint the highlight away.
        drawEntry(*entry, draw->hDC, rect, markWidth, selectAction ? Opacity::Opaque : Opacity::Transparent);
    }
    if (selectAction)
        updateSelectionMenu(selected, SelectionUpdate::Normal);
}

void Tape::drawEntry(const TapeEntry& entry, HDC hdc, const RECT& rect, int markColumn, Opacity opacity,
                     LineLook look)
{
    // With no characters to draw, ETO_OPAQUE just fills the rectangle with the current background
    // colour.
    if (opacity == Opacity::Opaque)
        ExtTextOut(hdc, 0, 0, ETO_OPAQUE, &rect, "", 0, nullptr);

    bool red = drawsRed(entry);
    const COLORREF redColour =
        look == LineLook::Selected ? selectionColoursFor(GetSysColor(COLOR_HIGHLIGHT)).negative : NegativeRed;
    COLORREF previous = red ? SetTextColor(hdc, redColour) : 0;

    // The number ends where the mark column begins. With a right edge of 200 and a column of 24,
    // it ends at 176 and the mark is centred on 188.
    int right = rect.right - markColumn;
    if (entry.text.text()) {
        SetTextAlign(hdc, TA_RIGHT | TA_TOP);
        TextOut(hdc, right, rect.top, entry.text.text(), static_cast<int>(std::strlen(entry.text.text())));
    }
    // The two characters have no terminating zero, so the length 2 is passed explicitly.
    char mark[2] = { entry.prefix, entry.mark };
    SetTextAlign(hdc, TA_CENTER | TA_TOP);
    TextOut(hdc, right + markColumn / 2, rect.top, mark, 2);

    if (red)
        SetTextColor(hdc, previous);
}

// Selecting enables the commands at the first selected line. Deselecting greys them only when the
// list reports no selected line at all, so releasing one of three lines changes nothing. Force
// skips these tests and takes the given state as it is.
void Tape::updateSelectionMenu(bool selected, SelectionUpdate update)
{
    bool changed = false;
    if (update == SelectionUpdate::Force) {
        hasSelection = selected;
        changed = true;
    } else if (selected && !hasSelection) {
        hasSelection = true;
        changed = true;
    } else if (!selected && (!componentWindow || SendMessage(componentWindow, LB_GETSELCOUNT, 0, 0) == 0)) {
        hasSelection = false;
        changed = true;
    }
    if (!changed)
        return;
    for (WORD command : SelectionCommands)
        EnableMenuItem(mainMenu, command, MF_BYCOMMAND | (hasSelection ? MF_ENABLED : MF_GRAYED));
}
