/*
 * Sets the three paste commands from one clipboard format query, which works without opening the
 * clipboard.
 */
#include "tape/PasteItems.h"

#include "common/CommandIds.h"
#include "common/ModuleState.h"
#include "platform/Api.h"

void refreshPasteItems()
{
    UINT state = IsClipboardFormatAvailable(CF_TEXT) ? MF_ENABLED : MF_GRAYED;
    for (WORD command : { CMD_PASTE, CMD_USE_PASTE, CMD_PASTE_NUMBERS })
        EnableMenuItem(mainMenu, command, MF_BYCOMMAND | state);
}
