#pragma once

#include <QPointer>
#include <QString>
#include <string>

#include <vector>

#include "network/board.h"
#include "network/leaderboard_messages.h"
#include "ui/screens/screen.h"

namespace glimdrop {

class BoxLayout;
class GameManager;
class Label;

// Today's online board, the daily one (counted Daily Challenges) or the normal one: a notice
// while it loads or when it could not, then one card per player, the first three marked, and the
// player's own card (under the name the player chose, which the server granted: names are
// unique) bordered and tagged "YOU". The list scrolls, so that a full board of 50 leaves BACK TO
// HOME in reach.
class LeaderboardScreen : public Screen {
    Q_OBJECT
public:
    static constexpr const char* LOADING_TEXT = "Loading scores…";
    static constexpr const char* NOT_CONNECTED_TEXT = "Connect a leaderboard server to see scores from every player.";
    // A board that loaded with nobody on it; a board that could not be loaded shows only the
    // notice saying why, since nothing is known of its scores.
    static constexpr const char* EMPTY_BOARD_TEXT = "No Daily scores have been posted yet.";
    static constexpr const char* EMPTY_NORMAL_BOARD_TEXT = "No scores have been posted today yet.";
    static constexpr const char* NAMELESS_ENTRY = "Word Builder";
    static constexpr const char* OWN_ENTRY_TAG = "YOU";
    static constexpr double OWN_ENTRY_BORDER = 3.0;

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

    // The name under which the player's own entry stands on the boards: the stored name once
    // the player has chosen it (the server granted it); empty while the name is a generated one.
    static QString own_name(const GameManager& game);

private:
    // `loaded`: the entries are the board's (and none means nobody has played), not a stand-in
    // for a board that could not be had.
    void fill(const std::vector<BoardEntry>& entries, bool loaded);

    Board board_;
    bool configured_;
    bool waiting_ = false;
};

}  // namespace glimdrop
