#pragma once

#include <QString>
#include <QStringList>
#include <filesystem>
#include <functional>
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
    // Opens the run log `file` in a replay window: this game's program with `--replay FILE`, a
    // process of its own. False when it could not be started.
    static bool watch(const QString& file);
    // How `watch` starts the replay window's process (detached, so that it outlives nothing of
    // this game); tests put their own in its place and put it back.
    using Launch = std::function<bool(const QString& program, const QStringList& arguments)>;
    static Launch launch;
};

}  // namespace glimdrop
