#include "dialogs/DialogTemplate.h"

#include "layer/Backend.h"
#include "platform/Dialog.h"
#include "platform/Resources.h"

#include <algorithm>

namespace platform {
namespace {

RECT screenRectOf(HWND hwnd)
{
    RECT rect;
    GetWindowRect(hwnd, &rect);
    return rect;
}

POINT keptOnScreen(POINT topLeft, int width, int height)
{
    SIZE screen = backend().screenSize();
    topLeft.x = std::max(0, std::min(topLeft.x, screen.cx - width));
    topLeft.y = std::max(0, std::min(topLeft.y, screen.cy - height));
    return topLeft;
}

// Where a top-level dialog goes, in screen coordinates. A modal frame
// centres the box on its owner (or the screen); otherwise the template's
// position counts from the owner's client area, and DS_ABSALIGN from the
// screen's corner. An owner not yet shown has no size of its own to centre
// on (the calculator's start-up box comes before the first layout), so
// there the template's position counts, as without a modal frame.
POINT placeTopLevel(const DialogTemplate& dialog, HWND owner, const RECT& pixels)
{
    int width = pixels.right - pixels.left;
    int height = pixels.bottom - pixels.top;
    POINT topLeft { pixels.left, pixels.top };
    if (dialog.style & DS_ABSALIGN) {
        // Screen coordinates as given.
    } else if ((dialog.style & DS_MODALFRAME) && (!owner || IsWindowVisible(owner))) {
        RECT around { 0, 0, backend().screenSize().cx, backend().screenSize().cy };
        if (owner)
            around = screenRectOf(owner);
        topLeft = { (around.left + around.right - width) / 2, (around.top + around.bottom - height) / 2 };
    } else if (owner) {
        POINT origin { 0, 0 };
        ClientToScreen(owner, &origin);
        topLeft = { origin.x + pixels.left, origin.y + pixels.top };
    }
    return keptOnScreen(topLeft, width, height);
}

}  // namespace

DialogBaseUnits dialogBaseUnits()
{
    FontMetrics metrics = backend().uiFontMetrics();
    return { std::max(1, metrics.averageCharWidth), std::max(1, metrics.height) };
}

RECT dialogUnitsToPixels(int x, int y, int cx, int cy)
{
    DialogBaseUnits units = dialogBaseUnits();
    int left = x * units.x / 4;
    int top = y * units.y / 8;
    return { left, top, left + cx * units.x / 4, top + cy * units.y / 8 };
}

namespace {

// A captioned box narrower than the window manager needs to show its whole
// caption grows to that width; its controls move right by half the growth,
// so that they stay together in the middle.
int captionGrowth(const DialogTemplate& dialog)
{
    if ((dialog.style & WS_CHILD) || (dialog.style & WS_CAPTION) != WS_CAPTION || !dialog.caption || !*dialog.caption)
        return 0;
    const RECT pixels = dialogUnitsToPixels(0, 0, dialog.cx, dialog.cy);
    return std::max(0, backend().captionWidth(dialog.caption) - (pixels.right - pixels.left));
}

}  // namespace

HWND createDialogWindow(const DialogTemplate& dialog, HINSTANCE instance, HWND owner)
{
    RECT pixels = dialogUnitsToPixels(dialog.x, dialog.y, dialog.cx, dialog.cy);
    pixels.right += captionGrowth(dialog);
    DWORD style = dialog.style & ~WS_VISIBLE;
    POINT topLeft { pixels.left, pixels.top };
    if (!(style & WS_CHILD))
        topLeft = placeTopLevel(dialog, owner, pixels);
    else if (!owner)
        return 0;  // a child dialog needs its parent
    return CreateWindow(DIALOG_CLASS, dialog.caption ? dialog.caption : "", style, topLeft.x, topLeft.y,
                        pixels.right - pixels.left, pixels.bottom - pixels.top, owner, 0, instance, nullptr);
}

bool createDialogItems(const DialogTemplate& dialog, HINSTANCE instance, HWND hwnd)
{
    const int shift = captionGrowth(dialog) / 2;
    for (const DialogItemTemplate& item : dialog.items) {
        RECT pixels = dialogUnitsToPixels(item.x, item.y, item.cx, item.cy);
        pixels.left += shift;
        pixels.right += shift;
        HWND control = CreateWindow(item.className, item.text ? item.text : "", item.style | WS_CHILD, pixels.left,
                                    pixels.top, pixels.right - pixels.left, pixels.bottom - pixels.top, hwnd,
                                    static_cast<HMENU>(static_cast<WORD>(item.id)), instance, nullptr);
        if (!control)
            return false;
        // Template order is the keyboard's order: each control goes below the ones before it.
        SetWindowPos(control, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOREDRAW);
    }
    return true;
}

}  // namespace platform
