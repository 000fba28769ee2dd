// The achievements screen: a violet hall of honour under the night. Gold light pours in from
// above between tall columns and settles on a polished floor; motes of gold dust drift in it.
#include "pictures.h"
#include "sky_painter.h"
#include "texture_random.h"
#include "tile_scatter.h"

#include <QLinearGradient>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace glimdrop::textures {

namespace {

constexpr double kFloor = 0.9;

double fade(double edge0, double edge1, double x) {
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

// One column of the hall, lit on the side that faces the middle.
void column(SkyPainter& sky, double centre_x, double width, double top, double bottom, bool lit_right, double alpha) {
    QPainter& p = sky.painter();
    p.save();
    p.setPen(Qt::NoPen);
    const int a = static_cast<int>(std::lround(alpha * 255.0));
    QLinearGradient shaft(centre_x - width / 2.0, 0.0, centre_x + width / 2.0, 0.0);
    const QColor dark(0x16, 0x0b, 0x2c, a);
    const QColor mid(0x3a, 0x22, 0x5e, a);
    const QColor lit(0x7a, 0x56, 0x6e, a);
    shaft.setColorAt(0.0, lit_right ? dark : lit);
    shaft.setColorAt(0.5, mid);
    shaft.setColorAt(1.0, lit_right ? lit : dark);
    p.setBrush(shaft);
    const double cap = width * 0.32;
    p.drawRect(QRectF(centre_x - width / 2.0, top + cap, width, bottom - top - cap * 2.0));
    // Capital and base, a little wider than the shaft.
    p.drawRect(QRectF(centre_x - width * 0.62, top, width * 1.24, cap));
    p.drawRect(QRectF(centre_x - width * 0.62, bottom - cap, width * 1.24, cap));
    // The light from above catches the top of the capital.
    QLinearGradient rim(0.0, top, 0.0, top + cap * 0.6);
    rim.setColorAt(0.0, QColor(0xff, 0xc8, 0x6a, a * 3 / 4));
    rim.setColorAt(1.0, QColor(0xff, 0xc8, 0x6a, 0));
    p.setBrush(rim);
    p.drawRect(QRectF(centre_x - width * 0.62, top, width * 1.24, cap * 0.6));
    // Flutes: a few thin dark grooves down the shaft.
    p.setBrush(QColor(0x0e, 0x07, 0x1e, a / 2));
    for (int i = 1; i < 4; ++i) {
        const double x = centre_x - width / 2.0 + width * i / 4.0;
        p.drawRect(QRectF(x - width * 0.02, top + cap * 1.4, width * 0.04, bottom - top - cap * 2.8));
    }
    p.restore();
}

// A polished floor of tiles in perspective, its lines meeting at the middle of the far wall.
void floor(SkyPainter& sky) {
    const double w = sky.width();
    const double h = sky.height();
    const double top = h * kFloor;
    QPainter& p = sky.painter();
    p.save();
    QLinearGradient ground(0.0, top, 0.0, h);
    ground.setColorAt(0.0, QColor(0x3a, 0x22, 0x52));
    ground.setColorAt(1.0, QColor(0x14, 0x0a, 0x26));
    p.fillRect(QRectF(0.0, top, w, h - top), ground);
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    QPen line(QColor::fromRgbF(1.0f, 0.8f, 0.45f, 0.07f), std::max(1.0, w / 900.0));
    p.setPen(line);
    const QPointF vanish(w * 0.5, top - h * 0.12);
    for (int i = -9; i <= 9; ++i) {
        const double bottom_x = w * 0.5 + i * w * 0.16;
        const double t = (top - vanish.y()) / (h - vanish.y());
        p.drawLine(QPointF(vanish.x() + (bottom_x - vanish.x()) * t, top), QPointF(bottom_x, h));
    }
    for (int i = 0; i < 6; ++i) {
        const double y = top + (h - top) * std::pow(i / 6.0, 1.7);
        p.drawLine(QPointF(0.0, y), QPointF(w, y));
    }
    p.restore();
    // The light from above pools on the floor.
    sky.glow(QPointF(w * 0.5, top + h * 0.02), w * 0.6, h * 0.06, QColor::fromRgbF(1.0f, 0.72f, 0.35f, 0.36f));
}

}  // namespace

QImage paint_achievements_backdrop(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    SkyPainter sky(image);
    const double w = sky.width();
    const double h = sky.height();

    sky.vertical_gradient({{0.0, QColor(0x24, 0x11, 0x4e)},
                           {0.25, QColor(0x26, 0x12, 0x52)},
                           {0.6, QColor(0x1b, 0x0e, 0x3e)},
                           {kFloor, QColor(0x15, 0x0b, 0x30)},
                           {1.0, QColor(0x14, 0x0a, 0x26)}});

    NebulaLayer haze;
    haze.seed = 81;
    haze.first = QColor::fromRgbF(0.55f, 0.3f, 0.9f);
    haze.second = QColor::fromRgbF(0.85f, 0.35f, 0.7f);
    haze.scale = 2.4;
    haze.octaves = 6;
    haze.threshold = 0.5;
    haze.softness = 0.25;
    haze.strength = 0.16;
    haze.warp = 0.8;
    haze.mask = [](double, double y) { return 0.4 + 0.6 * fade(0.2, 0.6, y) * (1.0 - fade(0.8, kFloor, y)); };
    sky.nebula(haze);

    StarLayer night;
    night.seed = 83;
    night.count = 260;
    night.tints = {QColor(255, 255, 255), QColor(220, 205, 255)};
    night.brightness = 0.8;
    night.density = [](double, double y) { return 1.0 - fade(0.1, 0.5, y); };
    sky.stars(night);

    // Light pouring down from high above, a fan of rays, gold and a few rose.
    const QPointF source(w * 0.5, -h * 0.32);
    RayLayer gold;
    gold.origin = source;
    gold.length = h * 1.35;
    gold.angles = {68.0, 72.5, 77.0, 80.5, 85.0, 88.5, 92.5, 96.0, 100.5, 104.0, 108.5, 113.0};
    gold.spread = 1.5;
    gold.color = QColor::fromRgbF(1.0f, 0.78f, 0.42f, 0.32f);
    sky.rays(gold);
    RayLayer rose;
    rose.origin = source;
    rose.length = h * 1.2;
    rose.angles = {74.5, 83.0, 90.5, 98.0, 106.5};
    rose.spread = 0.9;
    rose.color = QColor::fromRgbF(1.0f, 0.55f, 0.8f, 0.14f);
    sky.rays(rose);
    sky.glow(QPointF(w * 0.5, -h * 0.02), w * 0.8, h * 0.2, QColor::fromRgbF(1.0f, 0.74f, 0.38f, 0.4f));

    // Two rows of columns: the far ones nearer the middle and dimmer.
    column(sky, w * 0.2, w * 0.07, h * 0.3, h * kFloor, true, 0.3);
    column(sky, w * 0.8, w * 0.07, h * 0.3, h * kFloor, false, 0.3);
    column(sky, w * 0.045, w * 0.12, h * 0.055, h * kFloor + h * 0.02, true, 0.85);
    column(sky, w * 0.955, w * 0.12, h * 0.055, h * kFloor + h * 0.02, false, 0.85);
    floor(sky);

    StarLayer dust;
    dust.seed = 85;
    dust.count = 340;
    dust.tints = {QColor(255, 220, 150), QColor(255, 200, 110), QColor(255, 240, 200)};
    dust.bright_share = 0.025;
    dust.small_share = 0.3;
    // Motes gather in the light: thicker near the middle and towards the top.
    dust.density = [](double x, double y) {
        const double middle = 1.0 - std::min(1.0, std::abs(x - 0.5) / 0.5);
        return (0.25 + 0.75 * middle) * (1.0 - 0.7 * fade(0.1, kFloor, y));
    };
    sky.stars(dust);

    TileScatter scatter;
    scatter.seed = 89;
    scatter.count = 5;
    scatter.min_size = 44.0;
    scatter.max_size = 80.0;
    scatter.min_opacity = 0.07;
    scatter.max_opacity = 0.12;
    scatter.tints = {QColor(255, 210, 120), QColor(210, 170, 255)};
    scatter.letters = QStringLiteral("AEGILMNORSTW");
    scatter.zone = [](double x, double y) { return x > 0.26 && x < 0.74 && y > 0.22 && y < 0.85 ? 1.0 : 0.0; };
    sky.falling_tiles(scatter_tiles(scatter, QSizeF(w, h)));

    sky.painter().end();
    return image;
}

}  // namespace glimdrop::textures
