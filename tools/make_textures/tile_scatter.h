#pragma once

#include "sky_layers.h"

#include <QColor>
#include <QSizeF>

#include <cstdint>
#include <vector>

namespace glimdrop::textures {

struct TileScatter {
    uint32_t seed = 9;
    int count = 10;
    AreaMask zone;           // where tiles may fall (kept where the weight is above 0.5)
    double min_size = 50.0;  // in pixels of an image 1080 wide
    double max_size = 100.0;
    double min_opacity = 0.07;
    double max_opacity = 0.13;
    std::vector<QColor> tints;
    QString letters = QStringLiteral("AEGILMNORSTDWPB");
};

// Places distant falling tiles at random in a zone, none overlapping another's tile or trail.
std::vector<FallingTile> scatter_tiles(const TileScatter& scatter, QSizeF image);

}  // namespace glimdrop::textures
