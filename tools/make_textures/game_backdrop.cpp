// The game screen's sky: deep navy, an aurora low over the header, and a calm dark middle
// where the board sits, so the tiles and their letters stand out.
#include "pictures.h"
#include "sky_painter.h"
#include "tile_scatter.h"

#include <algorithm>
#include <cmath>

namespace glimdrop::textures {

namespace {

// 1 in the middle of the screen where the board is, falling to 0 towards the edges.
double board_calm(double x, double y) {
    const double dx = (x - 0.5) / 0.5;
    const double dy = (y - 0.48) / 0.36;
    const double d = std::sqrt(dx * dx * 0.6 + dy * dy);
    const double t = std::clamp(1.3 - d, 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

}  // namespace

QImage paint_game_backdrop(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    SkyPainter sky(image);
    const double w = sky.width();
    const double h = sky.height();

    sky.vertical_gradient({{0.0, QColor(0x0c, 0x1a, 0x3d)},
                           {0.16, QColor(0x0d, 0x1c, 0x40)},
                           {0.45, QColor(0x08, 0x11, 0x29)},
                           {0.8, QColor(0x0a, 0x14, 0x30)},
                           {1.0, QColor(0x14, 0x26, 0x4d)}});

    // Faint blue and violet gas in the corners, none over the board.
    NebulaLayer gas;
    gas.seed = 11;
    gas.first = QColor::fromRgbF(0.22f, 0.36f, 0.85f);
    gas.second = QColor::fromRgbF(0.5f, 0.3f, 0.85f);
    gas.scale = 2.2;
    gas.octaves = 6;
    gas.threshold = 0.5;
    gas.softness = 0.22;
    gas.strength = 0.2;
    gas.warp = 0.9;
    gas.mask = [](double x, double y) {
        // Mostly in the top-right and bottom-left corners, a diagonal across the sky.
        const auto corner = [x, y](double cx, double cy) {
            const double dx = (x - cx) / 0.75;
            const double dy = (y - cy) / 0.32;
            return std::clamp(1.0 - std::sqrt(dx * dx + dy * dy), 0.0, 1.0);
        };
        return std::max(corner(1.0, 0.02), corner(0.0, 1.0)) * (1.0 - 0.8 * board_calm(x, y));
    };
    sky.nebula(gas);

    // The aurora hangs behind the header, well above the board's first rows.
    AuroraLayer aurora;
    aurora.seed = 5;
    aurora.low = QColor::fromRgbF(0.2f, 0.95f, 0.75f);
    aurora.high = QColor::fromRgbF(0.42f, 0.35f, 0.95f);
    aurora.base = 0.125;
    aurora.wave = 0.028;
    aurora.waves = 1.1;
    aurora.height = 0.11;
    aurora.strength = 0.5;
    aurora.mask = [](double x, double) { return 0.55 + 0.45 * std::sin(x * M_PI); };
    sky.aurora(aurora);

    // A low glow of the horizon under the buttons.
    sky.glow(QPointF(w * 0.5, h * 1.03), w * 0.85, h * 0.13, QColor::fromRgbF(0.2f, 0.38f, 0.75f, 0.3f));

    // Quiet the middle so the board reads on a dark, even ground.
    sky.shade(QPointF(w * 0.5, h * 0.5), w * 0.75, h * 0.42, QColor::fromRgbF(0.02f, 0.04f, 0.1f, 0.4f));

    StarLayer stars;
    stars.seed = 21;
    stars.count = 760;
    stars.tints = {QColor(255, 255, 255), QColor(200, 222, 255), QColor(170, 200, 255), QColor(255, 236, 200)};
    stars.density = [](double x, double y) { return 1.0 - 0.82 * board_calm(x, y); };
    sky.stars(stars);

    TileScatter scatter;
    scatter.seed = 31;
    scatter.count = 9;
    scatter.min_size = 42.0;
    scatter.max_size = 92.0;
    scatter.min_opacity = 0.07;
    scatter.max_opacity = 0.13;
    scatter.tints = {QColor(120, 170, 255), QColor(110, 220, 200), QColor(170, 150, 255)};
    scatter.zone = [](double x, double y) {
        const bool sides = x < 0.14 || x > 0.86;
        const bool ends = y < 0.09 || y > 0.88;
        return (sides || ends) ? 1.0 : 0.0;
    };
    sky.falling_tiles(scatter_tiles(scatter, QSizeF(w, h)));

    sky.painter().end();
    return image;
}

}  // namespace glimdrop::textures
