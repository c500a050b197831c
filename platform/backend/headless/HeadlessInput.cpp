// The test hooks that give input as the desktop would: keys, typing with a
// US layout, the mouse, and what the user does to a window's frame.
#include "headless/HeadlessBackend.h"

#include <cstdio>
#include <cstdlib>

namespace headless {

namespace {

using platform::InputEvent;

// Asks for the current backend and not for the one install() owns, so these hooks also work on a
// backend made by createHeadlessBackend().
HeadlessBackend& backendOrDie()
{
    HeadlessBackend* b = currentBackend();
    if (!b) {
        std::fprintf(stderr, "headless: install() was not called\n");
        std::abort();
    }
    return *b;
}

InputEvent eventFor(InputEvent::Kind kind, HWND surface)
{
    InputEvent event;
    event.kind = kind;
    event.surface = surface;
    return event;
}

HWND topLevelOf(HWND hwnd)
{
    HWND top = hwnd;
    // Climbs only while the window has WS_CHILD. An owned dialog or pop-up lacks that style, so it
    // counts as its own top level. The result is null when the handle is null or the parents run
    // out.
    while (top && (GetWindowLong(top, GWL_STYLE) & WS_CHILD))
        top = GetParent(top);
    return top;
}

// Keys reach the surface the desktop has active.
void key(InputEvent::Kind kind, unsigned vk, unsigned modifiers, std::u32string text)
{
    InputEvent event = eventFor(kind, GetActiveWindow());
    event.vk = vk;
    event.modifiers = modifiers;
    event.text = std::move(text);
    backendOrDie().deliver(event);
}

// Pointer input at a point of a window's client area, for its top-level
// surface.
InputEvent pointerEvent(InputEvent::Kind kind, HWND window, POINT clientPoint, unsigned modifiers)
{
    HWND top = topLevelOf(window);
    RECT topRect {};
    // ClientToScreen() converts in place, so it works on a copy.
    POINT screen = clientPoint;
    if (!top || !GetWindowRect(top, &topRect) || !ClientToScreen(window, &screen)) {
        std::fprintf(stderr, "headless: mouse input for a window that does not exist (%u)\n", window);
        std::abort();
    }
    InputEvent event = eventFor(kind, top);
    // The event's point counts from the top-level window's outer corner, frame included, not from
    // its client area. With that corner at (100, 50), a click that falls on screen point (120, 90)
    // becomes (20, 40).
    event.point = POINT { screen.x - topRect.left, screen.y - topRect.top };
    event.modifiers = modifiers;
    return event;
}

void mouse(InputEvent::Kind kind, HWND window, POINT clientPoint, unsigned modifiers)
{
    InputEvent event = pointerEvent(kind, window, clientPoint, modifiers);
    // A move carries no button; presses, releases and double clicks from here are always the left
    // one.
    event.button = kind == InputEvent::Kind::MouseMove ? platform::MouseButton::None : platform::MouseButton::Left;
    backendOrDie().deliver(event);
}

// A vk of 0 means that the character has no key on this layout.
struct KeyStroke {
    unsigned vk = 0;
    bool shift = false;
};

// Where a character lies on a US keyboard.
KeyStroke usKeyFor(char32_t c)
{
    // The virtual key of a letter is its capital's ASCII code, and that of a digit its own code.
    // So 'a' and 'A' give the same key and differ only in Shift.
    if (c >= 'a' && c <= 'z')
        return { static_cast<unsigned>(c - 'a' + 'A'), false };
    if (c >= 'A' && c <= 'Z')
        return { static_cast<unsigned>(c), true };
    if (c >= '0' && c <= '9')
        return { static_cast<unsigned>(c), false };
    // The two characters of one key share its code and differ in Shift: ';' and ':' are both 0xBA,
    // and '!' is the key '1' with Shift.
    static constexpr struct {
        char32_t c;
        unsigned vk;
        bool shift;
    } table[] = {
        { ' ', VK_SPACE, false }, { '\n', VK_RETURN, false }, { '\r', VK_RETURN, false }, { '\t', VK_TAB, false },
        { '\b', VK_BACK, false }, { 27, VK_ESCAPE, false },   { ';', 0xBA, false },       { ':', 0xBA, true },
        { '=', 0xBB, false },     { '+', 0xBB, true },        { ',', 0xBC, false },       { '<', 0xBC, true },
        { '-', 0xBD, false },     { '_', 0xBD, true },        { '.', 0xBE, false },       { '>', 0xBE, true },
        { '/', 0xBF, false },     { '?', 0xBF, true },        { '`', 0xC0, false },       { '~', 0xC0, true },
        { '[', 0xDB, false },     { '{', 0xDB, true },        { '\\', 0xDC, false },      { '|', 0xDC, true },
        { ']', 0xDD, false },     { '}', 0xDD, true },        { '\'', 0xDE, false },      { '"', 0xDE, true },
        { '!', '1', true },       { '@', '2', true },         { '#', '3', true },         { '$', '4', true },
        { '%', '5', true },       { '^', '6', true },         { '&', '7', true },         { '*', '8', true },
        { '(', '9', true },       { ')', '0', true },
    };
    for (const auto& entry : table) {
        if (entry.c == c)
            return { entry.vk, entry.shift };
    }
    return { 0, false };  // typed through an input method: text only
}

std::u32string decodeUtf8(std::string_view utf8)
{
    std::u32string out;
    for (std::size_t i = 0; i < utf8.size();) {
        unsigned char lead = static_cast<unsigned char>(utf8[i]);
        // The lead byte's top bits tell the length, and the mask below strips them. For the bytes
        // C3 A9, C3 >> 5 is 6, so the length is 2; C3 & 1F leaves 3, and 3 << 6 | 29 gives E9. A
        // byte that fits no pattern, such as a stray continuation byte, counts as one character of
        // its own value.
        int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 1;
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        // The bound stops a sequence cut off at the end of the string from being read past it;
        // what was gathered so far is still added.
        for (int k = 1; k < length && i + k < utf8.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        out.push_back(c);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

}  // namespace

void keyDown(unsigned vk, unsigned modifiers, std::u32string text)
{
    key(InputEvent::Kind::KeyDown, vk, modifiers, std::move(text));
}

void keyUp(unsigned vk, unsigned modifiers) { key(InputEvent::Kind::KeyUp, vk, modifiers, U""); }

void pressKey(unsigned vk, unsigned modifiers, std::u32string text)
{
    // Only the press carries the text; the release goes out without any, so the character arrives
    // once.
    keyDown(vk, modifiers, std::move(text));
    keyUp(vk, modifiers);
}

void typeText(std::string_view utf8)
{
    for (char32_t c : decodeUtf8(utf8)) {
        KeyStroke stroke = usKeyFor(c);
        // The Enter key types a carriage return on Windows, so a newline in the text is sent as
        // "\r".
        std::u32string text = c == '\n' ? std::u32string(U"\r") : std::u32string(1, c);
        // Shift is sent only as a modifier of the stroke, with no key events of its own. A
        // character without a key goes out with vk 0, and its text alone tells what was typed.
        pressKey(stroke.vk, stroke.shift ? Shift : 0, text);
    }
}

void click(HWND window, POINT point, unsigned modifiers)
{
    mouseDown(window, point, modifiers);
    mouseUp(window, point, modifiers);
}

// Sends press, release, double click, release. The second press arrives as the double-click event
// in place of a second MouseDown, as Windows reports it.
void doubleClick(HWND window, POINT point, unsigned modifiers)
{
    click(window, point, modifiers);
    mouse(InputEvent::Kind::MouseDoubleClick, window, point, modifiers);
    mouseUp(window, point, modifiers);
}

void wheel(HWND window, POINT point, int delta, unsigned modifiers)
{
    // Built without mouse(), so the event keeps its default button.
    InputEvent event = pointerEvent(InputEvent::Kind::MouseWheel, window, point, modifiers);
    event.wheelDelta = delta;
    backendOrDie().deliver(event);
}

void mouseDown(HWND window, POINT point, unsigned modifiers) { mouse(InputEvent::Kind::MouseDown, window, point, modifiers); }
void mouseMove(HWND window, POINT point, unsigned modifiers) { mouse(InputEvent::Kind::MouseMove, window, point, modifiers); }
void mouseUp(HWND window, POINT point, unsigned modifiers) { mouse(InputEvent::Kind::MouseUp, window, point, modifiers); }

void resizeByUser(HWND topLevel, int width, int height)
{
    InputEvent event = eventFor(InputEvent::Kind::Resized, topLevel);
    event.width = width;
    event.height = height;
    if (HeadlessSurface* s = backendOrDie().surface(topLevel)) {
        // The desktop has resized the surface before the layer hears of it.
        RECT r = s->info.rect;
        // The top left corner stays and the window grows to the right and down: (100, 50, 300,
        // 200) resized to 400 x 300 becomes (100, 50, 500, 350). moveSurface() also resizes the
        // canvas, so a repaint caused by the event finds it at the new size.
        backendOrDie().moveSurface(topLevel, RECT { r.left, r.top, r.left + width, r.top + height });
    }
    backendOrDie().deliver(event);
}

// Only asks: the surface stays until the program's side destroys it, so a program may refuse to
// close.
void closeByUser(HWND topLevel) { backendOrDie().deliver(eventFor(InputEvent::Kind::CloseRequested, topLevel)); }

void minimizeByUser(HWND topLevel)
{
    // The flag changes before the event goes out, so code run by the event already sees the
    // surface minimized.
    if (HeadlessSurface* s = backendOrDie().surface(topLevel))
        s->minimized = true;
    backendOrDie().deliver(eventFor(InputEvent::Kind::Minimized, topLevel));
}

void restoreByUser(HWND topLevel)
{
    // The same order as for minimizing: the surface is restored first and the layer told
    // afterwards.
    if (HeadlessSurface* s = backendOrDie().surface(topLevel))
        s->minimized = false;
    backendOrDie().deliver(eventFor(InputEvent::Kind::Restored, topLevel));
}

}  // namespace headless
