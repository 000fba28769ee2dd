#pragma once

#include "sky_layers.h"

#include <QImage>
#include <QPainter>

namespace glimdrop::textures {

// Paints the layers of a night sky onto one image, bottom to top in call order.
class SkyPainter {
public:
    explicit SkyPainter(QImage& image);

    QPainter& painter() { return painter_; }
    double width() const { return image_.width(); }
    double height() const { return image_.height(); }

    void vertical_gradient(const std::vector<GradientStop>& stops);
    // A soft elliptic glow, added onto what is there.
    void glow(QPointF centre, double radius_x, double radius_y, const QColor& color);
    void nebula(const NebulaLayer& layer);
    void aurora(const AuroraLayer& layer);
    void stars(const StarLayer& layer);
    void falling_tiles(const std::vector<FallingTile>& tiles);
    void rays(const RayLayer& layer);
    // Darkens towards `color` by `amount` inside the ellipse, fading out at its edge.
    void shade(QPointF centre, double radius_x, double radius_y, const QColor& color);

private:
    void falling_tile(const FallingTile& tile);

    QImage& image_;
    QPainter painter_;
};

}  // namespace glimdrop::textures
