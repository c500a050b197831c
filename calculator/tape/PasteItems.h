// The Paste items of the Edit menu follow what the clipboard holds.
#pragma once

// Enables Paste, Use Paste and Paste Only Numbers when the clipboard holds
// text, grays them otherwise. Called on activation, after every copy and
// whenever the menu opens or an accelerator is checked (WM_INITMENU).
void refreshPasteItems();
