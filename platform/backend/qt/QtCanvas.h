// A Canvas drawn with QPainter: the backing image of a surface, a printer
// page or the offscreen image used for measuring text.
#pragma once

#include "layer/Backend.h"

#include <QFont>
#include <QPainter>

#include <array>
#include <memory>

class QFontMetrics;
class QPaintDevice;

namespace qtbackend {

class FontMeasurements;

// The fonts a canvas draws with. The printer font is resolved against the
// device so that its metrics come out in device units.
struct CanvasFonts {
    QFont ui;
    QFont uiBold;
    QFont printer;
    QFont fixed;
    static CanvasFonts desktop();
    // The desktop's UI font as the layer draws and measures it.
    static QFont uiFont();
};

class QtCanvas final : public platform::Canvas {
public:
    QtCanvas(QPaintDevice* device, CanvasFonts fonts, platform::FontRole role);
    ~QtCanvas() override;

    // Ends painting on the current device and starts on another one (a
    // surface's image is reallocated when the surface grows).
    void retarget(QPaintDevice* device);
    void finish();
    // Ready for the next paint on the same device, as a new canvas would be
    // (no clip, the role's font; the desktop's fonts again if they changed),
    // without starting to paint on the device again.
    void startOver(platform::FontRole role);

    // Canvas
    void setClip(const RECT& rect) override;
    void fillRect(const RECT& rect, COLORREF color) override;
    void drawLine(int x1, int y1, int x2, int y2, COLORREF color) override;
    void drawText(int x, int y, std::string_view utf8, COLORREF color) override;
    void drawImage(const RECT& target, int width, int height, const std::uint32_t* argb) override;
    int textWidth(std::string_view utf8) override;
    platform::FontMetrics metrics() override;
    void setFont(platform::FontRole role) override;
    int dpiX() override;
    int dpiY() override;

private:
    void begin();
    const QFont& currentFont() const;
    FontMeasurements& measurements();

    QPaintDevice* m_device = nullptr;
    QPainter m_painter;
    CanvasFonts m_fonts;
    platform::FontRole m_role = platform::FontRole::Ui;
    // One per font role, looked up when the role is first used.
    std::array<std::shared_ptr<FontMeasurements>, platform::FontRoleCount> m_measurements;
    QRect m_clip;
    bool m_clipped = false;
};

QColor toQColor(COLORREF color);
COLORREF toColorRef(const QColor& color);
platform::FontMetrics metricsOf(const QFont& font, QPaintDevice* device);
platform::FontMetrics metricsOf(const QFontMetrics& metrics);

}  // namespace qtbackend
