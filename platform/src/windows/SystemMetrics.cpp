// System metrics, system colours and the cursor.
//
// The desktop draws caption and frame, so their metrics are 0; a border is
// one pixel, as the controls draw it.
#include "layer/Backend.h"
#include "layer/LayerState.h"
#include "menus/WindowMenus.h"

using namespace platform;

int GetSystemMetrics(int index)
{
    SIZE screen = backend().screenSize();
    switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
        return screen.cx;
    case SM_CYSCREEN:
    case SM_CYFULLSCREEN:
        return screen.cy;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return 1;
    case SM_CYCAPTION:
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
    case SM_CXFRAME:
    case SM_CYFRAME:
    case SM_CXSIZE:
    case SM_CYSIZE:
        return 0;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
        return 16;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
        return 32;
    case SM_CYMENU:
        return menuBarRowHeight();
    case SM_MOUSEPRESENT:
        return 1;
    case SM_CXMIN:
    case SM_CXMINTRACK:
        return 32;
    case SM_CYMIN:
    case SM_CYMINTRACK:
        return 16;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
        return 4;
    default:
        return 0;
    }
}

COLORREF GetSysColor(int index) { return backend().systemColor(index); }

HCURSOR LoadCursor(HINSTANCE, LPCSTR name)
{
    // Cursors are the system's own shapes, named by their resource number.
    return IS_INTRESOURCE(name) ? static_cast<HCURSOR>(reinterpret_cast<std::uintptr_t>(name)) : 0;
}

HCURSOR SetCursor(HCURSOR cursor)
{
    HCURSOR old = layer().focus().cursor;
    layer().focus().cursor = cursor;
    HWND window = layer().focus().capture ? layer().focus().capture : layer().focus().active;
    if (const WindowRecord* top = layer().windows.topLevelOf(window))
        backend().setCursorShape(top->handle, cursor);
    return old;
}
