/*
 * Produces repeatable random numbers by stepping a 64-bit state and scrambling the old state into
 * 32 bits. Every other draw is built on next(), so adding, dropping or reordering calls changes
 * all later values.
 */
#include "texture_random.h"

namespace glimdrop::textures {

// The increment is forced odd, which the generator needs for its full period.
TextureRandom::TextureRandom(uint64_t seed, uint64_t stream) : increment_((stream << 1u) | 1u) {
    next();
    state_ += seed;
    next();
}

uint32_t TextureRandom::next() {
    const uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + increment_;
    const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rotation) | (xorshifted << ((32u - rotation) & 31u));
}

double TextureRandom::unit() {
    // 53 random bits from two draws, mapped onto [0, 1).
    const uint64_t high = next() >> 5u;
    const uint64_t low = next() >> 6u;
    return static_cast<double>((high << 26u) | low) / 9007199254740992.0;
}

double TextureRandom::range(double a, double b) { return a + (b - a) * unit(); }

// An empty or single-value range returns a without using a draw. For three values the limit is 1,
// so only a raw 0 is redrawn.
int TextureRandom::pick(int a, int b) {
    if (b <= a) {
        return a;
    }
    const uint32_t span = static_cast<uint32_t>(b - a) + 1u;
    // Rejection keeps every value equally likely.
    const uint32_t limit = static_cast<uint32_t>(-span) % span;
    uint32_t value = next();
    while (value < limit) {
        value = next();
    }
    return a + static_cast<int>(value % span);
}

}  // namespace glimdrop::textures
