#pragma once

#include <cstdint>

namespace glimdrop {

// The run's seedable generator: PCG32 (XSH RR, 64-bit state), with every mapping from raw
// bits to reals and ranges written out here, so a seed gives the same sequence on every
// device and compiler. Nothing on the seeded path uses the standard distributions.
class RandomGenerator {
public:
    // The stream every seeded generator uses; fixed forever, as a day's puzzle depends on it.
    static constexpr uint64_t STREAM = 54;

    RandomGenerator();

    void seed(uint64_t value);
    // Seeds from the operating system's entropy, for a sequence nobody can foresee.
    void randomize();

    // The next raw 32 bits.
    uint32_t next_u32();
    // A real in [0, 1): 53 bits taken from two raw outputs (high word first).
    double randf();
    // A uniform real from a to b: a + (b - a) * randf().
    double randf_range(double a, double b);
    // A uniform integer in [a, b], both ends included (the ends may come in either order),
    // without modulo bias: Lemire's multiply-and-reject on 32 bits, 64 bits for wider ranges.
    int64_t randi_range(int64_t a, int64_t b);

    // The raw state, for tests and tools that compare two generators.
    uint64_t state() const { return state_; }

private:
    void seed_with_stream(uint64_t value, uint64_t stream);
    uint64_t next_u64();

    uint64_t state_ = 0;
    uint64_t increment_ = 0;
};

}  // namespace glimdrop
