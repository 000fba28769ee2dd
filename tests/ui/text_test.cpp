#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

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
