#pragma once

#include <QPointer>
#include <string>

#include <vector>

#include "network/board.h"
#include "network/leaderboard_messages.h"
#include "ui/screens/screen.h"

namespace glimdrop {

class BoxLayout;
class Label;

// Today's online board, the daily one (counted Daily Challenges) or the normal one: a notice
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
    LeaderboardScreen(ScreenRouter& router, Board board, bool configured)
        : Screen(router), board_(board), configured_(configured) {}
    void build() override;

    // The board's answer: the rows in the order received, and the notice showing `error`, or
    // cleared when the board loaded. Only the answer this screen waits for counts; anything
    // else is left alone.
    void _render_daily_leaderboard(const std::vector<BoardEntry>& entries, const std::string& error);
    bool waiting() const { return waiting_; }
    Board board() const { return board_; }

    QPointer<Label> leaderboard_notice;
    QPointer<BoxLayout> leaderboard_list;

private:
    void fill(const std::vector<BoardEntry>& entries);

    Board board_;
    bool configured_;
    bool waiting_ = false;
};

}  // namespace glimdrop
