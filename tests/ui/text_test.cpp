#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cstdlib>

#include "ui/text_layout.h"

using namespace glimdrop;

TEST(TextLayout, PictographsAreTheColourFontsAndLettersNever) {
    struct Case {
        char32_t code;
        bool pictograph;
    };
    const Case cases[] = {
        {U'💣', true},  {U'🏆', true},  {U'🔥', true},  {U'⚡', true},  {U'⏱', true},  {U'📅', true},  {U'A', false},
        {U' ', false}, {U'5', false}, {U'★', false}, {U'✦', false}, {U'❄', false}, {U'✖', false}, {U'▼', false},
        {U'⌂', false}, {U'✓', false}, {U'Ⅱ', false}, {U'♫', false}, {U'×', false},
    };
    for (const Case& c : cases) EXPECT_EQ(TextLayout::is_pictograph(c.code), c.pictograph) << uint32_t(c.code);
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

TEST(TextLayout, OutlineSurroundsTheLettersAndPictographsKeepTheirColours) {
    TextStyle style;
    style.size = 60;
    style.color = Qt::white;
    style.outline = 3;
    style.outline_color = QColor(255, 0, 0);
    style.align = Qt::AlignLeft | Qt::AlignTop;
    QImage image(300, 100, QImage::Format_ARGB32);
    image.fill(Qt::black);
    {
        QPainter p(&image);
        TextLayout("I 💣", style).paint(p, QRectF(0, 0, 300, 100));
    }
    bool red = false, white = false, other = false;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c == QColor(255, 0, 0)) red = true;
            if (c == QColor(255, 255, 255)) white = true;
            // The bomb picture brings colours that neither the fill nor the outline has.
            if (x > 60 && c.saturation() > 60 && c.hue() > 20 && c.hue() < 70) other = true;
        }
    EXPECT_TRUE(red);
    EXPECT_TRUE(white);
    EXPECT_TRUE(other);
}

TEST(TextLayout, MonochromePictographsTakeTheTextsColourAndOutline) {
    // The bomb badge: orange with a dark outline, as a glyph of one colour.
    TextStyle style;
    style.size = 60;
    style.color = QColor(0xff, 0x9f, 0x43);
    style.outline = 2;
    style.outline_color = QColor(0x14, 0x20, 0x38);
    style.align = Qt::AlignLeft | Qt::AlignTop;
    style.mono_pictographs = true;
    EXPECT_NE(style.key(), TextStyle().key());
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
