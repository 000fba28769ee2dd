#pragma once

#include <optional>
#include <string_view>

namespace glimdrop {

// One of the online boards of a day: the counted Daily Challenges, or the normal runs. Each is
// named in the protocol's paths ("/daily/20000", "/normal/20000").
enum class Board { DAILY, NORMAL };

namespace board {

inline constexpr std::string_view name(Board which) { return which == Board::DAILY ? "daily" : "normal"; }

// The board a path names; nothing for any other text.
inline std::optional<Board> named(std::string_view text) {
    if (text == name(Board::DAILY)) return Board::DAILY;
    if (text == name(Board::NORMAL)) return Board::NORMAL;
    return std::nullopt;
}

}  // namespace board
}  // namespace glimdrop
