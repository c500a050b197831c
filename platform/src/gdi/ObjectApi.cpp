// Brushes, pens, fonts and their selection into device contexts.
#include "gdi/GdiAccess.h"
#include "gdi/GdiObjectTable.h"

#include <utility>

using platform::GdiObject;
using platform::GdiObjectTable;

HBRUSH CreateSolidBrush(COLORREF color)
{
    GdiObject brush;
    brush.color = color;
    return GdiObjectTable::current().add(brush);
}

HPEN CreatePen(int style, int width, COLORREF color)
{
    GdiObject pen;
    pen.kind = GdiObject::Kind::Pen;
    pen.color = color;
    pen.width = width < 1 ? 1 : width;
    // Dashed styles are drawn solid; PS_NULL (5) draws nothing.
    constexpr int nullStyle = 5;
    pen.invisible = style == nullStyle;
    return GdiObjectTable::current().add(pen);
}

HGDIOBJ GetStockObject(int index)
{
    const HANDLE handle = GdiObjectTable::stockHandle(index);
    return GdiObjectTable::current().find(handle) ? handle : 0;
}

// Returns the object of the same kind selected before; a context that never
// had one selected reports the stock default (white brush, black pen, system font).
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object)
{
    platform::DeviceContext* dc = platform::deviceContext(hdc);
    auto found = GdiObjectTable::current().find(object);
    if (dc == nullptr || !found)
        return 0;
    platform::DcState& state = dc->state();
    auto swap = [object](HANDLE& slot, int stockDefault) {
        const HANDLE previous = std::exchange(slot, object);
        return previous != 0 ? previous : GdiObjectTable::stockHandle(stockDefault);
    };
    switch (found->kind) {
    case GdiObject::Kind::Brush:
        return swap(state.brush, WHITE_BRUSH);
    case GdiObject::Kind::Pen:
        return swap(state.pen, BLACK_PEN);
    case GdiObject::Kind::Font:
        return swap(state.font, SYSTEM_FONT);
    }
    return 0;
}

// A context that still has the object selected falls back to its default
// one, because a lookup of the deleted handle finds nothing.
BOOL DeleteObject(HGDIOBJ object)
{
    return GdiObjectTable::current().remove(object) ? TRUE : FALSE;
}
