/*
 * Keeps the brushes, pens and fonts of the running layer in a map from handle to object. The
 * constructor enters the stock objects at fixed handles, and add hands out the values above them.
 * Lookups and removals treat the system-colour values 1 to 21 apart, as these have no entry in the
 * map. find returns a copy, so changing the result leaves the table as it was.
 */
#include "gdi/GdiObjectTable.h"

#include "layer/LayerState.h"
#include "platform/Gdi.h"

namespace platform {

namespace {

GdiObject brush(COLORREF color, bool invisible = false)
{
    GdiObject object;
    object.color = color;
    object.invisible = invisible;
    object.stock = true;
    return object;
}

// Builds on brush for the colour and the stock mark, so the kind has to be changed afterwards.
GdiObject pen(COLORREF color, bool invisible = false)
{
    GdiObject object = brush(color, invisible);
    object.kind = GdiObject::Kind::Pen;
    return object;
}

GdiObject font(FontRole role)
{
    GdiObject object;
    object.kind = GdiObject::Kind::Font;
    object.font = role;
    object.stock = true;
    return object;
}

}  // namespace

GdiObjectTable& GdiObjectTable::current() { return *layer().gdiObjects; }

GdiObjectTable::GdiObjectTable()
{
    addStock(WHITE_BRUSH, brush(RGB(255, 255, 255)));
    addStock(LTGRAY_BRUSH, brush(RGB(192, 192, 192)));
    addStock(GRAY_BRUSH, brush(RGB(128, 128, 128)));
    addStock(DKGRAY_BRUSH, brush(RGB(64, 64, 64)));
    addStock(BLACK_BRUSH, brush(RGB(0, 0, 0)));
    addStock(NULL_BRUSH, brush(0, true));
    addStock(WHITE_PEN, pen(RGB(255, 255, 255)));
    addStock(BLACK_PEN, pen(RGB(0, 0, 0)));
    addStock(NULL_PEN, pen(0, true));
    addStock(ANSI_FIXED_FONT, font(FontRole::Fixed));
    addStock(SYSTEM_FONT, font(FontRole::Ui));
    addStock(DEFAULT_GUI_FONT, font(FontRole::Ui));
}

void GdiObjectTable::addStock(int index, const GdiObject& object)
{
    m_objects[stockHandle(index)] = object;
}

// Maps index 0 to 0x20 and index 17 to 0x31; anything outside gives 0. A handle returned here may
// still have no object, since not every index is filled.
HANDLE GdiObjectTable::stockHandle(int index)
{
    if (index < 0 || index >= stockCount)
        return 0;
    return static_cast<HANDLE>(firstStockHandle + index);
}

HANDLE GdiObjectTable::add(const GdiObject& object)
{
    // Wraps round the handle space, skipping handles still in use.
    for (unsigned tries = 0; tries < 0x10000; ++tries) {
        if (m_next > 0xFFFF)
            m_next = firstStockHandle + stockCount;
        const auto handle = static_cast<HANDLE>(m_next++);
        if (m_objects.count(handle) == 0) {
            m_objects[handle] = object;
            // An object copied from a stock one must lose the mark, or remove would never erase
            // it.
            m_objects[handle].stock = false;
            return handle;
        }
    }
    // Every value was tried and found in use; 0 serves as the failure handle.
    return 0;
}

// Stock objects and system-colour values report success but stay usable. False is left for handles
// that name nothing.
bool GdiObjectTable::remove(HANDLE handle)
{
    auto it = m_objects.find(handle);
    if (it == m_objects.end())
        return handle >= 1 && handle <= lastSystemColorBrush;
    if (!it->second.stock)
        m_objects.erase(it);
    return true;
}

std::optional<GdiObject> GdiObjectTable::find(HANDLE handle) const
{
    if (handle >= 1 && handle <= lastSystemColorBrush) {
        GdiObject object;
        // The value is the colour index + 1, so 6 reads system colour 5. The colour is read at
        // each lookup and not stored.
        object.color = GetSysColor(handle - 1);
        object.stock = true;
        return object;
    }
    auto it = m_objects.find(handle);
    if (it == m_objects.end())
        return std::nullopt;
    return it->second;
}

}  // namespace platform
