#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdlib>

#include "ui/text_layout.h"

using namespace glimdrop;

TEST(TextLayout, PictographsComeFromTheGlyphFontAndLettersNever) {
    struct Case {
        char32_t code;
        bool pictograph;
    };
    const Case cases[] = {
        {U'💣', true},  {U'🏆', true},  {U'🔥', true},  {U'⚡', true},  {U'⏱', true},  {U'📅', true},  {U'🗓', true},
        {U'★', true},  {U'✦', true},  {U'❄', true},  {U'✖', true},  {U'▼', true},  {U'⌂', true},  {U'✓', true},
        {U'♫', true},  {U'↺', true},  {U'▶', true},  {U'☀', true},  {U'🔊', true},  {U'A', false}, {U' ', false},
        {U'5', false}, {U'Ⅱ', false}, {U'×', false}, {U'•', false}, {U'—', false}, {U'…', false}, {U'é', false},
    };
    for (const Case& c : cases) EXPECT_EQ(TextLayout::is_pictograph(c.code), c.pictograph) << uint32_t(c.code);
}

namespace {

// The rows and columns of `image` that hold anything but `page`.
QRect ink_of(const QImage& image, QColor page) {
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != page) ink |= QRect(x, y, 1, 1);
    return ink;
}

QImage drawn(const QString& text, const TextStyle& style, QSize size) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    TextLayout(text, style).paint(p, QRectF(QPointF(0, 0), size));
    return image;
}

}  // namespace

TEST(TextLayout, PictographsOfEveryShapeStandEquallyTallOnTheCapitalsMiddle) {
    TextStyle style;
    style.size = 60;
    style.color = Qt::white;
    style.align = Qt::AlignLeft | Qt::AlignTop;
    // Square, wide, tall and narrow glyphs: each fits the same square (a narrow or flat one a
    // little larger, so that it does not look smaller), centred where the capitals' middle is.
    const QRect capital = ink_of(drawn("H", style, {120, 100}), Qt::black);
    const double em = style.size;
    for (const char* glyph : {"🏆", "🔊", "☀", "⚙", "♙"}) {
        const QRect ink = ink_of(drawn(QString::fromUtf8(glyph), style, {120, 100}), Qt::black);
        EXPECT_NEAR(std::max(ink.width(), ink.height()), TextLayout::PICTOGRAPH_EM * em, 2.0) << glyph;
        EXPECT_NEAR(ink.center().y(), capital.center().y(), 1.5) << glyph;
    }
    for (const char* glyph : {"♫", "⚡", "⌁", "⌛", "🥇", "🏅"}) {
        const QRect ink = ink_of(drawn(QString::fromUtf8(glyph), style, {120, 100}), Qt::black);
        EXPECT_GE(std::max(ink.width(), ink.height()), TextLayout::PICTOGRAPH_EM * em - 2.0) << glyph;
        EXPECT_LE(std::max(ink.width(), ink.height()), TextLayout::PICTOGRAPH_MAX_EM * em + 2.0) << glyph;
        EXPECT_GE(std::sqrt(double(ink.width()) * ink.height()), 0.58 * em) << glyph;
        EXPECT_NEAR(ink.center().y(), capital.center().y(), 1.5) << glyph;
    }
    // A line with an icon is as tall as one without.
    EXPECT_EQ(TextLayout("🔊  SOUND", style).size().height(), TextLayout("SOUND", style).size().height());
    EXPECT_EQ(TextLayout("♫  MUSIC", style).size().height(), TextLayout("MUSIC", style).size().height());
}

TEST(TextLayout, ParagraphsStackAndWrappingKeepsToTheWidth) {
    TextStyle style;
    style.size = 30;
    const TextLayout one("LEVEL 3", style);
    const TextLayout two("LEVEL 3\nFASTER FALL", style);
    EXPECT_NEAR(two.size().height(), 2 * one.size().height(), 2.0);
    style.wrap = true;
    const TextLayout wrapped("THE PERFECT LETTER IS NEVER LATE.", style, 200);
    EXPECT_LE(wrapped.size().width(), 200);
    EXPECT_GE(wrapped.size().height(), 3 * 30);
}

TEST(TextLayout, OutlineSurroundsLettersAndPictographsAlike) {
    TextStyle style;
    style.size = 60;
    style.color = Qt::white;
    style.outline = 3;
    style.outline_color = QColor(255, 0, 0);
    style.align = Qt::AlignLeft | Qt::AlignTop;
    const QImage image = drawn("I 💣", style, {300, 100});
    int red_right = 0, white_right = 0, other = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The bomb is right of the letter: outlined in red and filled in white like it.
            if (x > 60 && c == QColor(255, 0, 0)) ++red_right;
            if (x > 60 && c == QColor(255, 255, 255)) ++white_right;
            // No colour picture: nothing saturated but the outline's red and its blends.
            if (c.saturation() > 60 && c.hue() > 20 && c.hue() < 340) ++other;
        }
    EXPECT_GT(red_right, 100);
    EXPECT_GT(white_right, 300);
    EXPECT_EQ(other, 0);
}

TEST(TextLayout, MonochromePictographsTakeTheTextsColourAndOutline) {
    // The bomb badge: orange with a dark outline, as a glyph of one colour.
    TextStyle style;
    style.size = 60;
    style.color = QColor(0xff, 0x9f, 0x43);
    style.outline = 2;
    style.outline_color = QColor(0x14, 0x20, 0x38);
    style.align = Qt::AlignLeft | Qt::AlignTop;
    QImage image(120, 100, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        TextLayout("💣", style).paint(p, QRectF(0, 0, 120, 100));
    }
    int fill = 0, outline = 0, foreign = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c == style.color) ++fill;
            if (c == style.outline_color) ++outline;
            // Anything saturated that is neither the orange nor the outline's blue (edges blend
            // each with the white page, which keeps their hue).
            const bool near_fill = std::abs(c.hue() - style.color.hue()) <= 12;
            const bool near_outline = std::abs(c.hue() - style.outline_color.hue()) <= 20;
            if (c.saturation() > 80 && !near_fill && !near_outline) ++foreign;
        }
    EXPECT_GT(fill, 200);
    EXPECT_GT(outline, 50);
    EXPECT_EQ(foreign, 0);
}
