#pragma once

#include <QColor>
#include <QPointF>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace glimdrop::textures {

// Weight of a layer at a point given as fractions (0 to 1) of the image's width and height.
using AreaMask = std::function<double(double x, double y)>;

struct GradientStop {
    double at;
    QColor color;
};

// Wisps of coloured gas, added onto the sky.
struct NebulaLayer {
    uint32_t seed = 1;
    QColor first;        // where the second noise is low
    QColor second;       // where it is high
    double scale = 3.0;  // noise cells across the image's width
    int octaves = 5;
    double threshold = 0.45;  // noise below this adds nothing
    double softness = 0.35;   // width of the fade above the threshold
    double strength = 0.3;
    double warp = 0.6;     // how far the noise folds over itself
    double stretch = 1.0;  // above 1, the wisps lie flatter, like bands of cloud
    AreaMask mask;
};

// Curtains of light hanging above a wavy lower edge.
struct AuroraLayer {
    uint32_t seed = 2;
    QColor low;             // colour at the lower edge
    QColor high;            // colour at the top of the curtain
    double base = 0.3;      // the lower edge, as a fraction of the height
    double wave = 0.03;     // swing of the lower edge
    double waves = 1.6;     // swings across the width
    double height = 0.12;   // curtain height, as a fraction of the height
    double streaks = 55.0;  // curtain folds across the width
    double strength = 0.35;
    AreaMask mask;
};

struct StarLayer {
    uint32_t seed = 3;
    int count = 600;
    AreaMask density;  // chance that a star drawn at a point is kept
    std::vector<QColor> tints;
    double brightness = 1.0;
    double bright_share = 0.03;  // stars with a halo and four spikes
    double small_share = 0.18;   // stars with a faint halo
};

// One distant letter tile falling through the sky, with speed lines above it.
struct FallingTile {
    QPointF centre;
    double size = 80.0;
    double angle = 0.0;
    QString letter;
    double opacity = 0.1;
    QColor tint;
    double trail = 1.4;  // speed line length, in tile sizes
};

// A ray of light as a wedge from the origin.
struct RayLayer {
    QPointF origin;
    double length = 1500.0;
    std::vector<double> angles;  // degrees, 90 pointing straight down
    double spread = 4.0;         // half width of a ray, degrees
    QColor color;
};

}  // namespace glimdrop::textures
