#pragma once

#include <filesystem>
#include <optional>

namespace glimdrop {

class BoxLayout;
class Button;
class ScreenKit;

// WATCH on a row of MY TOP 10 or of the daily history that has a kept run log: the run plays
// again in a window of its own (`glimdrop --replay FILE`), which records nothing and leaves
// this game as it is. No button without a log.
class WatchButton {
public:
    static Button* add(const ScreenKit& kit, BoxLayout* row, const std::optional<std::filesystem::path>& log);
};

}  // namespace glimdrop
