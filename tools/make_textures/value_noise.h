#pragma once

#include <cstdint>

namespace glimdrop::textures {

// Smooth lattice noise for nebulae, aurora curtains and haze. Values lie in [0, 1].
class ValueNoise {
public:
    explicit ValueNoise(uint32_t seed);

    double at(double x, double y) const;
    // Several octaves added up, each at twice the frequency and `gain` times the weight of the last.
    double fractal(double x, double y, int octaves, double gain = 0.5) const;

private:
    double lattice(int64_t x, int64_t y) const;

    uint32_t seed_;
};

}  // namespace glimdrop::textures
