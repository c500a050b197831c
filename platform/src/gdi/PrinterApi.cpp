// Printer device contexts, the printing escapes and device capabilities.
#include "gdi/GdiAccess.h"

#include <cstring>

using platform::DeviceContext;
using platform::PrinterDc;

namespace {

constexpr double millimetresPerInch = 25.4;
constexpr int screenBitsPerPixel = 24;

// Takes at most count bytes but never runs past the terminator: "Report" with count 3 gives "Rep",
// while a negative or too large count gives the whole name. The text must be terminated even when
// count is given, because strlen reads it first.
std::string documentName(int count, LPCSTR in)
{
    if (in == nullptr)
        return {};
    const size_t length = std::strlen(in);
    return std::string(in, count >= 0 && static_cast<size_t>(count) < length ? static_cast<size_t>(count) : length);
}

// Fractions are cut off: 2480 pixels at 300 dpi are 209.97 mm and give 209. A resolution of 0 or
// less gives 0 instead of a division by zero.
int millimetres(int pixels, int dpi)
{
    return dpi > 0 ? static_cast<int>(pixels * millimetresPerInch / dpi) : 0;
}

}  // namespace

// The backend is checked before it is used, and 0 is returned if it has no such printer. Ownership
// passes from the device to the PrinterDc, then to the device context and into the table.
HDC CreateDC(LPCSTR driver, LPCSTR device, LPCSTR port, const void* initData)
{
    if (driver == nullptr || device == nullptr || !platform::hasBackend())
        return 0;
    auto printer = platform::backend().createPrinter(driver, device, port ? port : "");
    if (!printer)
        return 0;
    return platform::DcTable::current().add(std::make_unique<DeviceContext>(std::make_unique<PrinterDc>(std::move(printer))));
}

BOOL DeleteDC(HDC hdc)
{
    return platform::DcTable::current().remove(hdc) ? TRUE : FALSE;
}

// Only printer contexts take escapes; others get 0, the same answer as for an unknown escape.
// Failures inside PrinterDc come back as negative values, so callers should test for a result
// above 0.
int Escape(HDC hdc, int escape, int count, LPCSTR in, void* out)
{
    DeviceContext* dc = platform::deviceContext(hdc);
    PrinterDc* printer = dc ? dc->printer() : nullptr;
    if (printer == nullptr)
        return 0;
    switch (escape) {
    case STARTDOC:
        return printer->startDocument(documentName(count, in));
    case NEWFRAME:
        return printer->newFrame();
    case ENDDOC:
        return printer->endDocument();
    case ABORTDOC:
        return printer->abortDocument();
    default:
        return 0;  // not implemented
    }
}

int GetDeviceCaps(HDC hdc, int index)
{
    DeviceContext* dc = platform::deviceContext(hdc);
    if (dc == nullptr)
        return 0;
    int width = 0, height = 0, dpiX = 96, dpiY = 96, bits = screenBitsPerPixel;
    // A printer context reports its page; any other reports the whole screen, not its window or
    // clip, with the resolution of its measuring canvas.
    if (PrinterDc* printer = dc->printer()) {
        width = printer->pageWidth();
        height = printer->pageHeight();
        dpiX = printer->dpiX();
        dpiY = printer->dpiY();
    } else {
        const SIZE screen = platform::backend().screenSize();
        width = screen.cx;
        height = screen.cy;
        platform::Canvas* canvas = dc->measuring();
        dpiX = canvas->dpiX();
        dpiY = canvas->dpiY();
    }
    switch (index) {
    case HORZRES:
        return width;
    case VERTRES:
        return height;
    case HORZSIZE:
        return millimetres(width, dpiX);
    case VERTSIZE:
        return millimetres(height, dpiY);
    case LOGPIXELSX:
        return dpiX;
    case LOGPIXELSY:
        return dpiY;
    case BITSPIXEL:
        return bits;
    default:
        return 0;
    }
}
