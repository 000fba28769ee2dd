#pragma once

#include <QString>
#include <QStringList>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace glimdrop {

class BoxLayout;
class Button;
class ScreenKit;

// WATCH on a row of MY TOP 10 or of the daily history that has a kept run log, or on a place of
// a leaderboard that has one: the run plays again in a window of its own (`glimdrop --replay
// FILE`), which records nothing and leaves this game as it is. No button without a log.
class WatchButton {
public:
    static constexpr const char* CAPTION = "▶ WATCH";
    static constexpr double MIN_WIDTH = 150;
    static constexpr double MIN_HEIGHT = 56;
    static Button* add(const ScreenKit& kit, BoxLayout* row, const std::optional<std::filesystem::path>& log);
    // The button alone, its presses left to the caller (a log still to be downloaded).
    static Button* make(const ScreenKit& kit);
    // A run log that came from elsewhere, `bytes`: read as a log on disk is (refused when it is
    // not one whole log this game can play), written to a temporary file (DownloadedRuns) and
    // watched. "" when its window was started, else the one-line sentence for the player.
    static std::string watch_log(std::string_view bytes);
    static constexpr const char* NEWER_LOG_TEXT = "That run was made by a newer version of the game.";
    static constexpr const char* LARGE_LOG_TEXT = "That run is too large to be a game's.";
    static constexpr const char* BAD_LOG_TEXT = "That run's log is damaged and cannot be played.";
    static constexpr const char* UNSAVED_LOG_TEXT = "That run could not be saved for watching.";
    static constexpr const char* NO_WINDOW_TEXT = "The replay window could not be opened.";
    // Opens the run log `file` in a replay window: this game's program with `--replay FILE`, a
    // process of its own. False when it could not be started.
    static bool watch(const QString& file);
    // How `watch` starts the replay window's process (detached, so that it outlives nothing of
    // this game); tests put their own in its place and put it back.
    using Launch = std::function<bool(const QString& program, const QStringList& arguments)>;
    static Launch launch;
};

}  // namespace glimdrop
