// What a canvas knows about one font at one resolution: its metrics and the
// advance of each string measured with it, kept between paints.
//
// Shaping a string is the dearest part of measuring it, and the layer
// measures the same few labels again and again: every button's caption on
// each layout and each paint. A string is shaped once for both its advance
// and its glyphs, kept per string (a bounded table, cleared when full), and
// the 52-letter average is measured once.
#pragma once

#include "layer/Backend.h"

#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QList>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

class QPaintDevice;

namespace qtbackend {

class FontMeasurements {
public:
    FontMeasurements(const QFont& font, QPaintDevice* device);

    // The measurements shared by every canvas that draws with the font on
    // a device of the same resolution.
    static std::shared_ptr<FontMeasurements> of(const QFont& font, QPaintDevice* device);

    int advance(std::string_view utf8);
    // The string shaped once for drawing: glyph positions relative to the
    // start of its baseline.
    const QList<QGlyphRun>& glyphs(std::string_view utf8);
    const platform::FontMetrics& metrics();
    int ascent() const { return m_ascent; }

private:
    struct Shaped {
        int advance = 0;
        QList<QGlyphRun> glyphs;
    };
    bool matches(const QFont& font, int dpiX, int dpiY) const;
    const Shaped& shaped(std::string_view utf8);

    QFont m_font;
    QFont m_deviceFont;  // resolved at the device's resolution, for laying out
    int m_dpiX;
    int m_dpiY;
    QFontMetrics m_qt;
    int m_ascent;
    std::optional<platform::FontMetrics> m_metrics;
    std::unordered_map<std::string, Shaped> m_shaped;
};

}  // namespace qtbackend
