/*
 * Shows a run in play and turns the player's taps and button presses into inputs for it. The run's
 * rules live elsewhere: SUBMIT, CLEAR, pause, flush and tile taps go to the game through apply,
 * and the screen reads the state back when it renders. build makes the widgets, render fills the
 * header and draws the board, and show_status sets the status line on its own. The board can be
 * drawn and hit only once layout has given it a width, so render puts off its first drawing until
 * then.
 */
#include "ui/screens/game_screen.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "session/game_manager.h"
#include "ui/board_geometry.h"
#include "ui/board_view.h"
#include "ui/box_layout.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/palette.h"
#include "ui/panel.h"
#include "ui/screens/pause_menu.h"
#include "ui/screens/screen_router.h"

namespace glimdrop {

namespace {

TextStyle line_style(double size, const QColor& color, bool bold = false) {
    TextStyle s;
    s.size = size;
    s.bold = bold;
    s.color = color;
    s.align = Qt::AlignCenter;
    return s;
}

const QColor STATUS_DEFAULT = Palette::DETAIL_TEXT;

// Hover and pressed start as copies of the normal look, so they share its radius and differ in
// fill alone. The normal look must therefore be complete before it is copied.
Button::Looks action_looks(const char* normal, const char* hover, const char* pressed) {
    Button::Looks looks;
    looks.normal.fill = QColor(normal);
    looks.normal.radius = 18;
    looks.hover = looks.normal;
    looks.hover->fill = QColor(hover);
    looks.pressed = looks.normal;
    looks.pressed->fill = QColor(pressed);
    return looks;
}

QString fixed(double value, int decimals) { return QString::number(value, 'f', decimals); }

}  // namespace

GameScreen::GameScreen(ScreenRouter& router) : Screen(router) {}

// as_const picks the const overload of run(), so the screen's own reads cannot change the run;
// changes go through apply.
const Run& GameScreen::run() const { return std::as_const(game()).run(); }

// Most labels start empty and get their text from render_header; the status line is filled by the
// last call here. The order in which parts are added to the column is their order on the screen.
void GameScreen::build() {
    BoxLayout* column = kit()._base_container();
    if (game().replay != nullptr) build_replay_bar(column);

    auto* top = new BoxLayout(BoxLayout::Direction::HORIZONTAL);
    top->set_spacing(8);
    top->set_min_height(50);
    TextStyle score_style = line_style(22, Palette::MAIN_TEXT, true);
    score_style.align = Qt::AlignLeft | Qt::AlignVCenter;
    score_label = top->add(new Label(QString(), score_style));
    score_label->expand_h = true;
    score_label->set_fit_width(true);

    storm_button = top->add(kit()._make_button(QString()));
    // Starts from the looks the kit gave the button and replaces two of them, so the other states
    // stay as they were.
    Button::Looks storm = storm_button->looks();
    storm.normal = kit()._style(QColor(0x62, 0x45, 0x9a), 14);
    storm.disabled = kit()._style(QColor(0x29, 0x36, 0x50), 14);
    storm_button->set_looks(storm);
    storm_button->set_min_size({105, 50});
    music_button = top->add(kit()._make_button(game().saves.settings().music_enabled ? "♫" : "×"));
    music_button->set_min_size({62, 50});
    pause_button = top->add(kit()._make_button("Ⅱ"));
    pause_button->set_min_size({70, 50});
    // A replay is paused on its REPLAY bar; the run's own pause is the log's.
    if (game().replay != nullptr) pause_button->setVisible(false);
    // The style is copied, changed and set again, so size is the one thing that differs from what
    // the kit chose.
    for (Button* b : {storm_button.data(), music_button.data(), pause_button.data()}) {
        TextStyle s = b->caption_label()->style();
        s.size = 24;
        b->caption_label()->set_style(s);
    }
    column->add(top);

    // Outside a daily run this block is skipped and daily_timer_label stays unset, which is why
    // render_header tests it before use.
    if (run().daily_mode()) {
        StyleBox look = kit()._style(Palette::rgba(0.18, 0.1, 0.36, 0.94), 20);
        look.with_border(2, QColor(0xa9, 0x81, 0xe7));
        auto* card = new Panel(look);
        card->set_min_height(74);
        daily_timer_label = card->add(new Label(QString(), line_style(38, Palette::MAIN_TEXT, true)));
        daily_timer_label->expand_v = true;
        column->add(card);
        const QString featured = QString::fromStdString(run().daily_featured_word()).toUpper();
        QString line = QStringLiteral("DAILY: %1  +%2").arg(featured).arg(Run::DAILY_FEATURED_BONUS);
        if (run().daily_archive_mode()) line.prepend(QString::fromUtf8(PRACTICE_MARK));
        column->add(new Label(line, line_style(24, Palette::GOLD, true)))->set_fit_width(true);
    }

    combo_label = column->add(new Label(QString(), line_style(21, Palette::MUTED_TEXT)));
    combo_label->set_min_height(25);

    auto* board = new BoardView;
    board->set_min_height(760);
    // The board takes the spare height of the column, with 760 as its least.
    board->expand_v = true;
    board_panel = column->add(board);

    word_label = column->add(new Label(QString(), line_style(44, Palette::MAIN_TEXT, true)));
    word_label->set_min_height(62);
    status_label = column->add(new Label(QString(), line_style(23, STATUS_DEFAULT, true)));
    status_label->set_min_height(36);

    auto* actions = new BoxLayout(BoxLayout::Direction::HORIZONTAL);
    actions->set_spacing(12);
    actions->set_min_height(76);
    submit_button = actions->add(new Button("✓  SUBMIT WORD", action_looks("#1f7a56", "#2b9a6f", "#15553c")));
    clear_button = actions->add(new Button("↺  CLEAR", action_looks("#315f91", "#437bb6", "#23476d")));
    for (Button* b : {submit_button.data(), clear_button.data()}) {
        b->expand_h = true;
        b->set_min_height(76);
        TextStyle s = b->caption_label()->style();
        s.size = 25;
        b->caption_label()->set_style(s);
    }
    column->add(actions);

    GameManager* game = &this->game();
    // Naming this screen as the context ends the connection when the screen is destroyed, so a
    // handler cannot run for a screen that is gone.
    connect(storm_button, &Button::clicked, this, [game] { game->apply(run_input::FlushAsked{}); });
    connect(music_button, &Button::clicked, this, [this] { _toggle_music(); });
    connect(pause_button, &Button::clicked, this, [game] {
        // One button serves both ways: the run is asked at the moment of the click whether it is
        // running, so no separate paused flag is kept here that could fall out of step.
        game->apply(game->run().running() ? RunInput{run_input::Pause{}} : RunInput{run_input::Resume{}});
    });
    connect(submit_button, &Button::clicked, this, [game] { game->apply(run_input::Submit{}); });
    connect(clear_button, &Button::clicked, this, [game] { game->apply(run_input::Clear{}); });
    status_changed();
}

// Works out the header's texts and colours from the game alone and touches no widget;
// render_header puts them in place.
GameScreen::HeaderTexts GameScreen::header_texts(const GameManager& game) {
    HeaderTexts t;
    bool danger = false;
    // One column at or above DANGER_ROW is enough to add the warning sign to the score line.
    for (int64_t c = 0; c < BoardManager::COLUMN_COUNT; ++c) danger |= game.run().board().height(c) >= BoardManager::DANGER_ROW;
    t.score = QStringLiteral("Score: %1    Lv. %2    ×%3%4")
                  .arg(game.run().score())
                  .arg(game.run().level())
                  .arg(fixed(game.run().scoring().combo_multiplier(std::max<int64_t>(game.run().combo(), 1)), 2))
                  .arg(danger ? QStringLiteral("  ⚠") : QString());

    // Negative time is held at zero and fractions are cut off: 125.4 seconds shows as 02:05 and
    // 59.9 as 00:59.
    const int64_t whole = int64_t(std::floor(std::max(0.0, game.run().daily_time_remaining())));
    t.daily_timer = QStringLiteral("⏱  %1:%2").arg(whole / 60, 2, 10, QChar('0')).arg(whole % 60, 2, 10, QChar('0'));
    // The colour goes by the uncut time, so at 60.5 seconds the timer already reads 01:00 but
    // turns gold only at 60.0. The 30-second test must come first, since such times also pass the
    // 60-second one.
    t.daily_timer_color = game.run().daily_time_remaining() <= 30.0   ? Palette::RED
                          : game.run().daily_time_remaining() <= 60.0 ? Palette::GOLD
                                                              : Palette::MAIN_TEXT;

    const int64_t charges = game.saves.storm_charges();
    t.storm = game.run().storm_flush_used() ? QStringLiteral("⚡ USED") : QStringLiteral("⚡ %1").arg(charges);
    // Any one of three reasons disables the flush: the run's policy forbids it, it was already
    // used in this run, or too few charges are left to pay for it.
    t.storm_disabled = !game.run().policy().allows_flush() || game.run().storm_flush_used() || charges < Run::STORM_FLUSH_COST;

    // A freeze takes the line over even while a combo is going; the combo text comes back when the
    // freeze runs out.
    if (game.run().incoming_freeze_remaining() > 0.0) {
        t.combo = QStringLiteral("❄ INCOMING FROZEN  ·  %1s").arg(fixed(game.run().incoming_freeze_remaining(), 1));
    } else if (game.run().combo() > 0) {
        t.combo = QStringLiteral("COMBO ×%1  ·  %2s left")
                      .arg(fixed(game.run().scoring().combo_multiplier(game.run().combo()), 2))
                      .arg(fixed(std::max(0.0, Run::COMBO_WINDOW - game.run().combo_elapsed()), 1));
    } else {
        t.combo = QStringLiteral("Make words quickly to build a combo");
    }
    // Joins the letters in the order of selected(), so an empty selection clears the word line.
    for (const TileRef& tile : game.run().selected()) t.word += QString::fromStdString(tile->letter);
    return t;
}

void GameScreen::render_header() {
    const HeaderTexts t = header_texts(game());
    if (score_label) score_label->set_text(t.score);
    if (daily_timer_label) {
        daily_timer_label->set_text(t.daily_timer);
        daily_timer_label->set_color(t.daily_timer_color);
    }
    if (storm_button) {
        storm_button->set_caption(t.storm);
        storm_button->set_disabled(t.storm_disabled);
    }
    if (combo_label) combo_label->set_text(t.combo);
    if (word_label) word_label->set_text(t.word);
}

// Needs the board made by build, so a call before that does nothing.
void GameScreen::apply_level_theme() {
    if (!board_panel) return;
    board_panel->apply_theme(run().level(), game().saves.aurora_theme_unlocked());
}

void GameScreen::render() {
    render_header();
    if (!board_panel) return;
    if (board_panel->width() < BoardGeometry::MIN_LAID_OUT_WIDTH) {
        // Not laid out yet: draw once, one frame later, with whatever size it has then.
        board_panel->redraw(BoardManager(), -1);
        // Several renders may come before layout is done. The flag lets the first of them schedule
        // a drawing and the others return, so they don't pile up.
        if (redraw_pending_) return;
        redraw_pending_ = true;
        // The callback may run after the screen is deleted. QPointer turns null then, where a
        // plain this would dangle.
        QPointer<GameScreen> self(this);
        game().run().scheduler().after(0.0, run().run_token(), [self] {
            // A screen already discarded draws nothing.
            if (!self || self->router().current_screen() != self) return;
            // Cleared before drawing, so a later render that again finds no width can schedule
            // another.
            self->redraw_pending_ = false;
            self->draw_board();
        });
        return;
    }
    draw_board();
}

void GameScreen::draw_board() {
    if (board_panel) board_panel->redraw(run().board(), run().last_spawned_id());
}

// Maps the point from scene to board coordinates and looks for a tile there with the board's
// present size. A hit sends a Tap with the tile's id, and a miss sends nothing. The result is
// false either way, so it doesn't tell whether a tile was hit.
bool GameScreen::_tap_board(const QPointF& canvas_point) {
    if (!board_panel) return false;
    const QPointF local = board_panel->mapFromScene(canvas_point);
    // Without a laid-out width the geometry has no meaningful cells to hit, so the tap is dropped.
    // The limit is the one render uses.
    if (board_panel->width() < BoardGeometry::MIN_LAID_OUT_WIDTH) return false;
    if (TileRef hit = BoardGeometry(board_panel->size()).hit(run().board(), local)) game().apply(run_input::Tap{hit->tile_id});
    return false;
}

void GameScreen::_toggle_music() {
    // Works on a copy and saves all three switches together, so sound and vibration go back with
    // the values they had.
    SaveManager::Settings settings = game().saves.settings();
    settings.music_enabled = !settings.music_enabled;
    game().saves.save_settings(settings.music_enabled, settings.sound_enabled, settings.vibration_enabled);
    if (music_button) music_button->set_caption(settings.music_enabled ? "♫" : "×");
    // Off stops the music at once; on lets the next frame start it again.
    if (!settings.music_enabled) game().sound.feed_music();
}

// Wraps the run's present text and colour as a status event, so a refresh and an event that
// arrives by itself are shown the same way.
void GameScreen::status_changed() { show_status(run_event::Status{run().status_text(), run().status_color()}); }

void GameScreen::show_status(const run_event::Status& status) {
    if (!status_label) return;
    status_label->set_text(QString::fromStdString(status.text));
    // An empty colour means the default. The test comes first because QColor made from an empty
    // name is invalid.
    status_label->set_color(status.color.empty() ? STATUS_DEFAULT : QColor(QString::fromStdString(status.color)));
}

void GameScreen::reset_pause_button() {
    if (pause_button) pause_button->set_caption("Ⅱ");
    // The run resumed without the menu's RESUME (a replay's log resumes it): the menu goes too.
    if (qobject_cast<PauseMenu*>(overlay.data())) close_overlay();
}

}  // namespace glimdrop
