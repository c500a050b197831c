// The installer's dialog templates, in dialog units.
#include "InstallerIds.h"
#include "resources/InstallerResources.h"

#include "platform/Api.h"

namespace {

// The base of every control style below. Without WS_VISIBLE a control would exist but not be
// drawn.
constexpr DWORD Control = WS_CHILD | WS_VISIBLE;
// WS_VISIBLE is left to the individual template; the help dialog goes without it.
constexpr DWORD Box = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
constexpr DWORD PushButton = Control | BS_PUSHBUTTON | WS_TABSTOP;
// The button that Enter presses. Each template with buttons has just one of these.
constexpr DWORD DefaultButton = Control | BS_DEFPUSHBUTTON | WS_TABSTOP;
// Only a frame, so it has no WS_TABSTOP and Tab passes it by.
constexpr DWORD GroupBox = Control | BS_GROUPBOX;
// An automatic radio button clears the others of its group when it is chosen, so it relies on
// WS_GROUP marking where the group starts and ends.
constexpr DWORD Radio = Control | BS_AUTORADIOBUTTON | WS_TABSTOP;
// Folder names are case-sensitive here, so the fields keep what is typed.
constexpr DWORD FolderEdit = Control | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;

// Takes the id before the text, while the template structure has the text first; the two are
// swapped here.
DialogItemTemplate item(const char* className, int id, const char* text, DWORD style, int x, int y, int cx, int cy)
{
    return { className, text, id, style, x, y, cx, cy };
}

// Labels share the id -1, so none of them can be looked up by id. A text that must be found later
// is built with item() and an id of its own.
DialogItemTemplate text(const char* content, int x, int y, int cx, int cy, DWORD align = SS_LEFT)
{
    return item("Static", -1, content, Control | align, x, y, cx, cy);
}

// Push buttons, radio buttons, check boxes and group boxes are all of class "Button"; the style
// decides which one appears.
DialogItemTemplate button(int id, const char* content, DWORD style, int x, int y, int cx, int cy)
{
    return item("Button", id, content, style, x, y, cx, cy);
}

DialogTemplate mainDialog()
{
    // The four buttons stand 22 units apart, at 99, 121, 143 and 165, each with its explanation at
    // x 80. The last ends at 177 of 189, so a fifth would need a taller dialog. The order of the
    // items is the Tab order, and the letters after '&' must stay distinct.
    return { Box | WS_VISIBLE | WS_SYSMENU, 16, 18, 216, 189, "Vesk's Nubrik Installation", {
        item("Static", -1, "", Control | SS_GRAYFRAME, 5, 5, 206, 86),
        item("Static", ID_PRODUCT_ICON, "NUBRIK", Control | SS_ICON, 11, 12, 16, 16),
        text("Vesk's Nubrik is a powerful calculator that you can customize to suit your particular needs "
             "(e.g., screen layout, loan payment calculation, printed tapes, input syntax, etc.).",
             36, 8, 166, 32),
        button(ID_INSTALL, "&Install", DefaultButton, 36, 99, 36, 12),
        text("Copies the program to your hard disk and initializes it.", 80, 98, 108, 17),
        button(ID_DEMO, "&Demo", PushButton, 36, 121, 36, 12),
        text("Shows Nubrik capabilities (you must first install the program).", 80, 120, 108, 17),
        button(ID_UNINSTALL, "&Un-Install", PushButton, 36, 143, 36, 12),
        text("Deletes the program from your hard disk.", 80, 142, 108, 18),
        button(ID_EXIT, "E&xit", PushButton, 36, 165, 36, 12),
        text("Ends this installation program.", 80, 167, 108, 8),
    } };
}

// The first radio button opens a group with WS_GROUP and the check box after the third ends it, so
// an item put between them must not carry that style. NubrikInstallDialog passes the first and
// last radio ids to CheckRadioButton as a range, so the three ids must stay together in number.
// The "Initial Syntax" frame runs from 71 to 125 and its last button ends at 122, which leaves no
// room for a fourth.
DialogTemplate installDialog()
{
    // The check box is wider than it was: its text is longer in the
    // desktop's font.
    return { Box | WS_VISIBLE | WS_SYSMENU, 20, 16, 140, 166, "Install Vesk's Nubrik", {
        button(ID_COPY_FILES_GROUP, "Copy Files", GroupBox, 6, 23, 128, 44),
        text("From:", 23, 36, 24, 8),
        item("Edit", ID_FROM, "", FolderEdit, 50, 34, 80, 12),
        text("To:", 23, 50, 24, 8),
        item("Edit", ID_TO, "", FolderEdit, 50, 48, 80, 12),
        button(ID_COPY_FILES_GROUP, "Initial Syntax", GroupBox, 6, 71, 128, 54),
        button(ID_SYNTAX_CALCULATOR, "Calculator (Infix Notation)", Radio | WS_GROUP, 22, 82, 100, 12),
        button(ID_SYNTAX_ADDING, "Nubrik (Adding Machine)", Radio, 22, 96, 100, 12),
        button(ID_SYNTAX_RPN, "Scientific (RPN)", Radio, 22, 110, 100, 12),
        button(ID_START_WITH_DESKTOP, "Automatically start with Windows?",
               Control | BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, 8, 131, 128, 12),
        button(IDOK, "&OK", DefaultButton | WS_GROUP, 6, 150, 28, 12),
        button(IDCANCEL, "&Cancel", PushButton, 46, 150, 28, 12),
        button(ID_HELP, "&Help", PushButton, 106, 150, 28, 12),
    } };
}

// The three frames are stacked with gaps of 3 units: 5 to 103, 106 to 152 and 155 to 201, with the
// button at 205. A frame that grows must push down everything below it and the dialog's height of
// 222 as well.
DialogTemplate helpDialog()
{
    // The desktop's font sets these texts in three lines where the old one
    // needed two, so the first group is taller and all below it moves down.
    return { Box | WS_SYSMENU, 19, 22, 191, 222, "Vesk's Nubrik Installation Help", {
        button(-1, "Copy Files", GroupBox, 6, 5, 180, 98),
        text("This program will create a new directory for Vesk's Nubrik and copy all program files there.",
             21, 18, 160, 26),
        text("If you do not want it to move the files, make the 'To' directory match the 'From' directory.",
             21, 45, 160, 26),
        text("Note that you cannot manually move the files yourself without editing your win.ini file.",
             21, 72, 160, 26),
        button(-1, "Initial Syntax", GroupBox, 6, 106, 180, 46),
        text("Vesk's Nubrik can emulate different calculators.  You can change this setting whenever you "
             "like from the main program.", 21, 121, 163, 25),
        button(-1, "Automatically Start With Windows?", GroupBox, 6, 155, 180, 46),
        text("This program can change your win.ini file so that Vesk's Nubrik automatically launches as a "
             "minimized icon when you start Windows.", 21, 170, 163, 25),
        button(IDOK, "&OK", DefaultButton, 83, 205, 24, 14),
    } };
}

DialogTemplate statusWindow()
{
    // There is neither a button nor a system menu, so the user has no control here to close it
    // with, and the code that shows it must take it down. The text has its own id and can be
    // replaced while the window is up.
    return { WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME, 18, 18, 111, 26, "STATUS", {
        item("Static", ID_STATUS_TEXT, "Copying Files.", Control | SS_CENTER, 4, 9, 102, 8),
    } };
}

// Next is the default button, so Enter steps through the demonstration. The text ends at 47, the
// buttons run from 52 to 64, and the dialog is 67 high.
DialogTemplate demoDialog()
{
    // The sentences take five lines in the desktop's font where the old one
    // needed four and a half, so the text is 40 units tall and the buttons
    // and the dialog's bottom move down by 5.
    return { Box | WS_VISIBLE | WS_SYSMENU, 2, 16, 142, 67, "Vesk's Nubrik Demonstration", {
        item("Static", ID_DEMO_TEXT,
             "Browse through available capabilities using the <Next> button below.  Halt the demo at any time by "
             "pressing the <Stop Demo> button.",
             Control | SS_LEFT, 8, 7, 125, 40),
        button(ID_DEMO_NEXT, "&Next", DefaultButton, 19, 52, 28, 12),
        button(ID_DEMO_STOP, "&Stop Demo", PushButton, 78, 52, 44, 12),
    } };
}

}  // namespace

void registerInstallerDialogs()
{
    // These names are the keys by which the dialogs are opened, for example "INSTALL_DLG" in
    // NubrikInstaller::runInstall(). Renaming one here means changing it there too.
    AddDialogResource("MAIN_DLG", mainDialog());
    AddDialogResource("INSTALL_DLG", installDialog());
    AddDialogResource("HELP_DLG", helpDialog());
    AddDialogResource("MONITOR", statusWindow());
    AddDialogResource("DEMO_DLG", demoDialog());
}
