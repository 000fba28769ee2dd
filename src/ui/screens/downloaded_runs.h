#pragma once

#include <QString>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace glimdrop {

// Run logs that came from the leaderboard, each written to a temporary file of its own for the
// replay window, a process of its own that reads it as it starts. They stay while the game runs,
// the last KEPT of them (an older one goes when a newer one comes: its window read it long ago),
// and are removed when the game ends.
class DownloadedRuns {
public:
    static constexpr size_t KEPT = 8;

    // Writes `bytes` to a new file in the system's temporary folder; its path, or nothing when it
    // could not be written (then no file is left behind).
    static std::optional<QString> keep(std::string_view bytes);
    // The files kept, oldest first.
    static std::vector<QString> kept();
    // Removes every file kept.
    static void remove_all();
};

}  // namespace glimdrop
