/*
 * Builds the dialog boxes and component bars as data and registers each under a name. The helpers
 * button and staticText fill in one control each, a function per box or bar arranges them, and
 * registerCalculatorDialogs hands the results to the platform. Most bar buttons use a character as
 * control id, the same codes that the engines switch on, so an id here and its case there must
 * change together. Controls that need no id of their own get -1.
 */
#include "resources/CalculatorDialogs.h"

#include "platform/Api.h"

namespace {

constexpr DWORD Control = WS_CHILD | WS_VISIBLE;
constexpr DWORD Button = Control | BS_PUSHBUTTON;
constexpr DWORD TabButton = Button | WS_TABSTOP;
constexpr DWORD DefaultButton = Control | BS_DEFPUSHBUTTON | WS_TABSTOP;
constexpr DWORD ModalBox = WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME;
// Bars are children of the main window, placed and shown by the program.
constexpr DWORD BarStyle = WS_CHILD;
// Five 20-unit buttons with four 2-unit gaps: 5 * 20 + 4 * 2 = 108. The hand-placed bars keep to
// the same right edge.
constexpr int BarWidth = 108;

// The style is taken as given, so a caller that passes its own must include Control, or the button
// is neither a child nor visible. The default has no WS_TABSTOP, so the Tab key passes over such
// buttons.
DialogItemTemplate button(int id, const char* text, int x, int y, int cx, int cy, DWORD style = Button)
{
    return { "Button", text, id, style, x, y, cx, cy };
}

// Unlike button, this adds Control itself; callers pass just the alignment or frame style.
DialogItemTemplate staticText(int id, const char* text, DWORD style, int x, int y, int cx, int cy)
{
    return { "Static", text, id, Control | style, x, y, cx, cy };
}

// A row of five 20 x 12 buttons, 22 units apart, as most bars are.
DialogTemplate fiveButtonBar(const char* caption, const std::vector<std::pair<int, const char*>>& buttons)
{
    // The buttons start at 0, 22, 44, 66 and 88, and the last ends at 108, exactly BarWidth. A
    // sixth would start at 110, outside the bar.
    DialogTemplate bar { BarStyle, 0, 0, BarWidth, 12, caption, {} };
    int x = 0;
    for (const auto& [id, text] : buttons) {
        bar.items.push_back(button(id, text, x, 0, 20, 12));
        x += 22;
    }
    return bar;
}

DialogTemplate aboutBox()
{
    // The OK button lies just below the box's height: the modal box grows
    // to show it, the start-up box does not. The room below the version
    // says what the program is and where its help is.
    return { ModalBox, 45, 29, 96, 125, "", {
        staticText(150, "", SS_CENTER, 26, 5, 64, 9),
        staticText(-1, "Version", SS_RIGHT, 36, 23, 26, 9),
        staticText(151, "", SS_LEFT, 63, 23, 17, 9),
        staticText(-1, "An adding machine and calculator with a paper tape.", SS_CENTER, 6, 48, 84, 27),
        staticText(-1, "Help is in the Help menu (Alt+H).", SS_CENTER, 6, 92, 84, 18),
        button(IDOK, "OK", 30, 125, 36, 12, DefaultButton),
    } };
}

// ES_AUTOHSCROLL lets a path longer than the 110-unit field be typed; without it the input would
// stop at the field's edge.
DialogTemplate fileNameBox()
{
    // File names are case-sensitive here, so the field keeps what is typed.
    return { ModalBox, 18, 18, 157, 40, "", {
        staticText(-1, "File Name", SS_LEFT, 5, 7, 34, 8),
        { "Edit", "", 101, Control | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 42, 5, 110, 12 },
        button(IDOK, "&OK", 37, 24, 28, 12, DefaultButton),
        button(IDCANCEL, "&Cancel", 91, 24, 28, 12, TabButton),
    } };
}

// The three exit choices are the sole auto radio buttons in this box, so checking one clears the
// other two. A second set of radio buttons would need WS_GROUP to stay independent of them.
DialogTemplate tapeConfigurationBox()
{
    constexpr DWORD Radio = Control | BS_AUTORADIOBUTTON | WS_TABSTOP;
    return { ModalBox, 36, 24, 98, 119, "Tape Configuration", {
        button(-1, "Visibility", 5, 4, 89, 37, Control | BS_GROUPBOX),
        button(103, "Show List?", 9, 15, 76, 12, Control | BS_AUTOCHECKBOX | WS_TABSTOP),
        staticText(102, "# of Lines (1-25):", SS_LEFT, 19, 30, 54, 8),
        { "Edit", "", 101, Control | ES_RIGHT | WS_BORDER | WS_TABSTOP, 77, 28, 12, 11 },
        button(105, "Save Tape", 19, 57, 60, 12, Radio),
        button(106, "Ignore Tape", 19, 69, 60, 12, Radio),
        button(107, "Ask About Saving", 19, 81, 68, 12, Radio),
        button(IDOK, "&OK", 14, 103, 28, 12, DefaultButton),
        button(IDCANCEL, "&Cancel", 55, 103, 28, 12, TabButton),
        button(-1, "Exit Behavior", 5, 47, 88, 48, Control | BS_GROUPBOX),
    } };
}

// The ids are upper case on purpose of distinctness: 'a' and 'c' belong to the statistics bar, 'r'
// to the function bar and 's' to the number pad. The fifth slot, from 88 to 108, is a black frame,
// and text 1000 sits 2 units inside it.
DialogTemplate memoryBar()
{
    DialogTemplate bar { BarStyle, 0, 0, BarWidth, 12, "Memory Bar", {
        button('S', "MS", 0, 0, 20, 12),
        button('R', "MR", 22, 0, 20, 12),
        button('C', "MC", 44, 0, 20, 12),
        button('A', "M+", 66, 0, 20, 12),
        staticText(1000, "", SS_CENTER, 90, 2, 16, 8),
        staticText(-1, "", SS_BLACKFRAME, 88, 0, 20, 12),
    } };
    return bar;
}

// Deg and Rad are radio buttons because one excludes the other. Inv and Hyp are check boxes
// because both may be on at once, which trigFunction takes as an inverse hyperbolic function.
DialogTemplate trigBar()
{
    constexpr DWORD Radio = Control | BS_AUTORADIOBUTTON | WS_TABSTOP;
    constexpr DWORD Check = Control | BS_AUTOCHECKBOX | WS_TABSTOP;
    return { BarStyle, 0, 0, BarWidth, 23, "", {
        button(1004, "Deg", 1, 0, 23, 9, Radio),
        button(1005, "Rad", 28, 0, 23, 9, Radio),
        button(1008, "Inv", 61, 0, 21, 9, Check),
        button(1009, "Hyp", 85, 0, 23, 9, Check),
        button(1001, "Sin", 0, 11, 20, 12, TabButton),
        button(1002, "Cos", 22, 11, 20, 12, TabButton),
        button(1003, "Tan", 44, 11, 20, 12, TabButton),
        button(1006, "Pi", 66, 11, 20, 12, TabButton),
        button(1007, "Ln", 88, 11, 20, 12, TabButton),
    } };
}

// Rows are 14 units apart, so the fourth starts at 42 and ends at 54, the bar's height. Digits sit
// 22 units apart; the narrow keys start at 68 and sit 14 apart. Wide keys span two columns and
// their gap: 0 is 20 + 2 + 20 = 42 wide, = is 12 + 2 + 12 = 26. Multiplication is the letter 'x',
// as in the engines, and the sign key is '~' because '-' is already subtraction.
DialogTemplate numberPad()
{
    return { BarStyle, 0, 0, BarWidth, 54, "", {
        button('7', "7", 0, 0, 20, 12),
        button('8', "8", 22, 0, 20, 12),
        button('9', "9", 44, 0, 20, 12),
        button(27, "C", 68, 0, 12, 12),
        button(12, "CE", 82, 0, 12, 12),
        button(8, "<-", 96, 0, 12, 12),
        button('4', "4", 0, 14, 20, 12),
        button('5', "5", 22, 14, 20, 12),
        button('6', "6", 44, 14, 20, 12),
        button('+', "+", 68, 14, 12, 12),
        button('x', "x", 82, 14, 12, 12),
        button('%', "%", 96, 14, 12, 12),
        button('1', "1", 0, 28, 20, 12),
        button('2', "2", 22, 28, 20, 12),
        button('3', "3", 44, 28, 20, 12),
        button('-', "-", 68, 28, 12, 12),
        button('/', "/", 82, 28, 12, 12),
        button('~', "+/-", 96, 28, 12, 12),
        button('0', "0", 0, 42, 42, 12),
        button('.', ".", 44, 42, 20, 12),
        button('=', "=", 68, 42, 26, 12),
        button('s', "S", 96, 42, 12, 12),
    } };
}

}  // namespace

// Letter case separates the keys of different bars: 'l' is Log but 'L' is Loan, and 'f' is N! but
// 'F' is Fund.
void registerCalculatorDialogs()
{
    AddDialogResource("ABOUT_DLG", aboutBox());
    AddDialogResource("FILE_DLG", fileNameBox());
    AddDialogResource("HIST_CONFIG_DLG", tapeConfigurationBox());
    AddDialogResource("MEMBAR", memoryBar());
    AddDialogResource("STATBAR", fiveButtonBar("", { { 'a', "Ave" }, { 'c', "Cnt" }, { 'm', "Su&m" }, { 'd', "Dev" }, { 'u', "Use" } }));
    AddDialogResource("FUNCBAR", fiveButtonBar("", { { 'r', "1/X" }, { '^', "X^Y" }, { 'q', "S&qrt" }, { 'f', "N!" }, { 'l', "Log" } }));
    AddDialogResource("TRIGBAR", trigBar());
    AddDialogResource("FINBAR", fiveButtonBar("", { { 'L', "Loan" }, { 'P', "Pmt" }, { 'I', "Inv" }, { 'F', "Fund" }, { 'D', "Dflt" } }));
    AddDialogResource("NUMPAD", numberPad());
}
