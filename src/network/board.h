#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace glimdrop {

// One of the online boards of a day: the counted Daily Challenges, or the normal runs. Each is
// named in the protocol's paths ("/daily/20000", "/normal/20000") and in the stores' `board`
// column. A new board is a value here, its name, and the rules its scores are checked by.
enum class Board { DAILY, NORMAL };

namespace board {

inline constexpr std::array<Board, 2> ALL = {Board::DAILY, Board::NORMAL};

inline constexpr std::string_view name(Board which) { return which == Board::DAILY ? "daily" : "normal"; }

// The board a path names; nothing for any other text.
inline std::optional<Board> named(std::string_view text) {
    for (Board which : ALL) {
        if (text == name(which)) return which;
    }
    return std::nullopt;
}

// Its scores carry `featured_found` and are bounded by a daily run's rules.
inline constexpr bool is_daily(Board which) { return which == Board::DAILY; }

}  // namespace board
}  // namespace glimdrop
