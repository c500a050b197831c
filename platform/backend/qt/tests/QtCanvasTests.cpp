#include "qt/QtCanvas.h"

#include "platform/Types.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <vector>

namespace {

using qtbackend::CanvasFonts;
using qtbackend::QtCanvas;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr QRgb kQtRed = 0xFFFF0000;
constexpr QRgb kQtWhite = 0xFFFFFFFF;

class QtCanvasTest : public testing::Test {
protected:
    QtCanvasTest() : image(40, 30, QImage::Format_RGB32) { image.fill(Qt::white); }
    QRgb at(int x, int y) const { return image.pixel(x, y); }
    QImage image;
};

TEST_F(QtCanvasTest, FillRectCoversLeftTopButNotRightBottom)
{
    {
        QtCanvas canvas(&image, CanvasFonts::desktop(), platform::FontRole::Ui);
        canvas.fillRect(RECT{2, 3, 6, 8}, kRed);
    }
    EXPECT_EQ(at(2, 3), kQtRed);
    EXPECT_EQ(at(5, 7), kQtRed);
    EXPECT_EQ(at(6, 7), kQtWhite);
    EXPECT_EQ(at(5, 8), kQtWhite);
}

TEST_F(QtCanvasTest, LinesLeaveOutTheirEndPoint)
{
    {
        QtCanvas canvas(&image, CanvasFonts::desktop(), platform::FontRole::Ui);
        canvas.drawLine(1, 1, 5, 1, kRed);
        canvas.drawLine(8, 9, 8, 2, kRed);  // drawn upwards
    }
    EXPECT_EQ(at(1, 1), kQtRed);
    EXPECT_EQ(at(4, 1), kQtRed);
    EXPECT_EQ(at(5, 1), kQtWhite);
    EXPECT_EQ(at(8, 9), kQtRed);
    EXPECT_EQ(at(8, 3), kQtRed);
    EXPECT_EQ(at(8, 2), kQtWhite);
}

TEST_F(QtCanvasTest, ClipDropsDrawingOutside)
{
    {
        QtCanvas canvas(&image, CanvasFonts::desktop(), platform::FontRole::Ui);
        canvas.setClip(RECT{10, 10, 20, 20});
        canvas.fillRect(RECT{0, 0, 40, 30}, kRed);
        canvas.setClip(RECT{0, 0, 0, 0});
        canvas.fillRect(RECT{0, 0, 40, 30}, kWhite);  // nothing: empty clip
    }
    EXPECT_EQ(at(9, 9), kQtWhite);
    EXPECT_EQ(at(10, 10), kQtRed);
    EXPECT_EQ(at(19, 19), kQtRed);
    EXPECT_EQ(at(20, 20), kQtWhite);
}

TEST_F(QtCanvasTest, TextIsDrawnInsideItsCell)
{
    QImage wide(200, 40, QImage::Format_RGB32);
    wide.fill(Qt::white);
    QtCanvas canvas(&wide, CanvasFonts::desktop(), platform::FontRole::Ui);
    const platform::FontMetrics m = canvas.metrics();
    ASSERT_GT(m.height, 0);
    EXPECT_EQ(m.height, m.ascent + m.descent);
    const int width = canvas.textWidth("8888");
    EXPECT_GT(width, canvas.textWidth("88"));
    canvas.drawText(10, 5, "8888", RGB(0, 0, 0));
    canvas.finish();
    int inked = 0;
    for (int y = 0; y < wide.height(); ++y)
        for (int x = 0; x < wide.width(); ++x)
            if (qGray(wide.pixel(x, y)) < 128) {
                ++inked;
                EXPECT_GE(x, 10);
                EXPECT_LE(x, 10 + width);
                EXPECT_GE(y, 5);
                EXPECT_LT(y, 5 + m.height);
            }
    EXPECT_GT(inked, 0);
}

TEST_F(QtCanvasTest, BoldTextIsWider)
{
    QtCanvas canvas(&image, CanvasFonts::desktop(), platform::FontRole::Ui);
    const int regular = canvas.textWidth("Memory 1234567890");
    canvas.setFont(platform::FontRole::UiBold);
    EXPECT_GE(canvas.textWidth("Memory 1234567890"), regular);
}

// Text kept as it stands (help examples) keeps its columns: every character
// of the fixed-pitch font is as wide as any other.
TEST_F(QtCanvasTest, EveryFontRoleMeasuresAndDrawsTheFixedOneInColumns)
{
    QtCanvas canvas(&image, CanvasFonts::desktop(), platform::FontRole::Ui);
    for (platform::FontRole role : { platform::FontRole::Ui, platform::FontRole::UiBold, platform::FontRole::Printer,
                                     platform::FontRole::Fixed }) {
        canvas.setFont(role);
        EXPECT_GT(canvas.textWidth("12.50 +"), 0);
        canvas.drawText(0, 0, "12.50 +", RGB(0, 0, 0));
    }
    canvas.setFont(platform::FontRole::Fixed);
    EXPECT_EQ(canvas.textWidth("iiii1111"), canvas.textWidth("MMMM    "));
    canvas.setFont(platform::FontRole::Ui);
    EXPECT_LT(canvas.textWidth("iiii1111"), canvas.textWidth("MMMMMMMM")) << "the UI font is proportional";
}

// Text is set glyph after glyph, each at its own advance: a run of pairs
// that the desktop's fonts kern is as wide as its letters side by side.
TEST_F(QtCanvasTest, TextIsSetWithoutKerning)
{
    const CanvasFonts fonts = CanvasFonts::desktop();
    QtCanvas canvas(&image, fonts, platform::FontRole::Ui);
    const QFontMetricsF letters(fonts.ui, &image);
    for (const char* text : {"AVAVAVAVAVAVAVAVAVAV", "ToToToToToToToToToTo", "TaYoTaYoTaYoTaYoTaYo"}) {
        qreal side = 0;
        for (QChar letter : QString::fromLatin1(text))
            side += letters.horizontalAdvance(letter);
        EXPECT_NEAR(canvas.textWidth(text), side, 1.0) << text;
    }
}

TEST_F(QtCanvasTest, ImagesKeepStraightAlpha)
{
    const std::vector<std::uint32_t> pixels{0xFFFF0000, 0x00000000, 0xFF0000FF, 0xFFFF0000};
    {
        QtCanvas canvas(&image, CanvasFonts::desktop(), platform::FontRole::Ui);
        canvas.drawImage(RECT{0, 0, 2, 2}, 2, 2, pixels.data());
    }
    EXPECT_EQ(at(0, 0), kQtRed);
    EXPECT_EQ(at(1, 0), kQtWhite);  // transparent: the background shows
    EXPECT_EQ(at(0, 1), 0xFF0000FFu);
}

// Advances are kept between canvases, so each must come from the font
// and resolution it was measured with: the bold form and a printer-like
// device of another resolution each get their own.
TEST(QtCanvasMeasurement, WidthsFollowTheFontRoleAndTheResolution)
{
    const CanvasFonts fonts = CanvasFonts::desktop();
    QImage screen(8, 8, QImage::Format_RGB32);
    QImage fine(8, 8, QImage::Format_RGB32);
    fine.setDotsPerMeterX(screen.dotsPerMeterX() * 3);
    fine.setDotsPerMeterY(screen.dotsPerMeterY() * 3);
    struct Case {
        QImage* device;
        platform::FontRole role;
        const QFont& font;
    };
    const Case cases[] = {
        {&screen, platform::FontRole::Ui, fonts.ui},
        {&screen, platform::FontRole::UiBold, fonts.uiBold},
        {&fine, platform::FontRole::Ui, fonts.ui},
        {&fine, platform::FontRole::Printer, fonts.printer},
        {&screen, platform::FontRole::Fixed, fonts.fixed},
    };
    // Measured from the same shaping as the glyphs drawn: blanks at either
    // end, kerned pairs and ligatures, other scripts and tabs must still
    // measure what Qt's metrics say.
    const char* texts[] = {"Memory 1234567890", "Sqrt", "\u00e9t\u00e9 0.5", "W", "", " ", "  12,345.67 + ",
                           "fi ffl AV To", "Open...\tCtrl+O", "\u05e9\u05dc\u05d5\u05dd 42", "\u2212\u00f7\u00d7"};
    for (int pass = 0; pass < 2; ++pass) {  // the second pass reads what the first one kept
        for (const Case& c : cases) {
            QtCanvas canvas(c.device, fonts, c.role);
            const QFontMetrics direct(c.font, c.device);
            for (const char* text : texts)
                EXPECT_EQ(canvas.textWidth(text), direct.horizontalAdvance(QString::fromUtf8(text)))
                    << text << " on pass " << pass;
            EXPECT_EQ(canvas.metrics().ascent, direct.ascent());
            EXPECT_EQ(canvas.metrics().height, direct.height());
        }
    }
}

// A canvas moved to a device of another resolution measures there.
TEST(QtCanvasMeasurement, RetargetedCanvasMeasuresOnItsNewDevice)
{
    const CanvasFonts fonts = CanvasFonts::desktop();
    QImage screen(8, 8, QImage::Format_RGB32);
    QImage fine(8, 8, QImage::Format_RGB32);
    fine.setDotsPerMeterX(screen.dotsPerMeterX() * 2);
    fine.setDotsPerMeterY(screen.dotsPerMeterY() * 2);
    QtCanvas canvas(&screen, fonts, platform::FontRole::Ui);
    const int onScreen = canvas.textWidth("Version");
    canvas.retarget(&fine);
    EXPECT_EQ(canvas.textWidth("Version"), QFontMetrics(fonts.ui, &fine).horizontalAdvance(QStringLiteral("Version")));
    EXPECT_GT(canvas.textWidth("Version"), onScreen);
}

// Drawing reuses glyphs shaped once; the pixels must be what QPainter
// draws from the text itself, in every font role and on both passes.
TEST(QtCanvasMeasurement, KeptGlyphsDrawWhatThePainterDraws)
{
    const CanvasFonts fonts = CanvasFonts::desktop();
    const char* texts[] = {"Version", "1234567.89", "\u00e9t\u00e9 Sqrt", "fi ffl AV"};
    const std::pair<platform::FontRole, const QFont*> roles[] = {{platform::FontRole::Ui, &fonts.ui},
                                                                 {platform::FontRole::UiBold, &fonts.uiBold}};
    for (const auto& [role, font] : roles) {
        for (const char* text : texts) {
            QImage expected(160, 30, QImage::Format_RGB32);
            expected.fill(Qt::white);
            {
                QPainter painter(&expected);
                painter.setRenderHint(QPainter::TextAntialiasing, true);
                painter.setFont(*font);
                painter.setPen(QColor(10, 20, 30));
                painter.drawText(QPoint(3, 4 + QFontMetrics(*font, &expected).ascent()), QString::fromUtf8(text));
            }
            for (int pass = 0; pass < 2; ++pass) {
                QImage drawn(160, 30, QImage::Format_RGB32);
                drawn.fill(Qt::white);
                {
                    QtCanvas canvas(&drawn, fonts, role);
                    canvas.drawText(3, 4, text, RGB(10, 20, 30));
                }
                EXPECT_TRUE(drawn == expected) << text << " on pass " << pass;
            }
        }
    }
}

}  // namespace
