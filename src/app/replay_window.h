#pragma once

#include <QString>
#include <functional>

namespace glimdrop {

// `glimdrop --replay FILE`: the window plays one run back from its log on the real game screen,
// with the REPLAY bar (pause, 1x, 2x, 4x, leave) and the run's own sound. It has a controller
// of its own whose save record stays in memory, with no log store and no leaderboard: nothing
// of a replay is saved, posted or counted. Returns the process's exit code (2: the log is
// refused, with its reason on stderr).
class ReplayWindow {
public:
    static int run(const QString& file, const std::function<QString(const QString&)>& asset_path);
};

}  // namespace glimdrop
