/*
 * Builds the menu bar and the accelerator table as data and registers them under the names QX_MENU
 * and KEYS. Small helpers make commands, separators and popups, and one function per top-level
 * menu nests them. Where an action has both a menu entry and a shortcut, the two carry the same
 * CMD_ code. The key names after the tabs in the menu texts are plain labels, so changing a
 * shortcut means editing both the text and its accelerator row.
 */
#include "resources/CalculatorMenu.h"

#include "common/CommandIds.h"
#include "platform/Api.h"

namespace {

MenuTemplateItem item(const char* text, WORD id, UINT flags = 0) { return { text, id, flags, {} }; }
MenuTemplateItem separator() { return { "", 0, MF_SEPARATOR, {} }; }
// A popup has id 0 because it opens its items and sends no command of its own.
MenuTemplateItem popup(const char* text, std::vector<MenuTemplateItem> items, UINT flags = 0)
{
    return { text, 0, static_cast<UINT>(MF_POPUP | flags), std::move(items) };
}

MenuTemplateItem fileMenu()
{
    return popup("&File", {
        item("&New", CMD_FILE_NEW),
        item("&Open...", CMD_FILE_OPEN),
        item("&Clear", CMD_FILE_CLEAR),
        item("&Save", CMD_FILE_SAVE),
        item("Save &As...", CMD_FILE_SAVE_AS),
        separator(),
        item("&Print", CMD_FILE_PRINT),
        separator(),
        item("E&xit", CMD_FILE_EXIT),
    });
}

// Cut, Copy, Delete and Copy Only Numbers start out grayed; the paste commands start enabled.
MenuTemplateItem editMenu()
{
    MenuTemplateItem special = popup("&Special", {
        item("&Use Paste\tCtrl+U", CMD_USE_PASTE),
        separator(),
        item("&Copy Only Numbers", CMD_COPY_NUMBERS, MF_GRAYED),
        item("&Paste Only Numbers", CMD_PASTE_NUMBERS),
        separator(),
        item("C&opy Entry\tAlt+Ins", CMD_COPY_ENTRY),
        item("C&lear Entry\tDel", CMD_CLEAR_ENTRY),
    });
    // The submenu is copied into this list, so it must be complete by now; later changes to
    // special would not appear.
    return popup("&Edit", {
        item("Cu&t\tShift+Del", CMD_CUT, MF_GRAYED),
        item("&Copy\tCtrl+Ins", CMD_COPY, MF_GRAYED),
        item("&Paste\tShift+Ins", CMD_PASTE),
        item("&Delete\tCtrl+Del", CMD_DELETE, MF_GRAYED),
        separator(),
        item("&New Line\tIns", CMD_NEW_LINE),
        special,
        separator(),
        item("Select &All", CMD_SELECT_ALL),
    });
}

// The decimal entries count up from CMD_DECIMALS_0, so those five command codes must stay
// consecutive: 2 decimals is CMD_DECIMALS_0 + 2. The highest choice, 4, equals the limit that
// formatNumber applies.
MenuTemplateItem configureMenu()
{
    MenuTemplateItem components = popup("&Components", {
        item("&Tape...", CMD_TAPE),
        item("&Memory", CMD_MEMORY),
        item("&Statistics", CMD_STATISTICS),
        item("&Functions", CMD_FUNCTIONS),
        item("T&rigonometry", CMD_TRIGONOMETRY),
        item("F&inance", CMD_FINANCE),
        item("&Number Pad", CMD_NUMBER_PAD),
    });
    // The digits stand under the text of "As Needed", eight spaces in.
    MenuTemplateItem decimalPlaces = popup("&Decimals", {
        item("As &Needed", CMD_DECIMALS_AS_NEEDED),
        item("        &0", CMD_DECIMALS_0),
        item("        &1", CMD_DECIMALS_0 + 1),
        item("        &2", CMD_DECIMALS_0 + 2),
        item("        &3", CMD_DECIMALS_0 + 3),
        item("        &4", CMD_DECIMALS_0 + 4),
    });
    MenuTemplateItem syntax = popup("S&yntax", {
        item("&Calculator", CMD_SYNTAX_CALCULATOR),
        item("&Nubrik", CMD_SYNTAX_NUBRIK),
        item("&RPN", CMD_SYNTAX_RPN),
    });
    return popup("&Configure", {
        components,
        decimalPlaces,
        syntax,
        separator(),
        item("&Keep On Top", CMD_KEEP_ON_TOP),
        item("&Negatives Red", CMD_NEGATIVES_RED),
        separator(),
        item("&Save Settings", CMD_SAVE_SETTINGS),
    });
}

MenuTemplateItem helpMenu()
{
    return popup("&Help", {
        item("&Getting Started...", CMD_HELP_GETTING_STARTED),
        item("&Benefits...", CMD_HELP_BENEFITS),
        item("&Procedures...", CMD_HELP_PROCEDURES),
        item("&Menu Commands...", CMD_HELP_COMMANDS),
        item("&Keyboard...", CMD_HELP_KEYBOARD),
        separator(),
        item("&About...", CMD_ABOUT),
    }, MF_HELP);
}

}  // namespace

void registerCalculatorMenu()
{
    AddMenuResource("QX_MENU", { fileMenu(), editMenu(), configureMenu(), helpMenu() });
}

// Modifiers tell apart the commands that share a key: Delete alone clears the entry, with Shift it
// cuts and with Ctrl it deletes. Cut, Copy and Paste have two rows each, one for the Insert or
// Delete key and one for a Ctrl letter.
void registerCalculatorAccelerators()
{
    // Insert and Delete are keys, the Ctrl letters the characters they type,
    // and the Alt letters lower-case characters typed with Alt held.
    constexpr BYTE Key = FVIRTKEY | FNOINVERT;
    // No FCONTROL here, because Ctrl is already part of the character: U is the 21st letter, so
    // Ctrl+U types character 21.
    constexpr BYTE Character = FNOINVERT;
    // Characters are compared with their case, so Alt+s matches, but an upper-case S typed with
    // Shift or Caps Lock does not.
    constexpr BYTE AltCharacter = FALT | FNOINVERT;
    AddAcceleratorResource("KEYS", {
        { Key | FSHIFT, VK_DELETE, CMD_CUT },
        { Key | FCONTROL, VK_INSERT, CMD_COPY },
        { Key | FSHIFT, VK_INSERT, CMD_PASTE },
        { Key | FCONTROL, VK_DELETE, CMD_DELETE },
        { Key, VK_INSERT, CMD_NEW_LINE },
        { Character, 21, CMD_USE_PASTE },
        { Key | FALT, VK_INSERT, CMD_COPY_ENTRY },
        { Key, VK_DELETE, CMD_CLEAR_ENTRY },
        { Character, 24, CMD_CUT },
        { Character, 3, CMD_COPY },
        { Character, 22, CMD_PASTE },
        { AltCharacter, 's', CMD_SIN },
        { AltCharacter, 'c', CMD_COS },
        { AltCharacter, 't', CMD_TAN },
        { AltCharacter, 'd', CMD_DEG },
        { AltCharacter, 'r', CMD_RAD },
        { AltCharacter, 'p', CMD_PI },
        { AltCharacter, 'l', CMD_LN },
        { AltCharacter, 'i', CMD_INV },
        { AltCharacter, 'h', CMD_HYP },
    });
}
