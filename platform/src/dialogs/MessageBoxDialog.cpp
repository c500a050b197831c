// MessageBox: the backend may answer a box itself (the headless backend
// answers from the test's script); otherwise the layer shows its own modal
// box, built as a dialog template in code: icon, text, the type's buttons.
#include "accessibility/AccessibleEvents.h"
#include "dialogs/DialogManager.h"
#include "dialogs/OpenDialogs.h"
#include "layer/LayerState.h"
#include "dialogs/DialogTemplate.h"
#include "menus/MenuDrawing.h"
#include "platform/Controls.h"

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Used only for a null caption; an empty one stays empty.
constexpr const char* defaultCaption = "Error";
// Kept away from the small ids of the buttons, since all controls of the box are looked up by id.
constexpr int iconControlId = 0x7FF0;
constexpr int textControlId = 0x7FF1;

struct BoxButton {
    int id;
    const char* text;
};

// The order given here is the order on screen and for the Tab key, and BoxData::defaultButton is
// an index into it. Unlisted types fall back to a lone OK.
std::vector<BoxButton> buttonsFor(UINT type)
{
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return { { IDOK, "OK" }, { IDCANCEL, "Cancel" } };
    case MB_ABORTRETRYIGNORE:
        return { { IDABORT, "&Abort" }, { IDRETRY, "&Retry" }, { IDIGNORE, "&Ignore" } };
    case MB_YESNOCANCEL:
        return { { IDYES, "&Yes" }, { IDNO, "&No" }, { IDCANCEL, "Cancel" } };
    case MB_YESNO:
        return { { IDYES, "&Yes" }, { IDNO, "&No" } };
    case MB_RETRYCANCEL:
        return { { IDRETRY, "&Retry" }, { IDCANCEL, "Cancel" } };
    default:
        return { { IDOK, "OK" } };
    }
}

// Null means a box without an icon. buildTemplate and messageBoxProc both ask here, so the icon
// control exists exactly when there is an icon to set.
LPCSTR iconFor(UINT type)
{
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND:
        return IDI_HAND;
    case MB_ICONQUESTION:
        return IDI_QUESTION;
    case MB_ICONEXCLAMATION:
        return IDI_EXCLAMATION;
    case MB_ICONASTERISK:
        return IDI_ASTERISK;
    default:
        return nullptr;
    }
}

}  // namespace

// The box's own data, reached from its dialog procedure.
struct platform::BoxData {
    UINT type = 0;
    std::vector<BoxButton> buttons;
    // Must be a valid index into buttons, as messageBoxProc uses it unchecked.
    int defaultButton = 0;
};

namespace {

std::map<HWND, BoxData*>& openBoxes() { return layer().dialogs->boxes; }

// Breaks the text into lines for measuring only; the text control receives the original string.
// Runs of blanks count as one space, an empty paragraph yields an empty line, and empty text
// yields no lines at all.
std::vector<std::string> wrapText(const std::string& text, int maxWidth)
{
    std::vector<std::string> lines;
    std::istringstream paragraphs(text);
    std::string paragraph;
    while (std::getline(paragraphs, paragraph)) {
        std::istringstream words(paragraph);
        std::string word;
        std::string line;
        while (words >> word) {
            std::string longer = line.empty() ? word : line + " " + word;
            // A single word wider than the limit still gets a line of its own, so the result can
            // exceed maxWidth.
            if (!line.empty() && menuTextWidth(longer) > maxWidth) {
                lines.push_back(line);
                line = word;
            } else {
                line = longer;
            }
        }
        lines.push_back(line);
    }
    return lines;
}

// Both conversions round up, so that the pixels computed back from the units are not fewer than
// those measured. With a base width of 8, 101 pixels give (404 + 7) / 8 = 51 units, which is 102
// pixels; rounding down would give 100.
int toUnitsX(int pixels, const DialogBaseUnits& units) { return (pixels * 4 + units.x - 1) / units.x; }
int toUnitsY(int pixels, const DialogBaseUnits& units) { return (pixels * 8 + units.y - 1) / units.y; }

// The template, in dialog units: icon and text above, buttons centred below.
DialogTemplate buildTemplate(const std::string& text, const std::string& caption, const BoxData& box)
{
    DialogBaseUnits units = dialogBaseUnits();
    constexpr int margin = 8, iconUnits = 20, buttonWidth = 44, buttonHeight = 14, buttonGap = 6;
    int maxTextWidth = std::max(160, backend().screenSize().cx / 2);
    std::vector<std::string> lines = wrapText(text, maxTextWidth);
    int textWidthPixels = 0;
    for (const std::string& line : lines)
        textWidthPixels = std::max(textWidthPixels, menuTextWidth(line));
    // One average character is added to the widest line as slack.
    int textWidth = toUnitsX(textWidthPixels + units.x, units);
    int textHeight = toUnitsY(static_cast<int>(lines.size()) * units.y, units);
    bool hasIcon = iconFor(box.type) != nullptr;
    int textLeft = margin + (hasIcon ? iconUnits + margin : 0);
    // The taller of icon and text sets the height of the upper part. With an icon and one line of
    // text (8 units) it is 20, the text starts at 8 + (20 - 8) / 2 = 14, and the box is 8 + 20 + 8
    // + 14 + 8 = 58 units high.
    int contentHeight = std::max(textHeight, hasIcon ? iconUnits : 0);
    int buttonCount = static_cast<int>(box.buttons.size());
    int buttonsWidth = buttonCount * buttonWidth + (buttonCount - 1) * buttonGap;
    // The button row can be the wider part: three buttons take 3 * 44 + 2 * 6 = 144 units, 160
    // with margins.
    int width = std::max(textLeft + textWidth + margin, buttonsWidth + 2 * margin);

    DialogTemplate dialog;
    // DS_MODALFRAME also makes the box centre on a visible owner, or on the screen without one. No
    // position is set for it.
    dialog.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
    dialog.cx = width;
    dialog.cy = margin + contentHeight + margin + buttonHeight + margin;
    // The template only points to the caption and text, so the caller's strings must outlive the
    // creation of the window.
    dialog.caption = caption.c_str();
    if (hasIcon)
        dialog.items.push_back({ "Static", "", iconControlId, WS_VISIBLE | SS_ICON, margin, margin, iconUnits, iconUnits });
    int textTop = margin + (contentHeight - textHeight) / 2;
    dialog.items.push_back({ "Static", text.c_str(), textControlId, WS_VISIBLE | SS_LEFT | SS_NOPREFIX, textLeft,
                             textTop, textWidth, textHeight });
    int x = (width - buttonsWidth) / 2;
    int y = margin + contentHeight + margin;
    for (int i = 0; i < buttonCount; ++i) {
        // WS_GROUP on the first button puts the whole row in one group, within which the arrow
        // keys move.
        DWORD style = WS_VISIBLE | WS_TABSTOP | (i == 0 ? WS_GROUP : 0);
        style |= i == box.defaultButton ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
        dialog.items.push_back({ "Button", box.buttons[i].text, box.buttons[i].id, style, x, y, buttonWidth,
                                 buttonHeight });
        x += buttonWidth + buttonGap;
    }
    return dialog;
}

bool hasButton(const BoxData& box, int id)
{
    return std::any_of(box.buttons.begin(), box.buttons.end(), [id](const BoxButton& b) { return b.id == id; });
}

BOOL messageBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        BoxData* box = reinterpret_cast<BoxData*>(lParam);
        // From here on the other messages find their box by window. Those that arrive before
        // WM_INITDIALOG find none and get default handling.
        openBoxes()[hwnd] = box;
        if (LPCSTR icon = iconFor(box->type))
            SendDlgItemMessage(hwnd, iconControlId, STM_SETICON, LoadIcon(0, icon), 0);
        focusDialogControl(hwnd, GetDlgItem(hwnd, box->buttons[box->defaultButton].id));
        // FALSE keeps the focus on the default button; TRUE would make createDialogFromTemplate
        // move it to the first one.
        return FALSE;
    }
    auto it = openBoxes().find(hwnd);
    if (it == openBoxes().end())
        return FALSE;
    const BoxData& box = *it->second;
    if (message == WM_COMMAND) {
        int id = static_cast<int>(wParam);
        // Esc and the close command arrive as IDCANCEL. In a Yes/No box neither branch matches, so
        // the box stays open until a button is chosen.
        if (hasButton(box, id))
            EndDialog(hwnd, id);
        else if (id == IDCANCEL && box.buttons.size() == 1)
            EndDialog(hwnd, box.buttons.front().id);  // Esc or close on a lone OK means OK
        return TRUE;
    }
    // Drops only the map's pointer; the BoxData belongs to runLayerMessageBox.
    if (message == WM_NCDESTROY)
        openBoxes().erase(hwnd);
    return FALSE;
}

int runLayerMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type)
{
    BoxData box;
    box.type = type;
    box.buttons = buttonsFor(type);
    // These bits hold the index of the default button, limited to the buttons present: 0x0200 on a
    // Yes/No box asks for index 2 and gets 1, the No button.
    int wanted = (type & 0x0F00) >> 8;
    box.defaultButton = std::min(wanted, static_cast<int>(box.buttons.size()) - 1);
    DialogTemplate dialog = buildTemplate(text, caption, box);

    HWND disabled = owner && IsWindowEnabled(owner) ? owner : 0;
    if (disabled)
        EnableWindow(disabled, FALSE);
    if (type & MB_ICONMASK)
        MessageBeep(type & MB_ICONMASK);
    // The dialog keeps a pointer to the local box, which holds because this function does not
    // return until the modal loop has ended.
    HWND hwnd = createDialogFromTemplate(dialog, 0, owner, messageBoxProc, reinterpret_cast<LPARAM>(&box),
                                         DialogMode::Modal);
    if (!hwnd) {
        if (disabled)
            EnableWindow(disabled, TRUE);
        return 0;
    }
    // Shown before the modal loop starts, so that assistive technology
    // announces a box that is on the screen.
    ShowWindow(hwnd, SW_SHOWNORMAL);
    raiseAccessibleEvent(AccessibleEvent::AlertShown, hwnd);
    return runModalDialog(hwnd, disabled);
}

}  // namespace

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    // A handle that is not a window counts as no owner, while the record keeps the handle as the
    // caller gave it.
    HWND topOwner = IsWindow(owner) ? ownerWindowFor(owner) : 0;
    MessageBoxRecord record;
    record.owner = owner;
    record.text = text ? text : "";
    record.caption = caption ? caption : defaultCaption;
    record.type = type;
    // An answer from the backend ends the call before any window is made or owner disabled.
    if (std::optional<int> answer = backend().answerMessageBox(record))
        return *answer;
    return runLayerMessageBox(topOwner, record.text, record.caption, type);
}

void MessageBeep(UINT type) { backend().beep(type); }
