// Device contexts for the window manager and the printers,
// and the colour of a class brush.
#include "gdi/DeviceContexts.h"

#include "gdi/DcTable.h"
#include "gdi/GdiObjectTable.h"
#include "layer/Backend.h"

namespace platform {

HDC createDeviceContext(Canvas* canvas, POINT origin, RECT clip, HWND window)
{
    return DcTable::current().add(std::make_unique<DeviceContext>(canvas, origin, clip, window));
}

void destroyDeviceContext(HDC hdc)
{
    DcTable::current().remove(hdc);
}

Canvas* canvasOf(HDC hdc)
{
    DeviceContext* context = DcTable::current().find(hdc);
    return context ? context->rawCanvas() : nullptr;
}

bool brushColor(HBRUSH brush, COLORREF* color)
{
    auto object = GdiObjectTable::current().find(brush);
    if (!object || object->kind != GdiObject::Kind::Brush || object->invisible)
        return false;
    if (color)
        *color = object->color;
    return true;
}

}  // namespace platform
