// The interface between the layer's core and a backend (Qt or headless).
//
// The core owns every window, the message queue, menus, dialogs and the
// controls; a backend only shows top-level windows as surfaces, paints
// pixels, reports input and waits for it. Input never calls a window
// procedure directly: a backend hands it to the InputSink, which queues the
// layer's messages, and GetMessage waits in Backend::waitForInput while the
// queue is empty.
#pragma once

#include "platform/Types.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class AccessibleListener;

struct FontMetrics {
    int height = 16;          // ascent + descent
    int ascent = 12;
    int descent = 4;
    int internalLeading = 0;
    int externalLeading = 0;
    int averageCharWidth = 8;
    int maxCharWidth = 8;
};

// Fixed: the desktop's fixed-pitch font at the UI font's size, for text
// that keeps its columns.
enum class FontRole { Ui, UiBold, Printer, Fixed };
constexpr std::size_t FontRoleCount = 4;

// A surface to draw on: the backing store of a top-level window, a printer
// page or an image. Coordinates are the canvas's own pixels; the device
// context translates and clips before it calls these.
class Canvas {
public:
    virtual ~Canvas() = default;
    virtual void setClip(const RECT& rect) = 0;  // drawing outside is dropped
    virtual void fillRect(const RECT& rect, COLORREF color) = 0;
    virtual void drawLine(int x1, int y1, int x2, int y2, COLORREF color) = 0;
    // (x, y) is the top-left corner of the text's cell.
    virtual void drawText(int x, int y, std::string_view utf8, COLORREF color) = 0;
    virtual void drawImage(const RECT& target, int width, int height, const std::uint32_t* argb) = 0;
    virtual int textWidth(std::string_view utf8) = 0;
    virtual FontMetrics metrics() = 0;
    virtual void setFont(FontRole role) = 0;
    virtual int dpiX() { return 96; }
    virtual int dpiY() { return 96; }
};

enum class SurfaceKind {
    Main,    // an overlapped window: caption and frame by the desktop
    Dialog,  // a modal or modeless dialog box, owned by its owner
    Popup,   // a menu pop-up: no frame, closes when another window is clicked
};

struct SurfaceInfo {
    SurfaceKind kind = SurfaceKind::Main;
    std::string title;
    std::string className;
    RECT rect;          // the layer's area (menu bar and client), screen coordinates
    HWND owner = 0;     // the owner's top-level window, 0 for none
    bool resizable = false;
    bool minimizable = false;
    bool maximizable = false;  // WS_MAXIMIZEBOX on a Main surface
};

struct SizeHints {
    int minWidth = 0;
    int minHeight = 0;
    int maxWidth = 0;   // 0: no limit
    int maxHeight = 0;
    int heightStep = 0; // 0: any height
    int baseHeight = 0; // heights are baseHeight + n * heightStep
};

struct MessageBoxRecord {
    HWND owner = 0;
    std::string text;
    std::string caption;
    UINT type = 0;
};

struct ClipboardItem {
    std::string mimeType;   // "text/plain;charset=utf-8", "text/rtf", ...
    std::string bytes;
};

// Reads what a fetch of the desktop clipboard hands over; the bytes are
// valid during the call only, so a large text is not copied on its way.
using ClipboardReader = std::function<void(const std::string& mimeType, std::string_view bytes)>;

class PrinterDevice {
public:
    virtual ~PrinterDevice() = default;
    virtual bool startDocument(const std::string& title) = 0;
    virtual Canvas* beginPage() = 0;
    virtual void endPage() = 0;
    virtual bool endDocument() = 0;
    virtual void abortDocument() = 0;
    virtual int pageWidth() = 0;   // device units (VERTRES / HORZRES)
    virtual int pageHeight() = 0;
    virtual int dpiX() = 0;
    virtual int dpiY() = 0;
    // A canvas with the printer's font for measuring text before a page is
    // begun (GetTextMetrics right after CreateDC); null: measure on a page.
    virtual Canvas* measuringCanvas() { return nullptr; }
    // The file an ended job was written to, for the user to find it; empty
    // when the job went to a printer (or nowhere).
    virtual std::string writtenFile() const { return {}; }
};

// Modifier state that travels with input.
enum Modifier : unsigned {
    ModShift = 1,
    ModControl = 2,
    ModAlt = 4,
};

enum class MouseButton { Left, Right, Middle, None };

struct InputEvent {
    enum class Kind {
        KeyDown,       // vk, text, modifiers, autoRepeat
        KeyUp,         // vk, modifiers
        MouseDown,     // button, point, modifiers
        MouseUp,
        MouseDoubleClick,
        MouseMove,
        MouseWheel,    // wheelDelta (120 a notch, positive away from the user)
        Expose,        // rect in surface coordinates
        Resized,       // the user resized the surface: width, height
        Moved,         // the user moved it: point is the new top-left in screen coordinates
        CloseRequested,
        Activated,     // the surface became the active window
        Deactivated,
        Minimized,
        Restored,
    };
    Kind kind = Kind::KeyDown;
    HWND surface = 0;           // the top-level window
    unsigned vk = 0;
    std::u32string text;        // what the key types under the current layout
    unsigned modifiers = 0;
    bool autoRepeat = false;
    MouseButton button = MouseButton::None;
    POINT point;                // surface coordinates for mouse events
    int wheelDelta = 0;
    RECT rect;
    int width = 0;
    int height = 0;
};

class InputSink {
public:
    virtual ~InputSink() = default;
    virtual void deliver(const InputEvent& event) = 0;
};

class Backend {
public:
    virtual ~Backend() = default;
    virtual const char* name() const = 0;

    // Metrics and palette.
    virtual FontMetrics uiFontMetrics() = 0;
    virtual SIZE screenSize() = 0;
    // Every screen that exists now, the primary one first; screen coordinates.
    virtual std::vector<RECT> screenRects()
    {
        const SIZE size = screenSize();
        return { RECT { 0, 0, size.cx, size.cy } };
    }
    virtual COLORREF systemColor(int index) = 0;
    // Offscreen canvas for measuring text without a surface.
    virtual Canvas* measuringCanvas() = 0;
    // The width a top-level window needs for the window manager to show its
    // whole caption beside its buttons; 0: any width will do.
    virtual int captionWidth(const std::string& caption) { return 0; }

    // Surfaces: one per top-level window of the layer.
    virtual void createSurface(HWND window, const SurfaceInfo& info) = 0;
    virtual void destroySurface(HWND window) = 0;
    virtual void showSurface(HWND window, bool visible, bool activate) = 0;
    virtual void moveSurface(HWND window, const RECT& screenRect) = 0;
    virtual void setSurfaceTitle(HWND window, const std::string& title) = 0;
    virtual void setSurfaceTopmost(HWND window, bool topmost) = 0;
    virtual void setSurfaceSizeHints(HWND window, const SizeHints& hints) = 0;
    virtual void setSurfaceMinimized(HWND window, bool minimized) = 0;
    virtual void setSurfaceEnabled(HWND window, bool enabled) = 0;
    virtual void setSurfaceIcon(HWND window, const std::vector<std::pair<int, const std::uint32_t*>>& sizes) = 0;
    virtual void activateSurface(HWND window) = 0;
    virtual void setCursorShape(HWND window, int cursorId) = 0;

    // Painting: the canvas covers the whole surface; endPaint shows the
    // dirty rectangle on the screen.
    virtual Canvas* beginPaint(HWND window) = 0;
    virtual void endPaint(HWND window, const RECT& dirty) = 0;
    // Puts what the surface's paints left unshown on the screen now, not
    // when the layer next waits: for a paint the program asked to see at
    // once (UpdateWindow).
    virtual void showPainted(HWND /*window*/) { }

    // Input arrives through the sink.
    virtual void setInputSink(InputSink* sink) = 0;
    // Blocks until input was delivered or timeoutMs passed (-1: no limit).
    // Called by GetMessage only while the queue is empty.
    virtual void waitForInput(int timeoutMs) = 0;
    // Takes in what the desktop has delivered meanwhile (input, exposures,
    // clipboard changes) without waiting; PeekMessage calls it when it
    // finds nothing. The headless backend's input comes from the tests, so
    // there it has nothing to do.
    virtual void pollInput() {}
    // Input on the descriptor (the session's socket) ends waitForInput too;
    // -1 stops watching. The core reads it, never the backend.
    virtual void watchDescriptor(int /*descriptor*/) { }
    // Milliseconds; the headless backend runs a virtual clock.
    virtual std::uint32_t tickCount() = 0;
    // PeekMessage found nothing: a program polling the queue gives up its
    // turn. The headless backend lets a millisecond of its clock pass, so a
    // bounded wait in a PeekMessage loop ends there too.
    virtual void yieldAfterEmptyPeek() { }

    virtual void beep(UINT type) = 0;
    // A value answers the box without showing it (headless tests); none
    // means the core runs the layer's own message-box dialog.
    virtual std::optional<int> answerMessageBox(const MessageBoxRecord& box) = 0;

    // The desktop clipboard. publish hands every format over at once. fetch
    // is false while this program owns the clipboard; otherwise it hands
    // read the content of the first of the wanted mime types that the owner
    // offers (not called when it offers none). Only that one is
    // transferred, since a text may be large.
    virtual void publishClipboard(const std::vector<ClipboardItem>& items) = 0;
    virtual bool fetchClipboard(const std::vector<std::string>& wanted, const ClipboardReader& read) = 0;
    virtual bool clipboardHasText() = 0;

    virtual std::unique_ptr<PrinterDevice> createPrinter(const std::string& driver, const std::string& device,
                                                         const std::string& port) = 0;

    // Tells the user that a print job was written to a file, through the
    // desktop's notification service; false when there is none to tell.
    virtual bool announceWrittenFile(const std::string& path) { return false; }

    // Starts a program; false when it could not be started.
    virtual bool launchProgram(const std::vector<std::string>& argv, int showCommand) = 0;
    // True when WinExec must hand its programs to launchProgram instead of
    // starting them itself: a test's stand-in that only records them.
    virtual bool recordsProgramStarts() const { return false; }

    // The win.ini "device" entry (device,driver,port) to write when the
    // layer creates win.ini: the desktop's default printer. Empty: leave
    // the entry out (the headless backend; tests bring their own).
    virtual std::string defaultPrinterEntry() { return {}; }

    // What hears the layer's changes for assistive technology; it lives as
    // long as the backend. Null: the backend has no such bridge.
    virtual AccessibleListener* accessibleListener() { return nullptr; }
};

// The backend in use; set once by the platform's main() or a test fixture.
Backend& backend();
void setBackend(Backend* backend);
bool hasBackend();

}  // namespace platform
