#pragma once

#include <array>

namespace glimdrop {

// What the waiting taunt's card says: one of these, drawn from the run's random source.
struct WaitTaunts {
    static const std::array<const char*, 40> TEXTS;
};

}  // namespace glimdrop
