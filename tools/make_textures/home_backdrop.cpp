// Home and the menus: a warmer dusk. Stars fade out towards a rose and amber glow on the
// horizon, where the stacked tiles of distant columns stand against the last light.
#include "pictures.h"
#include "sky_painter.h"
#include "texture_random.h"
#include "tile_scatter.h"

#include <QLinearGradient>

#include <algorithm>
#include <cmath>

namespace glimdrop::textures {

namespace {

constexpr double kHorizon = 0.93;

double fade(double edge0, double edge1, double x) {
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

// Columns of stacked tiles along the horizon, like boards far away, with a warm rim on top.
void tile_skyline(SkyPainter& sky, uint32_t seed, double tile, int max_stack, const QColor& body, const QColor& rim,
                  double baseline) {
    TextureRandom random(seed, 13);
    QPainter& p = sky.painter();
    p.save();
    p.setPen(Qt::NoPen);
    const double gap = tile * 0.14;
    double x = -random.range(0.0, tile);
    while (x < sky.width()) {
        // Now and then a gap between groups of columns.
        if (random.unit() < 0.18) {
            x += tile * random.range(0.6, 1.6);
            continue;
        }
        const int stack = random.pick(1, max_stack);
        for (int r = 0; r < stack; ++r) {
            const QRectF face(x, baseline - (r + 1) * (tile + gap), tile, tile);
            p.setBrush(body);
            p.drawRoundedRect(face, tile * 0.2, tile * 0.2);
            if (r == stack - 1) {
                // The glow behind catches the top edge of each column.
                QLinearGradient edge(0.0, face.top(), 0.0, face.top() + tile * 0.35);
                edge.setColorAt(0.0, rim);
                edge.setColorAt(1.0, QColor(rim.red(), rim.green(), rim.blue(), 0));
                p.setBrush(edge);
                p.drawRoundedRect(face, tile * 0.2, tile * 0.2);
            }
        }
        x += tile + gap;
    }
    p.restore();
}

}  // namespace

QImage paint_home_backdrop(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    SkyPainter sky(image);
    const double w = sky.width();
    const double h = sky.height();

    sky.vertical_gradient({{0.0, QColor(0x0b, 0x10, 0x30)},
                           {0.3, QColor(0x17, 0x18, 0x46)},
                           {0.55, QColor(0x2c, 0x1f, 0x58)},
                           {0.72, QColor(0x4d, 0x28, 0x60)},
                           {0.85, QColor(0x7e, 0x39, 0x64)},
                           {0.91, QColor(0x9e, 0x50, 0x5e)},
                           {kHorizon, QColor(0xb8, 0x6a, 0x58)},
                           {1.0, QColor(0x2a, 0x16, 0x30)}});

    // The last of the sun behind the horizon, and a wide rose afterglow above it.
    sky.glow(QPointF(w * 0.5, h * kHorizon), w * 1.1, h * 0.3, QColor::fromRgbF(0.55f, 0.2f, 0.35f, 0.35f));
    sky.glow(QPointF(w * 0.56, h * kHorizon), w * 0.7, h * 0.08, QColor::fromRgbF(1.0f, 0.62f, 0.3f, 0.3f));

    NebulaLayer clouds;
    clouds.seed = 41;
    clouds.first = QColor::fromRgbF(0.55f, 0.3f, 0.75f);
    clouds.second = QColor::fromRgbF(0.95f, 0.45f, 0.55f);
    clouds.scale = 2.0;
    clouds.octaves = 6;
    clouds.threshold = 0.5;
    clouds.softness = 0.25;
    clouds.strength = 0.18;
    clouds.warp = 0.8;
    clouds.mask = [](double, double y) { return fade(0.25, 0.6, y) * (1.0 - fade(0.8, 0.9, y)); };
    sky.nebula(clouds);

    StarLayer stars;
    stars.seed = 43;
    stars.count = 620;
    stars.tints = {QColor(255, 255, 255), QColor(215, 225, 255), QColor(255, 232, 205), QColor(255, 214, 170)};
    // Dense overhead, thinning as the sky warms, none in the glow.
    stars.density = [](double, double y) { return 1.0 - fade(0.05, 0.78, y); };
    sky.stars(stars);

    TileScatter scatter;
    scatter.seed = 47;
    scatter.count = 8;
    scatter.min_size = 40.0;
    scatter.max_size = 86.0;
    scatter.min_opacity = 0.07;
    scatter.max_opacity = 0.12;
    scatter.tints = {QColor(255, 200, 140), QColor(200, 170, 255), QColor(150, 190, 255)};
    scatter.zone = [](double x, double y) {
        return ((x < 0.16 || x > 0.84) && y > 0.08 && y < 0.8) || (y > 0.66 && y < 0.8) ? 1.0 : 0.0;
    };
    sky.falling_tiles(scatter_tiles(scatter, QSizeF(w, h)));

    const double baseline = h * kHorizon + w * 0.03;
    tile_skyline(sky, 51, w * 0.03, 3, QColor(0x4a, 0x26, 0x50), QColor(255, 170, 120, 60), baseline);

    // The ground in front, dark, so the lowest cards sit on something calm.
    QLinearGradient ground(0.0, baseline, 0.0, h);
    ground.setColorAt(0.0, QColor(0x3a, 0x1e, 0x44));
    ground.setColorAt(1.0, QColor(0x12, 0x0b, 0x1e));
    sky.painter().fillRect(QRectF(0.0, baseline - 1.0, w, h), ground);

    sky.painter().end();
    return image;
}

}  // namespace glimdrop::textures
