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
class Button;
class GameManager;
class Label;
class Panel;

// Today's online board, the daily one (counted Daily Challenges) or the normal one: a notice
// while it loads or when it could not, then one card per player, the first three marked, and the
// player's own card (under the name the player chose, which the server granted: names are
// unique) bordered and tagged "YOU". A score the server replayed to is tagged "✓ VERIFIED"
// under its name, and a place whose run the server keeps has WATCH, which downloads that run
// and plays it in a replay window. The list scrolls, so that a full board of 50 leaves BACK TO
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
    static constexpr const char* VERIFIED_TAG = "✓ VERIFIED";
    // WATCH's caption while its run is on its way.
    static constexpr const char* DOWNLOADING_CAPTION = "LOADING…";
    // The place's run came for another player or score than the row shows.
    static constexpr const char* BOARD_MOVED_TEXT = "The board has changed: open it again to watch.";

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
    // The day whose board this is.
    int64_t day() const { return day_; }

    // WATCH of the row at `index` (from 0): asks the leaderboard for that place's run; when it
    // comes, and is the run of the player and score the row shows, it plays in a replay window.
    // Anything else leaves the board as it is and says why in the notice. One run is fetched
    // at a time: WATCH on another row gives up the first.
    void watch_place(size_t index);
    // The WATCH of each row, null for a row without one.
    const std::vector<QPointer<Button>>& watch_buttons() const { return watch_buttons_; }

    QPointer<Label> leaderboard_notice;
    QPointer<BoxLayout> leaderboard_list;

    // The name under which the player's own entry stands on the boards: the stored name once
    // the player has chosen it (the server granted it); empty while the name is a generated one.
    static QString own_name(const GameManager& game);

private:
    // `loaded`: the entries are the board's (and none means nobody has played), not a stand-in
    // for a board that could not be had.
    void fill(const std::vector<BoardEntry>& entries, bool loaded);
    // The row's marks of a place: VERIFIED under the name, and WATCH (or, when other rows have
    // one, the room it takes, so that the scores stand in one column).
    void add_marks(Panel* card, BoxLayout* names, const BoardEntry& entry, size_t index, bool any_watch);
    void on_replay_loaded(const BoardEntry& shown, const ReplayLoad& load);
    void show_watch_error(const std::string& error);

    Board board_;
    bool configured_;
    bool waiting_ = false;
    int64_t day_ = 0;
    double watch_width_ = 0.0;
    std::vector<BoardEntry> entries_;
    std::vector<QPointer<Button>> watch_buttons_;
    // The WATCH whose run is on its way, if any.
    QPointer<Button> downloading_;
};

}  // namespace glimdrop
