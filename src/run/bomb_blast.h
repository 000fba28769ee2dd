#pragma once

#include <array>

#include "base/tile_data.h"

namespace glimdrop {

// The movement of one blasted tile, drawn from the run's random source by the run (17 reals per
// tile, in this order: five spark directions x then y, the blast x then y, four shake offsets,
// the spin), so that a Daily Challenge draws the same with or without a screen.
struct BombBlast {
    struct Spark {
        double x = 0.0;  // in [-98, 98]
        double y = 0.0;  // in [-115, 76]
    };
    TileRef tile;
    std::array<Spark, 5> sparks{};
    // The blast vector as drawn (x in [-72, 72], y in [-88, 42]), already replaced by (52, -68)
    // when it was shorter than 32.
    double blast_x = 0.0;
    double blast_y = 0.0;
    std::array<double, 4> shake{};  // each in [-9, 9]
    double rotation = 0.0;          // radians, in [-1.8, 1.8]
};

}  // namespace glimdrop
