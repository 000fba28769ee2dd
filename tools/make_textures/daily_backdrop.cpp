// The daily screens: the sky just before sunrise. A crescent moon keeps watch inside a ring of
// seven stars, one for each day of the week, the brightest being today; the sun is coming up
// over a still sea.
#include "pictures.h"
#include "sky_painter.h"
#include "tile_scatter.h"

#include <QLinearGradient>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace glimdrop::textures {

namespace {

// Fraction of the picture's height. The sky gradient, dawn glow, sun and sea all use it, and as a
// gradient stop it has to stay between 0.9 and 1.0. The cloud mask has its own numbers and does
// not follow a change here.
constexpr double kHorizon = 0.94;

// Smoothstep: 0 up to edge0, 1 from edge1 on, with a soft S-curve between. The edges must differ
// or it divides by zero. For example fade(0.05, 0.7, 0.375) has t = 0.5 and gives 0.5.
double fade(double edge0, double edge1, double x) {
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

void crescent(SkyPainter& sky, QPointF centre, double radius) {
    sky.glow(centre, radius * 4.0, radius * 4.0, QColor::fromRgbF(0.75f, 0.8f, 1.0f, 0.16f));
    QPainterPath disc;
    disc.addEllipse(centre, radius, radius);
    QPainterPath bite;
    // The circle cut away sits right of and above the centre, as y grows downwards, so the lit
    // part is at the lower left. Its centre is about 0.49 radius away and its own radius is 0.9,
    // which leaves a crescent about 0.59 radius thick at its widest.
    bite.addEllipse(centre + QPointF(radius * 0.42, -radius * 0.26), radius * 0.9, radius * 0.9);
    const QPainterPath moon = disc.subtracted(bite);
    QLinearGradient light(centre.x() - radius, 0.0, centre.x() + radius * 0.4, 0.0);
    light.setColorAt(0.0, QColor(0xff, 0xf6, 0xd8));
    light.setColorAt(1.0, QColor(0xf2, 0xd6, 0x9a));
    QPainter& p = sky.painter();
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(light);
    p.drawPath(moon);
    p.restore();
}

// Seven stars on a ring, the week of daily puzzles, joined by a faint dotted circle.
void week_ring(SkyPainter& sky, QPointF centre, double radius) {
    QPainter& p = sky.painter();
    // Dot and star sizes are written for a picture 1080 wide; at a width of 540 the unit is 0.5
    // and they halve with it.
    const double unit = sky.width() / 1080.0;
    p.save();
    p.setPen(Qt::NoPen);
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    constexpr int kDots = 84;
    for (int i = 0; i < kDots; ++i) {
        // 84 dots over 7 days is 12 per day, so dots 0, 12, 24 and so on have exactly the angles
        // of the stars. Changing kDots means changing this 12 as well.
        if (i % 12 == 0) {
            continue;  // where a day's star sits
        }
        // Starting at -90 degrees puts index 0 at the top, and growing angles run clockwise
        // because y points down.
        const double a = (-90.0 + i * 360.0 / kDots) * M_PI / 180.0;
        p.setBrush(QColor::fromRgbF(0.8f, 0.86f, 1.0f, 0.3f));
        p.drawEllipse(centre + QPointF(std::cos(a), std::sin(a)) * radius, 1.3 * unit, 1.3 * unit);
    }
    // Ends the additive mode, so the star discs below are painted in their own colour and not
    // added to the sky.
    p.restore();
    for (int day = 0; day < 7; ++day) {
        const double a = (-90.0 + day * 360.0 / 7.0) * M_PI / 180.0;
        const QPointF at = centre + QPointF(std::cos(a), std::sin(a)) * radius;
        // No date is read: today is simply the star at the top of the ring, so the picture suits
        // any day.
        const bool today = day == 0;
        const QColor tint = today ? QColor::fromRgbF(1.0f, 0.85f, 0.45f) : QColor::fromRgbF(0.85f, 0.9f, 1.0f);
        const double r = (today ? 4.2 : 2.6) * unit;
        sky.glow(at, r * 7.0, r * 7.0,
                 QColor::fromRgbF(tint.redF(), tint.greenF(), tint.blueF(), today ? 0.4f : 0.22f));
        p.save();
        p.setPen(Qt::NoPen);
        p.setBrush(tint.lighter(110));
        p.drawEllipse(at, r, r);
        p.restore();
        if (today) {
            p.save();
            p.setCompositionMode(QPainter::CompositionMode_Plus);
            // Two crossed bars, one flat and one upright, make the sparkle. Each is clear at both
            // ends and brightest in the middle, so it has no visible tips.
            for (int arm = 0; arm < 2; ++arm) {
                const double len = r * 7.0;
                QLinearGradient spike = arm == 0 ? QLinearGradient(at.x() - len, 0.0, at.x() + len, 0.0)
                                                 : QLinearGradient(0.0, at.y() - len, 0.0, at.y() + len);
                spike.setColorAt(0.0, QColor::fromRgbF(1.0f, 0.85f, 0.45f, 0.0f));
                spike.setColorAt(0.5, QColor::fromRgbF(1.0f, 0.85f, 0.45f, 0.7f));
                spike.setColorAt(1.0, QColor::fromRgbF(1.0f, 0.85f, 0.45f, 0.0f));
                p.setPen(Qt::NoPen);
                p.setBrush(spike);
                const double thin = 0.9 * unit;
                p.drawRect(arm == 0 ? QRectF(at.x() - len, at.y() - thin, len * 2.0, thin * 2.0)
                                    : QRectF(at.x() - thin, at.y() - len, thin * 2.0, len * 2.0));
            }
            p.restore();
        }
    }
}

}  // namespace

// Paints from back to front, and the order matters: the ring goes over the moon's glow, and the
// sea goes over the lower part of the sun.
QImage paint_daily_backdrop(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    SkyPainter sky(image);
    const double w = sky.width();
    const double h = sky.height();

    sky.vertical_gradient({{0.0, QColor(0x0a, 0x16, 0x34)},
                           {0.3, QColor(0x12, 0x27, 0x55)},
                           {0.55, QColor(0x1f, 0x43, 0x72)},
                           {0.72, QColor(0x3a, 0x58, 0x82)},
                           {0.83, QColor(0x7e, 0x66, 0x8a)},
                           {0.9, QColor(0xc2, 0x80, 0x7c)},
                           {kHorizon, QColor(0xe6, 0xa2, 0x70)},
                           {1.0, QColor(0x14, 0x1c, 0x3a)}});

    // Dawn light spreading along the horizon.
    sky.glow(QPointF(w * 0.5, h * kHorizon), w * 1.0, h * 0.22, QColor::fromRgbF(0.7f, 0.35f, 0.3f, 0.3f));

    NebulaLayer clouds;
    clouds.seed = 61;
    clouds.first = QColor::fromRgbF(0.95f, 0.55f, 0.55f);
    clouds.second = QColor::fromRgbF(1.0f, 0.75f, 0.5f);
    clouds.scale = 1.8;
    clouds.stretch = 4.5;
    clouds.octaves = 5;
    clouds.threshold = 0.52;
    clouds.softness = 0.2;
    clouds.strength = 0.22;
    clouds.warp = 0.4;
    // Clouds build up from 0.68 to 0.84 of the height, are full down to 0.91 and are gone by
    // 0.935, just above the horizon. At y = 0.76 the mask is 0.5.
    clouds.mask = [](double, double y) { return fade(0.68, 0.84, y) * (1.0 - fade(0.91, 0.935, y)); };
    sky.nebula(clouds);

    StarLayer stars;
    stars.seed = 63;
    stars.count = 520;
    stars.tints = {QColor(255, 255, 255), QColor(210, 225, 255), QColor(255, 236, 210)};
    const QPointF moon(w * 0.82, h * 0.1);
    const double ring = w * 0.105;
    // No stray star in front of the moon or on its ring.
    stars.density = [w, h, moon, ring](double x, double y) {
        // x and y are fractions of the picture, so they are scaled to pixels first; otherwise the
        // cleared area would be an ellipse. With a ring of 113.4 pixels, stars are kept out within
        // 85 pixels of the moon's centre and from about 100 to 127.
        const double d = std::hypot(x * w - moon.x(), y * h - moon.y());
        return std::abs(d - ring) < ring * 0.12 || d < ring * 0.75 ? 0.0 : 1.0 - fade(0.05, 0.7, y);
    };
    sky.stars(stars);

    crescent(sky, moon, w * 0.045);
    // The moon's glow reaches 0.18 of the width, past the ring at 0.105, so the ring has to come
    // second to lie on top of it.
    week_ring(sky, moon, ring);

    TileScatter scatter;
    scatter.seed = 67;
    scatter.count = 7;
    scatter.min_size = 40.0;
    scatter.max_size = 80.0;
    scatter.min_opacity = 0.06;
    scatter.max_opacity = 0.11;
    scatter.tints = {QColor(255, 215, 160), QColor(170, 200, 255)};
    scatter.zone = [](double x, double y) { return (x < 0.15 || x > 0.85) && y > 0.3 && y < 0.82 ? 1.0 : 0.0; };
    sky.falling_tiles(scatter_tiles(scatter, QSizeF(w, h)));

    // The sun's rim, just over the horizon.
    const QPointF sun(w * 0.5, h * kHorizon + w * 0.03);
    sky.glow(sun, w * 0.55, w * 0.3, QColor::fromRgbF(1.0f, 0.66f, 0.38f, 0.5f));
    sky.glow(sun, w * 0.16, w * 0.16, QColor::fromRgbF(1.0f, 0.85f, 0.6f, 0.5f));
    QPainter& p = sky.painter();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xff, 0xec, 0xc0));
    p.drawEllipse(sun, w * 0.07, w * 0.07);

    // A still sea below, darkening away from the horizon, with the sun's path across it.
    const double sea_top = h * kHorizon;
    QLinearGradient sea(0.0, sea_top, 0.0, h);
    sea.setColorAt(0.0, QColor(0x8a, 0x5e, 0x6c));
    sea.setColorAt(0.08, QColor(0x5a, 0x46, 0x62));
    sea.setColorAt(0.45, QColor(0x26, 0x28, 0x4a));
    sea.setColorAt(1.0, QColor(0x10, 0x16, 0x30));
    // The sea is opaque and hides whatever was painted below the horizon, including the rest of
    // the sun's disc and its glows.
    p.fillRect(QRectF(0.0, sea_top, w, h - sea_top), sea);
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    // Nine strips run from 6% to 86% of the way down the sea. They narrow from 0.18 to 0.08 of the
    // width while their opacity falls from 0.32 to 0, so the path thins out towards the viewer.
    for (int i = 0; i < 9; ++i) {
        const double t = i / 8.0;
        const double y = sea_top + (h - sea_top) * (0.06 + t * 0.8);
        const double half = w * (0.09 - t * 0.05);
        QLinearGradient glint(w * 0.5 - half, 0.0, w * 0.5 + half, 0.0);
        const auto glow = QColor::fromRgbF(1.0f, 0.72f, 0.45f, static_cast<float>(0.32 * (1.0 - t)));
        glint.setColorAt(0.0, QColor::fromRgbF(1.0f, 0.72f, 0.45f, 0.0f));
        glint.setColorAt(0.5, glow);
        glint.setColorAt(1.0, QColor::fromRgbF(1.0f, 0.72f, 0.45f, 0.0f));
        p.setBrush(glint);
        p.drawRoundedRect(QRectF(w * 0.5 - half, y, half * 2.0, w * 0.006), w * 0.003, w * 0.003);
    }
    p.restore();

    p.end();
    return image;
}

}  // namespace glimdrop::textures
