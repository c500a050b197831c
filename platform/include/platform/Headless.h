// Test hooks of the headless backend. Tests drive programs with the same
// messages and input a user's desktop would produce, and read back what the
// user would see. Only tests include this.
#pragma once

#include "platform/Api.h"

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace headless {

// Installs the headless backend and initialises the layer for this process;
// a layer already running is shut down first, so each call starts a clean
// one. Dialog base units are fixed at 8 x 16 and the screen at 1024 x 768.
void install();

// The same with another cell for the dialog font, for tests of the base
// units that other desktop fonts give.
struct DialogFontCell {
    int averageCharWidth = 8;
    int height = 16;
};
void install(DialogFontCell cell);

// --- Message boxes --------------------------------------------------------------
struct MessageBoxCall {
    HWND owner = 0;
    std::string text;
    std::string caption;
    UINT type = 0;
};
// Queues the answer for the next box. A box with no queued answer is
// unexpected: it is recorded and the handler decides (by default the test
// fails at once and the box answers IDCANCEL).
void answerNextMessageBox(int answer);
void setUnexpectedMessageBoxHandler(std::function<int(const MessageBoxCall&)> handler);
const std::vector<MessageBoxCall>& messageBoxes();
void clearMessageBoxes();

// --- Screens ---------------------------------------------------------------------
// The screens GetScreenRects reports (the first the primary); empty: one of 1024 x 768.
void setScreens(std::vector<RECT> screens);

// --- Beeps ------------------------------------------------------------------------
const std::vector<UINT>& beeps();
void clearBeeps();

// --- Time and the queue ------------------------------------------------------------
// Moves the virtual clock on; timers that fall due post WM_TIMER.
void advanceClock(unsigned milliseconds);
// Dispatches queued messages and paints until nothing is left; never waits.
void pumpMessages();
// Called when GetMessage would wait for input. Return true after giving
// input; false means none will come, and the clock jumps to the next timer
// (with no timer left the test fails: the program would wait for ever).
void setIdleHandler(std::function<bool()> handler);

// --- Input, delivered as the desktop would -----------------------------------------
constexpr unsigned Shift = 1;
constexpr unsigned Control = 2;
constexpr unsigned Alt = 4;
// Key down and up; text is what the key types (empty for keys that type nothing).
void pressKey(unsigned vk, unsigned modifiers = 0, std::u32string text = U"");
void keyDown(unsigned vk, unsigned modifiers = 0, std::u32string text = U"");
void keyUp(unsigned vk, unsigned modifiers = 0);
// Types each character with the key a US layout uses for it (Enter for '\n').
void typeText(std::string_view utf8);
// Points are in the window's client coordinates.
void click(HWND window, POINT point, unsigned modifiers = 0);
void doubleClick(HWND window, POINT point, unsigned modifiers = 0);
void mouseDown(HWND window, POINT point, unsigned modifiers = 0);
void mouseMove(HWND window, POINT point, unsigned modifiers = 0);
void mouseUp(HWND window, POINT point, unsigned modifiers = 0);
// The wheel turned with the pointer over the point: 120 a notch, positive
// away from the user (a touchpad sends smaller steps).
void wheel(HWND window, POINT point, int delta, unsigned modifiers = 0);
// The user drags the frame of a top-level window to this size of the layer's area.
void resizeByUser(HWND topLevel, int width, int height);
void closeByUser(HWND topLevel);
void minimizeByUser(HWND topLevel);
void restoreByUser(HWND topLevel);

// --- What the desktop shows -----------------------------------------------------------
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0xAARRGGBB
    std::uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    bool savePpm(const std::string& path) const;
};
// Paints the window and its children now and returns its whole area.
Image paintWindow(HWND hwnd);
// The window's area as the desktop shows it now, with nothing painted anew.
Image shownWindow(HWND hwnd);
bool isTopmost(HWND topLevel);
bool surfaceExists(HWND topLevel);
struct SizeLimits {
    int minWidth = 0, minHeight = 0, maxWidth = 0, maxHeight = 0, heightStep = 0, baseHeight = 0;
};
SizeLimits sizeHints(HWND topLevel);
// The sizes of the icon the desktop was given for the window, smallest first.
std::vector<int> surfaceIconSizes(HWND topLevel);
// The parts of the window (in its own coordinates, frame included) that the
// program had shown at once (UpdateWindow), one list for each time, oldest
// first; taking them starts the record afresh.
std::vector<std::vector<RECT>> takeShownAtOnce(HWND topLevel);

// --- What assistive technology reads ---------------------------------------------------
// A window as the layer describes it to the desktop's accessibility service
// (and so to screen readers): its role, the name a reader speaks (without
// mnemonic ampersands; an edit field is named by the label before it), its
// value (the text of a label or edit field), a message box's message and
// the states; its children in the order the keyboard reaches them. A
// window with a menu bar has it as its first child ("menu bar", its items
// "menu item"); a list's children are its items ("list item").
struct AccessibleNode {
    // "window", "dialog", "alert", "pane", "popup menu", "label", "icon",
    // "push button", "check box", "radio button", "group box", "text field",
    // "list", "list item", "menu bar", "menu item", "separator"
    std::string role;
    std::string name;
    std::string value;
    std::string description;
    // "focused", "disabled", "checked", "mixed", "pressed", "default",
    // "read only", "multiselectable", "invisible", "active", "password",
    // "selected"
    std::set<std::string> states;
    std::vector<AccessibleNode> children;
};
AccessibleNode accessibleTree(HWND hwnd);

// --- The desktop clipboard, as other programs see it --------------------------------------
std::optional<std::string> desktopClipboard(const std::string& mimeType);
void setDesktopClipboardText(const std::string& utf8);
void clearDesktopClipboard();

// --- Printers -------------------------------------------------------------------------------
struct PrintedText {
    int x = 0;
    int y = 0;
    std::string text;
    COLORREF color = 0;
};
struct PrintedPage {
    std::vector<PrintedText> texts;
};
struct PrintJob {
    std::string driver, device, port, title;
    std::vector<PrintedPage> pages;
    bool ended = false;
};
// The headless printer: 300 dpi, letter size (2550 x 3300), 12 x 50 font cells
// unless a test sets other metrics.
const std::vector<PrintJob>& printJobs();
void setPrinterGeometry(int dpi, int pageWidth, int pageHeight, int lineHeight, int averageCharWidth);
void setPrinterAvailable(bool available);

// --- Programs started ------------------------------------------------------------------------
const std::vector<std::vector<std::string>>& launchedPrograms();
void setLaunchResult(bool succeeds);

// --- Help requests ------------------------------------------------------------------------------
struct HelpCall {
    HWND owner = 0;
    std::string file;
    UINT command = 0;
    std::string key;
};
const std::vector<HelpCall>& helpCalls();

// --- Other programs of the session ------------------------------------------------------
// A message another program (its id, nonzero) sends to one of this program's
// windows, and that program's end: the windows that asked hear of it
// (NotifyWhenProgramEnds) with their next messages.
LRESULT sendFromProgram(DWORD program, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void endProgram(DWORD program);

// --- Version ----------------------------------------------------------------------------------
void setReportedVersion(DWORD version);

}  // namespace headless
