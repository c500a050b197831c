// Calls between the parts of the core (window manager, drawing, controls,
// system services). Programs never include this.
#pragma once

#include "backend.h"
#include "controls/Accessibility.h"
#include "platform/Resources.h"
#include "platform/Types.h"

#include <vector>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// --- Process -------------------------------------------------------------------

// The program's arguments as main() received them, without the program name.
// The layer's own tools read them; the calculator and installer take none.
const std::vector<std::string>& commandLineArguments();
void setCommandLineArguments(std::vector<std::string> arguments);

// --- Window manager (core/) -------------------------------------------------

// Sets the backend and prepares the layer: built-in controls registered,
// input sink installed. Called once per process before WinMain.
void initializeLayer(Backend* backend);
// Destroys every window and releases the layer's state (tests, exit).
void shutdownLayer();

// Where a window's area lies on its top-level surface.
struct PaintTarget {
    HWND surface = 0;   // the top-level window whose surface holds it
    POINT origin;       // the window's (client, unless whole) origin in surface pixels
    RECT clip;          // the visible part, in surface pixels
};
// whole: the window's full rectangle (non-client included) instead of its client area.
bool paintTargetFor(HWND hwnd, bool whole, PaintTarget* out);
// Paints every invalid part of the window and its descendants at once.
void redrawTreeNow(HWND hwnd);

// --- Dialogs and menus (core/dialog*, core/menu*) -------------------------------

// Registers the dialog class "#32770"; called by initializeLayer.
void registerDialogClass();
// The brush a window's background is erased with: its class's, except that
// a dialog placed inside another window (a bar of buttons) shows the
// background of the window it sits in, so that the two read as one.
HBRUSH backgroundBrushOf(HWND hwnd);
// Height of the menu bar the layer draws above the client area of a
// top-level window; 0 when the window has no menu.
int menuBarHeight(HWND topLevel);
// Paints the menu bar; rect is the bar in the window's own coordinates.
void paintMenuBar(HWND topLevel, HDC hdc, const RECT& rect);
// A press of the left button on the menu bar, in the bar's coordinates.
void menuBarMouseDown(HWND topLevel, POINT point);
// Keyboard menu mode: key 0 highlights the bar (Alt alone, F10, SC_KEYMENU
// with lParam 0); a character opens the pop-up with that mnemonic.
// Returns when the menu loop has ended.
void enterMenuLoop(HWND topLevel, WORD key);
bool menuLoopActive();
// Ends a running menu loop, for example when another window is activated.
void cancelMenuLoop();

// The class of the menu pop-up windows the menu loop shows.
constexpr const char* MENU_POPUP_CLASS = "#32768";
// The surface a new top-level window of this class needs: Dialog for the
// dialog class, Popup for menu pop-ups, Main for every other class.
SurfaceKind surfaceKindForClass(const char* className);
// Height of a one-row menu bar: SM_CYMENU, and what AdjustWindowRect adds
// for a window with a menu.
int menuBarRowHeight();
// A window is being destroyed: its menu bar (if it has one) is destroyed
// with it and the dialog manager forgets the window. Called by DestroyWindow.
void dialogsAndMenusWindowDestroyed(HWND hwnd);
// Releases every menu, accelerator handle and dialog state (shutdownLayer).
// Registered resources stay: they are the program's data.
void shutdownDialogsAndMenus();

// --- Window manager: what dialogs and menus need of it -------------------------

// The menu bar of a top-level window was set, replaced or removed: the
// window manager lays the window out again (the client area starts below
// the bar) and repaints the bar.
void menuBarChanged(HWND topLevel);

// --- Icons (resources, drawn by gdi/) -------------------------------------------------

// The images of an icon handle from LoadIcon, or null for a bad handle.
const std::vector<IconImage>* iconImages(HICON icon);

// --- Drawing (gdi/) -----------------------------------------------------------

// A device context drawing on a canvas, with its origin and clip in canvas
// pixels; window is 0 for printers and images.
HDC createDeviceContext(Canvas* canvas, POINT origin, RECT clip, HWND window);
void destroyDeviceContext(HDC hdc);
Canvas* canvasOf(HDC hdc);
// The colour a brush paints: a brush handle, a stock brush or a system
// colour index + 1 as window classes give it. False for the null brush and
// bad handles (nothing to paint). FillRect accepts the same values, so a
// class brush erases a background with FillRect(hdc, &rect, classBrush).
bool brushColor(HBRUSH brush, COLORREF* color);

// --- System services (system/) ------------------------------------------------------

// A WinHelp call as the program made it.
struct HelpRequest {
    HWND owner = 0;
    std::string file;
    UINT command = 0;
    std::string key;  // HELP_KEY's topic
};
// While a recorder is set, WinHelp hands it each call instead of starting
// the help viewer (the headless backend records them for tests).
void setHelpRecorder(std::function<void(const HelpRequest&)> recorder);
// The version GetVersion reports; none restores 3.10.
void setReportedVersion(std::optional<DWORD> version);

// --- Controls (controls/) -------------------------------------------------------

// Registers "Static", "Button", "Edit" and "ListBox".
void registerBuiltinControls();
// accessibleInfo(HWND): the role, text and state of a built-in control for
// the accessibility bridge; declared with its types in controls/Accessibility.h.

}  // namespace platform
