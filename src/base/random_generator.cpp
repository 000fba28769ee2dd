/*
 * Turns a 64-bit state and an odd increment into 32-bit outputs, and builds the wider integers,
 * reals and ranges from those. Each draw moves the state on, so the number and order of calls
 * decide what later calls return.
 */
#include "base/random_generator.h"

#include <random>

namespace glimdrop {

namespace {
constexpr uint64_t MULTIPLIER = 6364136223846793005ULL;
}

RandomGenerator::RandomGenerator() { seed(0); }

void RandomGenerator::seed_with_stream(uint64_t value, uint64_t stream) {
    state_ = 0;
    // The low bit is forced to 1 because only an odd increment lets the state run through all 2^64
    // values; stream 54 gives 109.
    increment_ = (stream << 1u) | 1u;
    next_u32();
    state_ += value;
    next_u32();
}

void RandomGenerator::seed(uint64_t value) { seed_with_stream(value, STREAM); }

void RandomGenerator::randomize() {
    std::random_device entropy;
    const auto word = [&entropy] { return (uint64_t{entropy()} << 32) | entropy(); };
    const uint64_t value = word();
    const uint64_t stream = word();
    seed_with_stream(value, stream);
}

uint32_t RandomGenerator::next_u32() {
    const uint64_t old = state_;
    state_ = old * MULTIPLIER + increment_;
    const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<uint32_t>(old >> 59u);
    // The mask keeps the left shift legal when the rotation is 0: 32 & 31 is 0, not a shift by the
    // full width.
    return (xorshifted >> rotation) | (xorshifted << ((32u - rotation) & 31u));
}

uint64_t RandomGenerator::next_u64() {
    const uint64_t high = next_u32();
    return (high << 32) | next_u32();
}

double RandomGenerator::randf() { return static_cast<double>(next_u64() >> 11) * 0x1.0p-53; }

double RandomGenerator::randf_range(double a, double b) { return a + (b - a) * randf(); }

int64_t RandomGenerator::randi_range(int64_t a, int64_t b) {
    if (a > b) {
        const int64_t swap = a;
        a = b;
        b = swap;
    }
    // Unsigned subtraction can't overflow, even across the whole signed range; -3 to 2 gives a
    // span of 5.
    const uint64_t span = static_cast<uint64_t>(b) - static_cast<uint64_t>(a);  // range - 1
    if (span == UINT64_MAX) return static_cast<int64_t>(next_u64());
    const uint64_t range = span + 1;
    uint64_t offset = 0;
    if (range <= 0xFFFFFFFFULL) {
        const auto range32 = static_cast<uint32_t>(range);
        uint64_t product = uint64_t{next_u32()} * range32;
        auto low = static_cast<uint32_t>(product);
        if (low < range32) {
            // This is 2^32 mod range. For a range of 6 it is 4, so products whose low half is 0 to
            // 3 are drawn again and each offset keeps 715827882 raw values.
            const uint32_t threshold = static_cast<uint32_t>(-range32) % range32;
            while (low < threshold) {
                product = uint64_t{next_u32()} * range32;
                low = static_cast<uint32_t>(product);
            }
        }
        offset = product >> 32;
    } else {
        // Wide ranges: reject the top partial block, then reduce.
        const uint64_t leftover = (UINT64_MAX % range + 1) % range;  // 2^64 mod range
        // The values 0 to limit number an exact multiple of range, so the remainder below favours
        // no offset.
        const uint64_t limit = UINT64_MAX - leftover;
        uint64_t value = next_u64();
        while (value > limit) value = next_u64();
        offset = value % range;
    }
    return static_cast<int64_t>(static_cast<uint64_t>(a) + offset);
}

}  // namespace glimdrop
