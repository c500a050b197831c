#include "framework/Framework.h"

#include "framework/WindowObject.h"

namespace {

HINSTANCE g_moduleInstance = 0;
HINSTANCE g_previousInstance = 0;
WORD g_horizontalBaseUnit = 8;
WORD g_verticalBaseUnit = 16;

}  // namespace

void initFramework(HINSTANCE instance, HINSTANCE previous)
{
    g_moduleInstance = instance;
    g_previousInstance = previous;
    LONG units = GetDialogBaseUnits();
    g_horizontalBaseUnit = LOWORD(static_cast<DWORD>(units));
    g_verticalBaseUnit = HIWORD(static_cast<DWORD>(units));
}

HINSTANCE moduleInstance() { return g_moduleInstance; }

HINSTANCE previousInstance() { return g_previousInstance; }

WORD dialogUnitsToPixels(int units, int divisor)
{
    WORD base = divisor == 4 ? g_horizontalBaseUnit : g_verticalBaseUnit;
    // The product keeps its low 16 bits and divides as an unsigned 16-bit
    // number, as the layout code has always computed it.
    WORD product = static_cast<WORD>(units * base);
    return static_cast<WORD>(product / static_cast<WORD>(divisor));
}
