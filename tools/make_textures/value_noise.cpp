/*
 * Hashes whole-number grid points into fixed values, blends them smoothly in between and sums
 * several scales. Nothing is stored but the seed, so a point gives the same value in whatever
 * order it is asked for.
 */
#include "value_noise.h"

#include <cmath>

namespace glimdrop::textures {

namespace {

// The slope is zero at 0 and 1, so neighbouring cells join without visible creases.
double smooth(double t) { return t * t * t * (t * (t * 6.0 - 15.0) + 10.0); }

}  // namespace

ValueNoise::ValueNoise(uint32_t seed) : seed_(seed) {}

double ValueNoise::lattice(int64_t x, int64_t y) const {
    auto h = static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u ^ seed_ * 0xcb1ab31fu;
    h ^= h >> 15u;
    h *= 0x2c1b3c6du;
    h ^= h >> 12u;
    h *= 0x297a2d39u;
    h ^= h >> 15u;
    return static_cast<double>(h) / 4294967295.0;
}

double ValueNoise::at(double x, double y) const {
    // Rounding down, not towards zero, keeps negative coordinates continuous: -0.3 lies in cell -1
    // at fraction 0.7.
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const auto ix = static_cast<int64_t>(fx);
    const auto iy = static_cast<int64_t>(fy);
    const double tx = smooth(x - fx);
    const double ty = smooth(y - fy);
    const double a = lattice(ix, iy);
    const double b = lattice(ix + 1, iy);
    const double c = lattice(ix, iy + 1);
    const double d = lattice(ix + 1, iy + 1);
    const double top = a + (b - a) * tx;
    const double bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

double ValueNoise::fractal(double x, double y, int octaves, double gain) const {
    double sum = 0.0;
    double weight = 1.0;
    double total = 0.0;
    double frequency = 1.0;
    for (int octave = 0; octave < octaves; ++octave) {
        // Each octave is shifted so the lattice points of the octaves do not line up.
        sum += weight * at(x * frequency + octave * 17.31, y * frequency - octave * 9.73);
        total += weight;
        weight *= gain;
        frequency *= 2.0;
    }
    // Dividing by the summed weights, 1.75 for three octaves at gain 0.5, keeps the result within
    // 0 to 1.
    return total > 0.0 ? sum / total : 0.0;
}

}  // namespace glimdrop::textures
