// Colour is never the only sign: under simulated colour blindness (Machado, Oliveira and
// Fernandes' matrices for protanopia, deuteranopia and tritanopia at full severity, applied in
// linear light) the board's picture still tells a selected tile, an unselected vowel and
// consonant and every power tile apart, by the colour of the face or by a badge or mark.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <array>
#include <cmath>

#include "board_fixture.h"
#include "ui/scene_shot.h"
#include "ui/tile_view.h"

using namespace glimdrop;

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

struct Vision {
    const char* name;
    Matrix m;
};

const Vision VISIONS[] = {
    {"normal vision", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
};

double linear(int c) {
    const double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

// CIE L*a*b* of a colour as seen with `vision`.
std::array<double, 3> seen(QColor c, const Vision& vision) {
    const double in[3] = {linear(c.red()), linear(c.green()), linear(c.blue())};
    double rgb[3];
    for (int i = 0; i < 3; ++i)
        rgb[i] = std::clamp(vision.m[i][0] * in[0] + vision.m[i][1] * in[1] + vision.m[i][2] * in[2], 0.0, 1.0);
    const double x = (0.4124 * rgb[0] + 0.3576 * rgb[1] + 0.1805 * rgb[2]) / 0.9505;
    const double y = 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
    const double z = (0.0193 * rgb[0] + 0.1192 * rgb[1] + 0.9505 * rgb[2]) / 1.089;
    const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double difference(const std::array<double, 3>& a, const std::array<double, 3>& b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

// The face's colour in the picture: the middle of a patch low on the left of the tile, clear of
// the letter, the sheen, the badge and the tick.
QColor face_colour(const QImage& picture, const QRectF& square) {
    std::vector<QRgb> patch;
    for (double fy = 0.64; fy <= 0.84; fy += 0.04)
        for (double fx = 0.12; fx <= 0.26; fx += 0.02)
            patch.push_back(
                picture.pixel(int(square.x() + fx * square.width()), int(square.y() + fy * square.height())));
    const auto channel = [&](int shift) {
        std::vector<int> v;
        for (QRgb p : patch) v.push_back(int((p >> shift) & 0xff));
        std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    return QColor(channel(16), channel(8), channel(0));
}

struct ColourVision : test::BoardFixture {};

}  // namespace

TEST_F(ColourVision, SelectedVowelConsonantAndEveryPowerTileStayApart) {
    struct Kind {
        const char* name;
        const char* letter;
        TileType type;
        bool selected;
    };
    const Kind kinds[] = {
        {"selected consonant", "T", TileType::NORMAL, true},
        {"selected bomb", "L", TileType::BOMB, true},
        {"vowel", "I", TileType::NORMAL, false},
        {"consonant", "T", TileType::NORMAL, false},
        {"wildcard", "L", TileType::WILDCARD, false},
        {"double score", "T", TileType::DOUBLE_SCORE, false},
        {"triple score", "L", TileType::TRIPLE_SCORE, false},
        {"freeze", "T", TileType::FREEZE, false},
        {"bomb", "L", TileType::BOMB, false},
        {"word spark", "T", TileType::WORD_SPARK, false},
        {"column clear", "L", TileType::COLUMN_CLEAR, false},
    };
    std::vector<TileRef> placed;
    for (size_t i = 0; i < std::size(kinds); ++i) {
        TileRef tile = tiles.place(kinds[i].letter, int(i % 6));
        tiles.edit(tile).special_type = kinds[i].type;
        tiles.edit(tile).selected = kinds[i].selected;
        placed.push_back(tile);
    }
    board->redraw(tiles, -1);
    // The board as the tour draws it, at 1080 x 2250.
    const QImage picture = SceneShot::render(scene, QSize(1080, 2250));
    const double scale = 1080.0 / 720.0;

    struct Seen {
        QColor face;
        QString marks;  // the badge, the tick and a face that is not a letter ("5+")
    };
    std::vector<Seen> looks;
    for (const TileRef& tile : placed) {
        TileView* view = board->view_for(tile);
        ASSERT_NE(view, nullptr);
        const QRectF square = view->mapRectToScene(QRectF(QPointF(0, 0), view->size()));
        const TileView::Look look = TileView::look_for(*tile);
        const bool letter_face = look.text.compare(QString::fromStdString(tile->letter), Qt::CaseInsensitive) == 0;
        looks.push_back(
            {face_colour(picture, QRectF(square.topLeft() * scale, square.size() * scale)),
             look.badge + (look.tick ? QStringLiteral("✓") : QString()) + (letter_face ? QString() : look.text)});
    }
    // Clearly apart in colour: well past what a glance tells from a shade.
    constexpr double APART = 12.0;
    for (const Vision& vision : VISIONS)
        for (size_t a = 0; a < looks.size(); ++a)
            for (size_t b = a + 1; b < looks.size(); ++b) {
                const double d = difference(seen(looks[a].face, vision), seen(looks[b].face, vision));
                EXPECT_TRUE(d >= APART || looks[a].marks != looks[b].marks)
                    << kinds[a].name << " and " << kinds[b].name << " look alike under " << vision.name
                    << ": colour difference " << d << ", the same marks '" << looks[a].marks.toStdString() << "'";
            }
    // The selection is told by its colour under every vision, not only by its tick.
    for (const Vision& vision : VISIONS)
        for (size_t unselected = 2; unselected < looks.size(); ++unselected)
            EXPECT_GE(difference(seen(looks[0].face, vision), seen(looks[unselected].face, vision)), APART)
                << kinds[unselected].name << " under " << vision.name;
}
