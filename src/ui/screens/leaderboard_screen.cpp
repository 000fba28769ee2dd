/*
 * Shows today's board and plays back the runs of its rows. build() lays out the notice and an
 * empty list, then sets waiting_; _render_daily_leaderboard() takes one answer while that flag is
 * set and hands the rows to fill(), which makes a card for each and has add_marks() put in the
 * WATCH buttons. A press goes through watch_place() to the client, and on_replay_loaded() compares
 * the reply with the row before playing it. Index i in entries_ and watch_buttons_ is the row of
 * place i + 1, and downloading_ marks the one button whose reply still counts.
 */
#include "ui/screens/leaderboard_screen.h"

#include <algorithm>
#include <memory>

#include "session/game_manager.h"
#include "network/leaderboard_protocol.h"
#include "run/run_rules.h"
#include "ui/box_layout.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/palette.h"
#include "ui/panel.h"
#include "ui/screen_kit.h"
#include "ui/screens/screen_parts.h"
#include "ui/screens/watch_button.h"
#include "ui/scroll_area.h"
#include "ui/style_box.h"

namespace glimdrop {

namespace {

// Pads with zeros to a fixed width: year 2031, month 3, day 7 gives "2031-03-07".
QString iso_date(const CalendarDate& date) {
    return QStringLiteral("%1-%2-%3")
        .arg(date.year, 4, 10, QLatin1Char('0'))
        .arg(date.month, 2, 10, QLatin1Char('0'))
        .arg(date.day, 2, 10, QLatin1Char('0'));
}

}  // namespace

void LeaderboardScreen::build() {
    BoxLayout* column = kit()._daily_container();
    GameManager* game = &this->game();
    const bool daily = board_ == Board::DAILY;
    // Read once and kept: the date in the subtitle and later replay requests then mean the same
    // day, even if the day changes while the screen is open.
    day_ = game->today();
    ScreenParts::title(column,
                       daily ? QStringLiteral("🏆  DAILY LEADERBOARD") : QStringLiteral("🏆  TODAY'S HIGH SCORES"),
                       Palette::GOLD);
    const QString kind =
        daily ? QStringLiteral("DAILY CHALLENGE") : QStringLiteral("NORMAL PLAY • BEST SCORE PER PLAYER");
    ScreenParts::title(column, kind + QStringLiteral("  •  ") + iso_date(date_for_day(day_)),
                       Palette::MUTED_TEXT, ScreenParts::SUBTITLE_SIZE, false);
    leaderboard_notice = ScreenParts::text(column, QString::fromUtf8(configured_ ? LOADING_TEXT : NOT_CONNECTED_TEXT),
                                           Palette::MUTED_TEXT, 21);

    auto* area = column->add(new ScrollArea);
    area->expand_v = true;
    leaderboard_list = area->content();
    leaderboard_list->set_spacing(8);

    Button* back = column->add(kit()._make_button(QStringLiteral("BACK TO HOME")));
    connect(back, &Button::clicked, this, [game] { game->show_home(); });

    // Set last, when the notice and the list exist for an answer to fill. Without a server it
    // stays false, so no answer can replace the notice.
    waiting_ = configured_;
    // No server to ask: nothing is known of the board, and the notice says why.
    if (!configured_) fill({}, false);
}

void LeaderboardScreen::_render_daily_leaderboard(const std::vector<BoardEntry>& entries, const std::string& error) {
    // The two widgets are QPointers, which turn null when their objects are destroyed, so a late
    // answer finds nothing to touch.
    if (!waiting_ || !leaderboard_list || !leaderboard_notice) return;
    // Cleared at once, so that a second answer does not rebuild the rows.
    waiting_ = false;
    leaderboard_notice->set_text(QString::fromStdString(error));
    leaderboard_notice->setVisible(!error.empty());
    fill(entries, error.empty());
}

// An empty result means that no row is to be marked as the player's. The trimming is the one
// _save_player_name() applies before it sends a name, so the two forms compare equal.
QString LeaderboardScreen::own_name(const GameManager& game) {
    if (game.saves.is_using_generated_name()) return {};
    return QString::fromStdString(LeaderboardProtocol::trimmed_name(game.saves.player_name()));
}

void LeaderboardScreen::fill(const std::vector<BoardEntry>& entries, bool loaded) {
    leaderboard_list->clear();
    if (entries.empty()) {
        // The list stays blank here; `loaded` matters only when there are no entries.
        if (!loaded) return;
        // On a card of its own, like the rows it stands for.
        StyleBox look;
        look.fill = Palette::rgba(0.09, 0.16, 0.27, 0.88);
        auto* card = leaderboard_list->add(new Panel(look));
        card->set_min_height(92);
        card->set_align(BoxLayout::Align::CENTER);
        const bool daily = board_ == Board::DAILY;
        ScreenParts::text(card, QString::fromUtf8(daily ? EMPTY_BOARD_TEXT : EMPTY_NORMAL_BOARD_TEXT),
                          Palette::DETAIL_TEXT, ScreenParts::RECORDS_TEXT_SIZE);
        return;
    }
    const QString mine = own_name(game());
    const bool any_watch =
        std::any_of(entries.begin(), entries.end(), [](const BoardEntry& entry) { return entry.replay; });
    // Kept for watch_place(), which looks the row up by index. Both vectors get the same length
    // here, so its one bounds check on watch_buttons_ covers entries_ too.
    entries_ = entries;
    watch_buttons_.assign(entries.size(), nullptr);
    // WATCH keeps one width whatever it says, so that the scores stand in one column.
    watch_width_ = 0.0;
    if (any_watch) {
        // A button that never joins the list is measured with both captions and then deleted. If
        // they needed 90 and 130, every WATCH would be 130 wide and would not resize when its
        // caption changes.
        const std::unique_ptr<Button> probe(WatchButton::make(kit()));
        for (const char* caption : {WatchButton::CAPTION, DOWNLOADING_CAPTION}) {
            probe->set_caption(QString::fromUtf8(caption));
            watch_width_ = std::max(watch_width_, probe->preferred_size(0.0).width());
        }
    }
    int64_t place = 0;
    for (const BoardEntry& entry : entries) {
        // Places follow the order received, counted from 1; nothing is sorted here, and equal
        // scores still get different places.
        ++place;
        Panel* card = ScreenParts::place_card(
            leaderboard_list, place,
            ScreenParts::is_podium(place) ? QColor(0x40, 0x31, 0x1c) : QColor(0x17, 0x28, 0x44), 68);
        const std::string& name = entry.name;
        // Without the isEmpty() test, a player with a generated name would be matched to every
        // entry that came without a name.
        const bool own = !mine.isEmpty() && QString::fromStdString(name) == mine;
        TextStyle name_style = ScreenKit::heading_style(Palette::MAIN_TEXT);
        name_style.size = 26;
        name_style.bold = own;
        // A verified score's name stands over its tag, in a column of their own.
        BoxLayout* names = nullptr;
        if (entry.verified) {
            names = card->add(new BoxLayout(BoxLayout::Direction::VERTICAL));
            names->expand_h = true;
            names->set_align(BoxLayout::Align::CENTER);
        }
        // An unverified entry has no column of its own, so its name goes straight into the card's
        // row.
        BoxLayout* holder = names != nullptr ? names : card;
        auto* name_label = holder->add(
            new Label(name.empty() ? QString::fromUtf8(NAMELESS_ENTRY) : QString::fromStdString(name), name_style));
        name_label->expand_h = true;
        name_label->set_fit_width(true);
        // A server's name stays within its cell: cut, never over the score.
        name_label->set_max_lines(1);
        // Starts from the card's present style, so the border is added and the podium or plain
        // fill stays.
        if (own) {
            // Found at a glance: a mint border and a tag, not the colour alone.
            StyleBox look = card->style();
            look.with_border(OWN_ENTRY_BORDER, Palette::MINT);
            card->set_style(look);
            TextStyle tag = ScreenKit::detail_style(Palette::MINT);
            tag.bold = true;
            tag.size = 19;
            card->add(new Label(QString::fromUtf8(OWN_ENTRY_TAG), tag));
        }
        TextStyle score_style = ScreenKit::heading_style(Palette::GOLD);
        score_style.size = 28;
        score_style.align = Qt::AlignRight | Qt::AlignVCenter;
        card->add(new Label(QString::number(entry.score), score_style));
        // Comes after the score because WATCH goes at the end of the row; the VERIFIED tag still
        // lands under the name, since it is added to `names`. Place 1 becomes index 0.
        add_marks(card, names, entry, static_cast<size_t>(place - 1), any_watch);
    }
}

// `names` is null for an unverified entry. `index` must be the row's position in entries_, as it
// is stored in the button's handler.
void LeaderboardScreen::add_marks(Panel* card, BoxLayout* names, const BoardEntry& entry, size_t index,
                                  bool any_watch) {
    if (names != nullptr) {
        TextStyle tag = ScreenKit::detail_style(Palette::MINT);
        tag.bold = true;
        tag.size = 17;
        tag.align = Qt::AlignLeft | Qt::AlignVCenter;
        names->add(new Label(QString::fromUtf8(VERIFIED_TAG), tag));
    }
    if (entry.replay) {
        Button* watch = card->add(WatchButton::make(kit()));
        watch->set_min_width(watch_width_);
        watch_buttons_[index] = watch;
        connect(watch, &Button::clicked, this, [this, index] { watch_place(index); });
    } else if (any_watch) {
        // An empty box as wide as a WATCH; the row's slot in watch_buttons_ stays null.
        auto* room = card->add(new BoxLayout(BoxLayout::Direction::HORIZONTAL));
        room->set_min_width(watch_width_);
    }
}

void LeaderboardScreen::watch_place(size_t index) {
    // A null slot means either a row without WATCH or a button since destroyed.
    if (index >= watch_buttons_.size() || !watch_buttons_[index] || !leaderboard_notice) return;
    Button* button = watch_buttons_[index];
    // Already on its way.
    if (downloading_ == button) return;
    // The client fetches one thing at a time: the run of another row is given up.
    if (downloading_) downloading_->set_caption(QString::fromUtf8(WatchButton::CAPTION));
    // Reset before the client is looked up: if there is none, no button is left counting as busy
    // and the row can be pressed again.
    downloading_ = nullptr;
    // Takes away the message of an earlier try and lets the layout close the gap.
    if (leaderboard_notice->isVisible()) {
        leaderboard_notice->setVisible(false);
        leaderboard_notice->notify_size_changed();
    }
    LeaderboardClient* client = game().leaderboard;
    if (client == nullptr) {
        show_watch_error(std::string(LeaderboardProtocol::NOT_CONNECTED_TEXT));
        return;
    }
    // Set before the request, so that a reply arriving inside the call is still recognised as this
    // button's.
    downloading_ = button;
    button->set_caption(QString::fromUtf8(DOWNLOADING_CAPTION));
    // A copy for the callback, so the check uses the row as it was when pressed, even if entries_
    // is filled again meanwhile.
    const BoardEntry shown = entries_[index];
    QPointer<LeaderboardScreen> self(this);
    QPointer<Button> pressed(button);
    // The client counts places from 1, so index 0 asks for place 1. The callback tests `pressed`
    // by itself because a destroyed button leaves both pointers null, and they would then compare
    // equal.
    client->load_replay(board_, day_, static_cast<int64_t>(index) + 1, [self, pressed, shown](const ReplayLoad& load) {
        // Left, or given up for another row's run.
        if (!self || !pressed || self->downloading_ != pressed) return;
        self->on_replay_loaded(shown, load);
    });
}

// The first failure decides the message: the download's own error, then a run that is not the
// row's, then what watch_log() returns. A row showing 420 that receives a run of 500 gives
// BOARD_MOVED_TEXT, and nothing is played.
void LeaderboardScreen::on_replay_loaded(const BoardEntry& shown, const ReplayLoad& load) {
    if (downloading_) downloading_->set_caption(QString::fromUtf8(WatchButton::CAPTION));
    downloading_ = nullptr;
    std::string error = load.error;
    // The place's run as it is now: the board may have moved on since it was read.
    if (error.empty() && (load.name != shown.name || load.score != shown.score)) error = BOARD_MOVED_TEXT;
    if (error.empty()) error = WatchButton::watch_log(load.log);
    if (!error.empty()) show_watch_error(error);
}

// Used for every failed WATCH; the rows are left as they are.
void LeaderboardScreen::show_watch_error(const std::string& error) {
    if (!leaderboard_notice) return;
    leaderboard_notice->set_text(QString::fromStdString(error));
    leaderboard_notice->setVisible(true);
    // The list makes room for it.
    leaderboard_notice->notify_size_changed();
}

}  // namespace glimdrop
