/*
 * Checks how a word tile becomes an appearance and how that appearance becomes pixels. The tests
 * of text, colours, badges and tooltips build a loose tile, pass it to TileView::look_for and
 * compare the returned Look, with no scene needed. The painting test passes a Look to face_pixel,
 * which draws on black and returns one pixel to compare with worked-out channel values. Another
 * test changes a tile after setup to show that the view keeps the look it took then.
 */
#include <gtest/gtest.h>

#include <QGraphicsScene>
#include <QImage>
#include <QPainter>

#include "ui/tile_view.h"

using namespace glimdrop;

namespace {

// A tile of the test's own, not on any board: it stays changeable.
std::shared_ptr<WordTileData> tile(const std::string& letter, TileType kind = TileType::NORMAL, bool selected = false) {
    auto t = std::make_shared<WordTileData>(1, letter, 0, 0);
    t->special_type = kind;
    t->selected = selected;
    return t;
}

QColor rgb(const char* hex) { return QColor(QString::fromLatin1(hex)); }

// Returns the colour at a point measured from the tile's top left corner. With a tint of all ones
// it paints the given look directly; with another tint it renders the view, which holds an
// unselected normal "B", and the look is not used. A tinted call is therefore comparable only with
// the look of that same tile.
QColor face_pixel(const TileView::Look& look, QPoint at, QVector4D tint = {1, 1, 1, 1}) {
    QGraphicsScene scene(0, 0, 200, 200);
    // The scene takes ownership in addItem and deletes the view when it goes out of scope.
    auto* view = new TileView;
    scene.addItem(view);
    view->set_geometry(QRectF(20, 20, 82, 82));
    view->setup(tile("B"));
    QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    // Draw the wanted look straight, then through the view for the tint.
    if (tint == QVector4D(1, 1, 1, 1)) {
        QPainter p(&image);
        p.translate(20, 20);
        TileView::paint_face(p, look, 82);
    } else {
        view->set_tint(tint);
        QPainter p(&image);
        // Source and target rectangles are equal, so scene units map one to one to pixels and the
        // tile starts at (20, 20) as in the direct branch.
        scene.render(&p, QRectF(0, 0, 200, 200), QRectF(0, 0, 200, 200));
    }
    return image.pixelColor(at + QPoint(20, 20));
}

}  // namespace

TEST(TileView, EachKindHasItsTextAccentAndBadge) {
    struct Case {
        std::string letter;
        TileType kind;
        const char* text;
        double size;
        const char* accent;
        const char* badge;
        const char* badge_color;
    };
    const Case cases[] = {
        {"E", TileType::NORMAL, "E", 43, "#7dd3fc", "", nullptr},
        {"T", TileType::NORMAL, "T", 43, "#a8c7ff", "", nullptr},
        {"QU", TileType::NORMAL, "Qu", 34, "#a8c7ff", "", nullptr},
        {"A", TileType::WILDCARD, "A", 43, "#7dd3fc", "+", "#ff9f43"},
        {"S", TileType::DOUBLE_SCORE, "S", 43, "#ffd166", "★", "#ffd166"},
        {"S", TileType::TRIPLE_SCORE, "S", 43, "#f0a6ff", "✦", "#e879f9"},
        {"S", TileType::FREEZE, "S", 43, "#91e9ff", "❄", "#7dd3fc"},
        {"S", TileType::BOMB, "S", 43, "#ffad62", "💣", "#ff9f43"},
        {"S", TileType::WORD_SPARK, "5+", 31, "#f6a8ff", "+", "#e879f9"},
        {"S", TileType::COLUMN_CLEAR, "S", 43, "#a8e6cf", "✖", "#a8e6cf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + std::string(" kind ") + std::to_string(int(c.kind)));
        const TileView::Look look = TileView::look_for(*tile(c.letter, c.kind));
        EXPECT_EQ(look.text, QString::fromUtf8(c.text));
        EXPECT_EQ(look.text_size, c.size);
        EXPECT_EQ(look.accent, rgb(c.accent));
        EXPECT_EQ(look.badge, QString::fromUtf8(c.badge));
        // A null colour marks the normal tiles, which have no badge; their badge colour is left
        // unchecked.
        if (c.badge_color) {
            EXPECT_EQ(look.badge_color, rgb(c.badge_color));
        }
        EXPECT_FALSE(look.tick);
    }
}

TEST(TileView, FaceFillTellsVowelsConsonantsAndSelection) {
    struct Case {
        std::string letter;
        TileType kind;
        bool selected;
        const char* fill;
        double alpha;
    };
    const Case cases[] = {
        {"A", TileType::NORMAL, false, "#14745f", 0.89},
        {"U", TileType::NORMAL, false, "#14745f", 0.89},
        {"QU", TileType::NORMAL, false, "#244b87", 0.89},  // "QU" counts as a consonant
        {"K", TileType::NORMAL, false, "#244b87", 0.89},
        {"O", TileType::WORD_SPARK, false, "#14745f", 0.89},  // a spark follows its letter
        {"R", TileType::WORD_SPARK, false, "#244b87", 0.89},
        {"A", TileType::NORMAL, true, "#e25b32", 0.98},
    };
    for (const Case& c : cases) {
        const TileView::Look look = TileView::look_for(*tile(c.letter, c.kind, c.selected));
        QColor expected = rgb(c.fill);
        // QColor::rgb() leaves the alpha out, so the colour is compared exactly here and the
        // opacity separately below.
        EXPECT_EQ(look.fill.rgb(), expected.rgb()) << c.letter;
        // The tolerance leaves room for alpha rounded to 8 bits: 0.89 * 255 is 226.95, and 227 /
        // 255 is about 0.8902.
        EXPECT_NEAR(look.fill.alphaF(), c.alpha, 0.003) << c.letter;
    }
}

TEST(TileView, SelectedPowerTileKeepsItsBadgeAndShowsTheTick) {
    const TileView::Look look = TileView::look_for(*tile("S", TileType::BOMB, true));
    // Selection replaces the bomb's usual accent, #ffad62 in the table above, while the badge
    // stays.
    EXPECT_EQ(look.accent, rgb("#fff7c7"));
    EXPECT_TRUE(look.tick);
    EXPECT_EQ(look.badge, QString::fromUtf8("💣"));
    EXPECT_EQ(look.tooltip, QStringLiteral("S"));
    EXPECT_EQ(TileView::look_for(*tile("S", TileType::WORD_SPARK)).tooltip,
              QStringLiteral("WORD SPARK: makes a five-letter word"));
}

TEST(TileView, LookIsTakenAtSetupOnly) {
    TileView view;
    const auto t = tile("A");
    view.setup(t);
    // The view was given a pointer to this same tile, so a look read live would now show the tick.
    t->selected = true;
    EXPECT_FALSE(view.look().tick);
    EXPECT_FALSE(view.acceptHoverEvents());
    EXPECT_EQ(view.acceptedMouseButtons(), Qt::NoButton);
}

TEST(TileView, PaintsItsFaceBorderAndTint) {
    const TileView::Look consonant = TileView::look_for(*tile("B"));
    // Low on the face, clear of the letter and the sheen: the fill over black.
    QColor fill = face_pixel(consonant, {20, 70});
    // Over black, a channel is the fill colour times its alpha: red is 36 * 0.89, about 32, green
    // 75 * 0.89, about 67, and blue 135 * 0.89, about 120.
    EXPECT_NEAR(fill.red(), 0x24 * 0.89, 3);
    EXPECT_NEAR(fill.green(), 0x4b * 0.89, 3);
    EXPECT_NEAR(fill.blue(), 0x87 * 0.89, 3);
    // The border, 1 unit in from the left edge, halfway down.
    QColor border = face_pixel(consonant, {1, 41});
    EXPECT_NEAR(border.red(), 0xa8, 4);
    EXPECT_NEAR(border.blue(), 0xff, 4);
    // A tint above 1 brightens the red channel, one below dims the blue.
    QColor tinted = face_pixel(consonant, {20, 70}, {1.8f, 1.0f, 0.5f, 1.0f});
    // The tint multiplies the blended channel: red goes from about 32 to 58, and blue from about
    // 120 to 60.
    EXPECT_NEAR(tinted.red(), 0x24 * 0.89 * 1.8, 4);
    EXPECT_NEAR(tinted.blue(), 0x87 * 0.89 * 0.5, 4);
}
