// Brushes, pens and fonts behind their 16-bit handles.
//
// Handle values 1 to 21 are not objects: window classes name a system
// colour as its index + 1 (COLOR_WINDOW + 1), and the drawing calls accept
// such a value wherever a brush is expected. Stock objects have fixed
// handles and are never deleted.
#pragma once

#include "layer/Backend.h"
#include "platform/Types.h"

#include <map>
#include <optional>

namespace platform {

struct GdiObject {
    enum class Kind { Brush, Pen, Font };
    Kind kind = Kind::Brush;
    COLORREF color = 0;
    bool invisible = false;  // the null brush and the null pen
    int width = 1;           // pens
    FontRole font = FontRole::Ui;
    bool stock = false;
};

class GdiObjectTable {
public:
    static constexpr HANDLE lastSystemColorBrush = 21;
    static constexpr HANDLE firstStockHandle = 0x0020;
    static constexpr int stockCount = 18;

    GdiObjectTable();
    // The running layer's, from its LayerState.
    static GdiObjectTable& current();

    HANDLE add(const GdiObject& object);
    bool remove(HANDLE handle);
    // The object, resolving system-colour brush values; none for a bad handle.
    std::optional<GdiObject> find(HANDLE handle) const;
    static HANDLE stockHandle(int index);

private:
    void addStock(int index, const GdiObject& object);

    std::map<HANDLE, GdiObject> m_objects;
    unsigned m_next { firstStockHandle + stockCount };
};

}  // namespace platform
