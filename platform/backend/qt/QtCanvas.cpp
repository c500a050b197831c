#include "qt/QtCanvas.h"

#include "qt/FontMeasurements.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPaintDevice>
#include <QString>

#include <algorithm>
#include <cmath>

namespace qtbackend {

using platform::FontMetrics;
using platform::FontRole;

// Text is set glyph after glyph, each at its own advance, with no kerning
// or ligatures, as the layer's programs were laid out for. It spares a
// start the text shaper's tables (about 0.7 MiB) and a repaint its work;
// scripts that cannot be written without shaping are shaped all the same.
QFont CanvasFonts::uiFont()
{
    QFont font = QGuiApplication::font();
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

CanvasFonts CanvasFonts::desktop()
{
    CanvasFonts fonts;
    fonts.ui = uiFont();
    fonts.uiBold = fonts.ui;
    fonts.uiBold.setBold(true);
    // Paper wants a steady size whatever the desktop's UI scale: the UI
    // family at 10 points, measured in the printer's own units.
    fonts.printer = fonts.ui;
    fonts.printer.setPointSizeF(10.0);
    fonts.fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fonts.fixed.setStyleHint(QFont::Monospace);
    fonts.fixed.setStyleStrategy(QFont::PreferNoShaping);
    if (fonts.ui.pointSizeF() > 0)
        fonts.fixed.setPointSizeF(fonts.ui.pointSizeF());
    return fonts;
}

QColor toQColor(COLORREF color)
{
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

COLORREF toColorRef(const QColor& color)
{
    return RGB(static_cast<BYTE>(color.red()), static_cast<BYTE>(color.green()), static_cast<BYTE>(color.blue()));
}

namespace {

// Dialog layouts are measured in units of the average character: half the
// mean advance of the 52 Latin letters, rounded as dialog base units always
// were, but never narrower than the widest digit. A font's declared average
// (of all its glyphs, many narrow) is well below that for today's UI fonts,
// and labels sized with it get clipped. The fonts the layouts were made for
// had digits as wide as their average character, and columns of numbers
// (the tape's 24 characters, a field for a count) are sized on that; a UI
// font whose digits are wider than its letters would cut them.
int averageCharacterWidth(const QFontMetrics& fm)
{
    static const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    const int letterMean = (fm.horizontalAdvance(letters) / 26 + 1) / 2;
    // The digits' true advance, rounded up: a rounded-down unit falls a
    // little short on every character of a long label.
    const QFontMetricsF exact(fm);
    qreal widestDigit = 0;
    for (char digit = '0'; digit <= '9'; ++digit)
        widestDigit = std::max(widestDigit, exact.horizontalAdvance(QLatin1Char(digit)));
    return std::max({1, letterMean, static_cast<int>(std::ceil(widestDigit - 0.01))});
}

}  // namespace

FontMetrics metricsOf(const QFont& font, QPaintDevice* device)
{
    return metricsOf(device ? QFontMetrics(font, device) : QFontMetrics(font));
}

FontMetrics metricsOf(const QFontMetrics& fm)
{
    FontMetrics m;
    m.ascent = fm.ascent();
    m.descent = fm.descent();
    m.height = fm.height();
    m.externalLeading = fm.leading() > 0 ? fm.leading() : 0;
    m.internalLeading = 0;
    m.averageCharWidth = averageCharacterWidth(fm);
    m.maxCharWidth = fm.maxWidth();
    return m;
}

QtCanvas::QtCanvas(QPaintDevice* device, CanvasFonts fonts, FontRole role)
    : m_device(device), m_fonts(std::move(fonts)), m_role(role)
{
    begin();
}

QtCanvas::~QtCanvas() { finish(); }

void QtCanvas::begin()
{
    if (!m_device || !m_painter.begin(m_device))
        return;
    m_painter.setRenderHint(QPainter::TextAntialiasing, true);
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    m_painter.setFont(currentFont());
    if (m_clipped)
        m_painter.setClipRect(m_clip);
}

void QtCanvas::finish()
{
    if (m_painter.isActive())
        m_painter.end();
}

void QtCanvas::retarget(QPaintDevice* device)
{
    finish();
    if (!device || !m_device || device->logicalDpiX() != m_device->logicalDpiX()
        || device->logicalDpiY() != m_device->logicalDpiY())
        m_measurements = {};
    m_device = device;
    begin();
}

void QtCanvas::startOver(FontRole role)
{
    if (m_fonts.ui != CanvasFonts::uiFont()) {
        m_fonts = CanvasFonts::desktop();
        m_measurements = {};
    }
    m_role = role;
    m_clipped = false;
    if (!m_painter.isActive()) {
        begin();
        return;
    }
    m_painter.setClipping(false);
    m_painter.setFont(currentFont());
}

const QFont& QtCanvas::currentFont() const
{
    switch (m_role) {
    case FontRole::UiBold: return m_fonts.uiBold;
    case FontRole::Printer: return m_fonts.printer;
    case FontRole::Fixed: return m_fonts.fixed;
    case FontRole::Ui: break;
    }
    return m_fonts.ui;
}

void QtCanvas::setClip(const RECT& rect)
{
    m_clip = QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    if (m_clip.width() < 0 || m_clip.height() < 0)
        m_clip = QRect();
    m_clipped = true;
    if (m_painter.isActive())
        m_painter.setClipRect(m_clip);
}

void QtCanvas::fillRect(const RECT& rect, COLORREF color)
{
    if (!m_painter.isActive() || rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    m_painter.fillRect(QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top), toQColor(color));
}

void QtCanvas::drawLine(int x1, int y1, int x2, int y2, COLORREF color)
{
    if (!m_painter.isActive() || (x1 == x2 && y1 == y2))
        return;
    // A line leaves out its end point, so that lines drawn end to end
    // never paint a pixel twice. Straight lines are filled spans.
    if (y1 == y2) {
        fillRect(RECT{std::min(x1, x2 + 1), y1, std::max(x1 + 1, x2), y1 + 1}, color);
        return;
    }
    if (x1 == x2) {
        fillRect(RECT{x1, std::min(y1, y2 + 1), x1 + 1, std::max(y1 + 1, y2)}, color);
        return;
    }
    m_painter.setPen(QPen(toQColor(color), 0));
    m_painter.drawLine(x1, y1, x2, y2);
}

void QtCanvas::drawText(int x, int y, std::string_view utf8, COLORREF color)
{
    if (!m_painter.isActive() || utf8.empty())
        return;
    m_painter.setPen(toQColor(color));
    // Each string is shaped once and its glyphs drawn from then on.
    FontMeasurements& font = measurements();
    const QPointF baseline(x, y + font.ascent());
    for (const QGlyphRun& run : font.glyphs(utf8))
        m_painter.drawGlyphRun(baseline, run);
}

void QtCanvas::drawImage(const RECT& target, int width, int height, const std::uint32_t* argb)
{
    if (!m_painter.isActive() || !argb || width <= 0 || height <= 0)
        return;
    // Straight 0xAARRGGBB pixels are exactly QImage's ARGB32 layout.
    QImage image(reinterpret_cast<const uchar*>(argb), width, height, width * 4, QImage::Format_ARGB32);
    m_painter.drawImage(QRect(target.left, target.top, target.right - target.left, target.bottom - target.top), image);
}

int QtCanvas::textWidth(std::string_view utf8) { return measurements().advance(utf8); }

FontMetrics QtCanvas::metrics() { return measurements().metrics(); }

FontMeasurements& QtCanvas::measurements()
{
    std::shared_ptr<FontMeasurements>& slot = m_measurements[static_cast<std::size_t>(m_role)];
    if (!slot)
        slot = FontMeasurements::of(currentFont(), m_device);
    return *slot;
}

void QtCanvas::setFont(FontRole role)
{
    m_role = role;
    if (m_painter.isActive())
        m_painter.setFont(currentFont());
}

int QtCanvas::dpiX() { return m_device ? m_device->logicalDpiX() : 96; }
int QtCanvas::dpiY() { return m_device ? m_device->logicalDpiY() : 96; }

}  // namespace qtbackend
