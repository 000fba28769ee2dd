#pragma once

#include <cstdint>

namespace glimdrop::textures {

// A small PCG32 generator of our own, so the images come out identical on every machine.
class TextureRandom {
public:
    explicit TextureRandom(uint64_t seed, uint64_t stream = 54);

    uint32_t next();
    // A real in [0, 1).
    double unit();
    // A real in [a, b).
    double range(double a, double b);
    // An integer in [a, b], both ends included.
    int pick(int a, int b);

private:
    uint64_t state_ = 0;
    uint64_t increment_ = 0;
};

}  // namespace glimdrop::textures
