/*
 * Builds a picture by painting layers onto the caller's image through one QPainter that stays open
 * on it. The gradient replaces what is there, so it has to come before the layers meant to show.
 * Glows, gas, aurora, stars and rays are added as light and can only brighten, while shading and
 * tiles are laid over the picture in the normal way. Gas and aurora are computed pixel by pixel in
 * a small transparent buffer and scaled up, rays in a full-size one. Noise and star positions come
 * from the layer's seed, so equal settings give the same layout.
 */
#include "sky_painter.h"

#include "texture_random.h"
#include "value_noise.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <vector>

namespace glimdrop::textures {

namespace {

// Soft layers are worked out at a quarter of the size and scaled up smoothly:
// they hold no fine detail, and the smooth result keeps the files small.
constexpr int kSoftLayerDivisor = 4;

// NaN aside, this bounds alphas and blend factors, so callers may pass products that overshoot 1.
double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

// The edges must differ, because their distance is the divisor. With edges 0.45 and 0.80, x =
// 0.625 gives t = 0.5 and a result of 0.5.
double smoothstep(double edge0, double edge1, double x) {
    const double t = clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3.0 - 2.0 * t);
}

// Blends all four channels, alpha included, so a layer can also fade between two opacities.
QColor mix(const QColor& a, const QColor& b, double t) {
    t = clamp01(t);
    return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                            static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                            static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t),
                            static_cast<float>(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

// The premultiplied format wants colour channels already scaled by alpha and never above it.
// Opaque pure red at alpha 0.5 becomes red 128, alpha 128. The colour's own alpha counts as a
// further factor.
QRgb premultiplied(const QColor& color, double alpha) {
    const double a = clamp01(alpha * color.alphaF());
    const auto channel = [a](double c) { return static_cast<int>(std::lround(clamp01(c) * a * 255.0)); };
    return qRgba(channel(color.redF()), channel(color.greenF()), channel(color.blueF()),
                 static_cast<int>(std::lround(a * 255.0)));
}

// Replaces the alpha instead of scaling it. Callers that want to keep the colour's own opacity
// multiply by alphaF() themselves.
QColor with_alpha(QColor color, double alpha) {
    color.setAlphaF(static_cast<float>(clamp01(alpha)));
    return color;
}

// An image 1080 wide gets a buffer 270 wide; the lower bound of 1 keeps the buffer valid for
// images under four pixels.
QImage soft_layer(const QImage& target) {
    QImage layer(std::max(1, target.width() / kSoftLayerDivisor), std::max(1, target.height() / kSoftLayerDivisor),
                 QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and the layer loops skip those that get no light, so
    // the clearing is needed.
    layer.fill(Qt::transparent);
    return layer;
}

}  // namespace

// Keeps a reference to the image, which must outlive this object. The painter stays active on it,
// so a second painter cannot be opened on the image meanwhile.
SkyPainter::SkyPainter(QImage& image) : image_(image), painter_(&image) {
    painter_.setRenderHint(QPainter::Antialiasing, true);
    painter_.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
}

void SkyPainter::vertical_gradient(const std::vector<GradientStop>& stops) {
    QLinearGradient gradient(0.0, 0.0, 0.0, height());
    for (const auto& stop : stops) {
        gradient.setColorAt(stop.at, stop.color);
    }
    // Source mode overwrites colour and alpha, so translucent stops do not blend with older
    // content. The mode is set back by hand because nothing is saved here, and shade() relies on
    // SourceOver.
    painter_.setCompositionMode(QPainter::CompositionMode_Source);
    painter_.fillRect(QRectF(0.0, 0.0, width(), height()), gradient);
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void SkyPainter::glow(QPointF centre, double radius_x, double radius_y, const QColor& color) {
    painter_.save();
    painter_.setCompositionMode(QPainter::CompositionMode_Plus);
    painter_.translate(centre);
    // Squashes a circle into the ellipse: radii 200 and 50 scale y by 0.25. Translating first
    // keeps the centre itself unscaled. radius_x must not be zero.
    painter_.scale(1.0, radius_y / radius_x);
    QRadialGradient gradient(QPointF(0.0, 0.0), radius_x);
    // A long, gentle falloff reads as light in air rather than as a disc.
    for (int i = 0; i <= 8; ++i) {
        const double t = i / 8.0;
        // Halfway out, 0.5 to the power 2.2 leaves about 22% of the light, and the rim gets none,
        // so the ellipse shows no edge.
        const double fall = std::pow(1.0 - t, 2.2);
        gradient.setColorAt(t, with_alpha(color, color.alphaF() * fall));
    }
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(gradient);
    painter_.drawEllipse(QPointF(0.0, 0.0), radius_x, radius_x);
    painter_.restore();
}

// Uses the same squashed circle as glow() but sets no composition mode: it needs the SourceOver
// that the other methods leave behind, since adding a dark colour would darken nothing.
void SkyPainter::shade(QPointF centre, double radius_x, double radius_y, const QColor& color) {
    painter_.save();
    painter_.translate(centre);
    painter_.scale(1.0, radius_y / radius_x);
    QRadialGradient gradient(QPointF(0.0, 0.0), radius_x);
    gradient.setColorAt(0.0, color);
    gradient.setColorAt(0.55, with_alpha(color, color.alphaF() * 0.7));
    gradient.setColorAt(1.0, with_alpha(color, 0.0));
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(gradient);
    painter_.drawEllipse(QPointF(0.0, 0.0), radius_x, radius_x);
    painter_.restore();
}

// Each pixel takes its shape from one noise field, its colour from a second and its distortion
// from a third. The seeds are derived from the layer's seed, so the three patterns differ but stay
// repeatable.
void SkyPainter::nebula(const NebulaLayer& layer) {
    const ValueNoise shape(layer.seed);
    const ValueNoise colour(layer.seed * 7u + 3u);
    const ValueNoise fold(layer.seed * 13u + 5u);
    QImage soft = soft_layer(image_);
    const double across = soft.width();
    for (int y = 0; y < soft.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(soft.scanLine(y));
        const double fy = (y + 0.5) / soft.height();
        for (int x = 0; x < soft.width(); ++x) {
            const double fx = (x + 0.5) / soft.width();
            const double weight = layer.mask ? layer.mask(fx, fy) : 1.0;
            // Skipping here saves the costly noise lookups where the mask hides the gas; the pixel
            // stays transparent.
            if (weight <= 0.001) {
                continue;
            }
            const double u = x / across * layer.scale;
            // Dividing y by the width too keeps noise cells square on tall images. A stretch of 2
            // runs through the noise twice as fast downwards, which halves the height of the
            // wisps.
            const double v = y / across * layer.scale * layer.stretch;
            // The noise is centred on zero, so the shift stays within plus or minus warp, in noise
            // cells: 0.6 moves a point by at most 0.6.
            const double du = (fold.fractal(u * 0.7, v * 0.7, 3) - 0.5) * layer.warp * 2.0;
            // The fixed offset reads another part of the same field; without it both shifts would
            // be equal and the folds would all run diagonally.
            const double dv = (fold.fractal(u * 0.7 + 31.0, v * 0.7 + 11.0, 3) - 0.5) * layer.warp * 2.0;
            const double n = shape.fractal(u + du, v + dv, layer.octaves);
            // With the default threshold and softness, noise of 0.625 gives 0.5, which at full
            // weight and strength 0.3 becomes alpha 0.15 for an opaque colour.
            const double amount = smoothstep(layer.threshold, layer.threshold + layer.softness, n);
            if (amount <= 0.0) {
                continue;
            }
            // Averaged octaves gather around the middle, so the narrow 0.3 to 0.7 range is what
            // lets both colours appear in full.
            const double hue = smoothstep(0.3, 0.7, colour.fractal(u * 0.8, v * 0.8, 3));
            row[x] = premultiplied(mix(layer.first, layer.second, hue), amount * weight * layer.strength);
        }
    }
    painter_.save();
    painter_.setCompositionMode(QPainter::CompositionMode_Plus);
    painter_.drawImage(QRectF(0.0, 0.0, width(), height()), soft);
    painter_.restore();
}

// Works column by column: edge, fold and patch depend on x alone, so the streaks run straight up,
// and only the profile and the mask vary with height.
void SkyPainter::aurora(const AuroraLayer& layer) {
    const ValueNoise folds(layer.seed);
    const ValueNoise drift(layer.seed * 3u + 1u);
    QImage soft = soft_layer(image_);
    for (int x = 0; x < soft.width(); ++x) {
        const double fx = (x + 0.5) / soft.width();
        // The lower edge swings gently and wanders a little.
        const double edge = layer.base + layer.wave * std::sin(fx * layer.waves * 2.0 * M_PI + layer.seed) +
                            (drift.fractal(fx * 3.0, 0.5, 3) - 0.5) * layer.wave * 1.5;
        // Folds of the curtain: bright streaks of different widths, brighter in patches.
        const double fold = std::pow(folds.fractal(fx * layer.streaks, 2.5, 2, 0.45), 1.6);
        const double patch = smoothstep(0.25, 0.75, drift.fractal(fx * 2.2 + 7.0, 1.5, 3));
        // The floors of 0.35 and 0.25 keep the darkest column at about 0.09 of full light, so the
        // curtain has no complete gaps.
        const double column = (0.35 + 0.65 * fold) * (0.25 + 0.75 * patch);
        for (int y = 0; y < soft.height(); ++y) {
            const double fy = (y + 0.5) / soft.height();
            const double weight = layer.mask ? layer.mask(fx, fy) : 1.0;
            if (weight <= 0.001) {
                continue;
            }
            // fy grows downwards, so points over the edge come out positive. With the edge at 0.30
            // and a height of 0.12, fy = 0.24 gives 0.5.
            const double above = (edge - fy) / layer.height;  // 0 at the lower edge, 1 at the curtain's top
            double profile = 0.0;
            if (above < 0.0) {
                // A short fade below the edge, about 0.43 at a tenth of the curtain height. Both
                // branches reach 1 at the edge, so no seam shows there.
                profile = std::exp(-(above * above) / 0.012);
            } else {
                // The exponential alone would never reach zero; the second factor ends the light
                // at 1.6 curtain heights.
                profile = std::exp(-above * 1.8) * (1.0 - smoothstep(0.7, 1.6, above));
            }
            if (profile <= 0.002) {
                continue;
            }
            auto* row = reinterpret_cast<QRgb*>(soft.scanLine(y));
            // Below the edge the blend factor clamps to 0, so that fade keeps the plain low
            // colour.
            row[x] = premultiplied(mix(layer.low, layer.high, smoothstep(0.0, 1.0, above)),
                                   profile * column * weight * layer.strength);
        }
    }
    painter_.save();
    painter_.setCompositionMode(QPainter::CompositionMode_Plus);
    painter_.drawImage(QRectF(0.0, 0.0, width(), height()), soft);
    painter_.restore();
}

void SkyPainter::stars(const StarLayer& layer) {
    TextureRandom random(layer.seed);
    const double unit = width() / 1080.0;  // star sizes are set for an image 1080 wide
    painter_.save();
    painter_.setPen(Qt::NoPen);
    painter_.setCompositionMode(QPainter::CompositionMode_Plus);
    int placed = 0;
    int tries = 0;
    // The limit of 60 tries per star ends the loop when the density rejects nearly everything, so
    // fewer stars than asked for may be placed.
    while (placed < layer.count && tries < layer.count * 60) {
        ++tries;
        // All values are drawn before the density test, so a rejected try uses up the same numbers
        // as a kept one and changing the mask does not alter later candidates.
        const double fx = random.unit();
        const double fy = random.unit();
        const double keep = random.unit();
        const double kind = random.unit();
        const double size = random.unit();
        const double shine = random.unit();
        // With no tints the upper bound becomes 0 rather than -1, and white is used below.
        const int tint = random.pick(0, std::max(0, static_cast<int>(layer.tints.size()) - 1));
        if (layer.density && keep >= layer.density(fx, fy)) {
            continue;
        }
        ++placed;
        const QPointF at(fx * width(), fy * height());
        const QColor base = layer.tints.empty() ? QColor(255, 255, 255) : layer.tints[static_cast<size_t>(tint)];
        const double bright = layer.brightness;
        // One draw splits the stars by share: with the defaults, below 0.03 is bright, below 0.21
        // has a faint halo, and the rest are plain dots.
        if (kind < layer.bright_share) {
            const double r = (1.5 + size * 1.0) * unit;
            // glow() restores the painter, so the pen and the additive mode set above still hold
            // for the spikes and the core.
            glow(at, r * 9.0, r * 9.0, with_alpha(base, 0.22 * bright));
            // Four thin spikes, fading to their tips.
            for (int arm = 0; arm < 2; ++arm) {
                QLinearGradient spike = arm == 0 ? QLinearGradient(at.x() - r * 9.0, 0.0, at.x() + r * 9.0, 0.0)
                                                 : QLinearGradient(0.0, at.y() - r * 9.0, 0.0, at.y() + r * 9.0);
                spike.setColorAt(0.0, with_alpha(base, 0.0));
                spike.setColorAt(0.5, with_alpha(base, 0.55 * bright));
                spike.setColorAt(1.0, with_alpha(base, 0.0));
                painter_.setBrush(spike);
                // Half the thickness of a spike, independent of the star's size, so larger stars
                // get longer spikes but not thicker ones.
                const double thin = 0.55 * unit;
                if (arm == 0) {
                    painter_.drawRect(QRectF(at.x() - r * 9.0, at.y() - thin, r * 18.0, thin * 2.0));
                } else {
                    painter_.drawRect(QRectF(at.x() - thin, at.y() - r * 9.0, thin * 2.0, r * 18.0));
                }
            }
            painter_.setBrush(with_alpha(base.lighter(115), 0.95 * bright));
            painter_.drawEllipse(at, r, r);
        } else if (kind < layer.bright_share + layer.small_share) {
            const double r = (1.0 + size * 0.7) * unit;
            glow(at, r * 4.5, r * 4.5, with_alpha(base, 0.12 * bright));
            painter_.setBrush(with_alpha(base, (0.55 + 0.35 * shine) * bright));
            painter_.drawEllipse(at, r, r);
        } else {
            const double r = (0.55 + size * 0.55) * unit;
            painter_.setBrush(with_alpha(base, (0.25 + 0.5 * shine) * bright));
            painter_.drawEllipse(at, r, r);
        }
    }
    painter_.restore();
}

void SkyPainter::falling_tiles(const std::vector<FallingTile>& tiles) {
    for (const auto& tile : tiles) {
        falling_tile(tile);
    }
}

// The speed lines are drawn in image coordinates before the painter is rotated, so they stay
// vertical while the tile tilts.
void SkyPainter::falling_tile(const FallingTile& tile) {
    const double s = tile.size;
    const double op = tile.opacity;
    painter_.save();
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);

    // Speed lines above the tile: it is falling straight down.
    painter_.setPen(Qt::NoPen);
    // Each pair is a sideways offset in tile sizes and a share of the trail. Size 80 with trail
    // 1.4 gives lines of 84, 112 and 67.2 pixels.
    const double lines[3][2] = {{-0.28, 0.75}, {0.0, 1.0}, {0.28, 0.6}};
    for (const auto& line : lines) {
        const double x = tile.centre.x() + line[0] * s;
        const double length = tile.trail * s * line[1];
        // A square tilted by 16 degrees reaches about 0.618 of its size above its centre, so the
        // lines stop just clear of the tile.
        const double bottom = tile.centre.y() - s * 0.62;
        QLinearGradient streak(0.0, bottom - length, 0.0, bottom);
        streak.setColorAt(0.0, with_alpha(tile.tint, 0.0));
        streak.setColorAt(1.0, with_alpha(tile.tint, op * 0.7));
        painter_.setBrush(streak);
        const double w = std::max(1.5, s * 0.05);
        painter_.drawRoundedRect(QRectF(x - w / 2.0, bottom - length, w, length), w / 2.0, w / 2.0);
    }

    // From here on the tile's centre is the origin, and the face, sheen and letter turn together.
    painter_.translate(tile.centre);
    painter_.rotate(tile.angle);
    const QRectF face(-s / 2.0, -s / 2.0, s, s);
    const double radius = s * 0.2;
    painter_.setBrush(with_alpha(tile.tint, op * 0.45));
    painter_.setPen(QPen(with_alpha(tile.tint, op * 1.1), std::max(1.5, s * 0.035)));
    painter_.drawRoundedRect(face, radius, radius);
    // A sheen strip near the top edge, like the board's own tiles.
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(with_alpha(QColor(255, 255, 255), op * 0.35));
    painter_.drawRoundedRect(QRectF(-s * 0.38, -s * 0.42, s * 0.76, s * 0.14), s * 0.07, s * 0.07);

    if (!tile.letter.isEmpty()) {
        // The letter is drawn as a path so that it can be centred by its actual outline; font
        // metrics would leave letters off centre.
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setBold(true);
        font.setPixelSize(static_cast<int>(std::lround(s * 0.56)));
        QPainterPath glyph;
        glyph.addText(0.0, 0.0, font, tile.letter);
        const QRectF box = glyph.boundingRect();
        glyph.translate(-box.center());
        painter_.setBrush(with_alpha(QColor(240, 246, 255), op * 1.2));
        painter_.drawPath(glyph);
    }
    painter_.restore();
}

// The origin and length are in image pixels, and the origin may lie outside the image.
void SkyPainter::rays(const RayLayer& layer) {
    // Worked out per pixel: each ray's light falls off smoothly across its width and along its
    // length, so the rays have soft edges and no steps.
    QImage light(image_.size(), QImage::Format_ARGB32_Premultiplied);
    light.fill(Qt::transparent);
    // The minimum of 0.05 degrees keeps the division by spread below away from zero.
    const double spread = std::max(0.05, layer.spread) * M_PI / 180.0;
    std::vector<double> angles;
    for (const double angle : layer.angles) {
        angles.push_back(angle * M_PI / 180.0);
    }
    for (int y = 0; y < light.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(light.scanLine(y));
        for (int x = 0; x < light.width(); ++x) {
            const double dx = x + 0.5 - layer.origin.x();
            const double dy = y + 0.5 - layer.origin.y();
            const double distance = std::sqrt(dx * dx + dy * dy);
            const double along = distance / layer.length;
            if (along >= 1.0) {
                continue;
            }
            // Headings lie between -180 and 180 degrees and are compared without wrapping, so ray
            // angles must use that range: straight up is -90, not 270.
            const double heading = std::atan2(dy, dx);
            double across = 0.0;
            for (const double angle : angles) {
                const double off = (heading - angle) / spread;
                // At one spread from the ray's middle about 37% of the light is left. Neighbouring
                // rays add up, and the cap below stops overlaps at full strength.
                across += std::exp(-off * off);
            }
            const double falloff = std::pow(1.0 - along, 1.6);
            const double amount = std::min(1.0, across) * falloff;
            if (amount > 0.0005) {
                row[x] = premultiplied(layer.color, amount);
            }
        }
    }
    painter_.save();
    painter_.setCompositionMode(QPainter::CompositionMode_Plus);
    painter_.drawImage(QPointF(0.0, 0.0), light);
    painter_.restore();
}

}  // namespace glimdrop::textures
