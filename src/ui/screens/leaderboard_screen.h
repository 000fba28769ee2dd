#pragma once

#include <QPointer>
#include <string>

#include <nlohmann/json.hpp>

#include "ui/screens/screen.h"

namespace glimdrop {

class BoxLayout;
class Label;

// Today's online board, "daily" (counted Daily Challenges) or "normal" (normal runs): a notice
// while it loads or when it could not, then one card per player, the first three marked. The
// list scrolls, so that a full board of 50 leaves BACK TO HOME in reach.
class LeaderboardScreen : public Screen {
    Q_OBJECT
public:
    static constexpr const char* LOADING_TEXT = "Loading scores…";
    static constexpr const char* NOT_CONNECTED_TEXT = "Connect a leaderboard server to see scores from every player.";
    // Said on the normal board too.
    static constexpr const char* EMPTY_BOARD_TEXT = "No Daily scores have been posted yet.";
    static constexpr const char* NAMELESS_ENTRY = "Word Builder";

    // `configured`: the board is being loaded, and its answer is awaited. Otherwise the list
    // shows an empty board at once and the notice says why.
    LeaderboardScreen(ScreenRouter& router, std::string mode, bool configured)
        : Screen(router), mode_(std::move(mode)), configured_(configured) {}
    void build() override;

    // The board's answer: the rows in the order received, and the notice showing `error`, or
    // cleared when the board loaded. Only the answer this screen waits for counts; anything
    // else is left alone.
    void _render_daily_leaderboard(const nlohmann::json& entries, const std::string& error);
    bool waiting() const { return waiting_; }
    const std::string& mode() const { return mode_; }

    QPointer<Label> leaderboard_notice;
    QPointer<BoxLayout> leaderboard_list;

private:
    void fill(const nlohmann::json& entries);

    std::string mode_;
    bool configured_;
    bool waiting_ = false;
};

}  // namespace glimdrop
