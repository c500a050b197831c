#include "qt/FontMeasurements.h"

#include "qt/QtCanvas.h"

#include <QPaintDevice>
#include <QString>
#include <QTextLayout>

#include <vector>

namespace qtbackend {

namespace {

// A program measures a handful of strings: its labels, menu items and
// numbers. Past this many the table starts over rather than grow.
constexpr std::size_t kMaxStrings = 2048;
// Fonts and resolutions in use at once: the UI font, its bold form and
// the printer's font, on screen and on a printer or two.
constexpr std::size_t kMaxFonts = 16;

int dpiXOf(QPaintDevice* device) { return device ? device->logicalDpiX() : 0; }
int dpiYOf(QPaintDevice* device) { return device ? device->logicalDpiY() : 0; }

}  // namespace

FontMeasurements::FontMeasurements(const QFont& font, QPaintDevice* device)
    : m_font(font), m_deviceFont(device ? QFont(font, device) : font), m_dpiX(dpiXOf(device)), m_dpiY(dpiYOf(device)),
      m_qt(device ? QFontMetrics(font, device) : QFontMetrics(font)), m_ascent(m_qt.ascent())
{
}

std::shared_ptr<FontMeasurements> FontMeasurements::of(const QFont& font, QPaintDevice* device)
{
    static std::vector<std::shared_ptr<FontMeasurements>> known;
    const int dpiX = dpiXOf(device);
    const int dpiY = dpiYOf(device);
    for (const std::shared_ptr<FontMeasurements>& entry : known)
        if (entry->matches(font, dpiX, dpiY))
            return entry;
    // Canvases still drawing keep theirs alive.
    if (known.size() >= kMaxFonts)
        known.clear();
    known.push_back(std::make_shared<FontMeasurements>(font, device));
    return known.back();
}

bool FontMeasurements::matches(const QFont& font, int dpiX, int dpiY) const
{
    return m_dpiX == dpiX && m_dpiY == dpiY && m_font == font;
}

int FontMeasurements::advance(std::string_view utf8) { return shaped(utf8).advance; }

const QList<QGlyphRun>& FontMeasurements::glyphs(std::string_view utf8) { return shaped(utf8).glyphs; }

// One layout gives both: a string measured is nearly always drawn too (a
// label centred or cut to fit), and its shaping is most of either.
const FontMeasurements::Shaped& FontMeasurements::shaped(std::string_view utf8)
{
    const std::string key(utf8);
    if (auto it = m_shaped.find(key); it != m_shaped.end())
        return it->second;
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    QTextLayout layout(text, m_deviceFont);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    Shaped made;
    made.glyphs = layout.glyphRuns();
    // Positions of a laid-out line count from its top; drawing places them
    // on the baseline, as QPainter::drawText does.
    const qreal baseline = line.isValid() ? line.ascent() : 0;
    for (QGlyphRun& run : made.glyphs) {
        QList<QPointF> positions = run.positions();
        for (QPointF& p : positions)
            p.ry() -= baseline;
        run.setPositions(positions);
    }
    // A laid-out line sets tabs at its own stops; QFontMetrics is the
    // measure the layer's tab expansion was made for.
    made.advance = line.isValid() && !text.contains(QLatin1Char('\t')) ? qRound(line.horizontalAdvance())
                                                                        : m_qt.horizontalAdvance(text);
    if (m_shaped.size() >= kMaxStrings)
        m_shaped.clear();
    return m_shaped.emplace(key, std::move(made)).first->second;
}

const platform::FontMetrics& FontMeasurements::metrics()
{
    if (!m_metrics)
        m_metrics = metricsOf(m_qt);
    return *m_metrics;
}

}  // namespace qtbackend
