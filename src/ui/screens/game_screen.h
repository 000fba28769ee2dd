#pragma once

#include <QColor>
#include <QPointer>
#include <QString>

#include "session/game_view.h"
#include "ui/screens/screen.h"

namespace glimdrop {

class BoardView;
class Run;
class BoxLayout;
class Button;
class Label;
class UiItem;

// The game screen: the header, the board, the word and status lines and the two action buttons.
// It draws the board, reads presses on the board and the desktop's keys, plays the in-run
// effects (game_screen_effects.cpp) and holds the run's overlays (the tutorial, the pause menu,
// the Board Flush question), one at a time. It reads the run (`run()`, const) and, once a
// frame and after each input, the events the run told since (show_run_events): they say when
// to draw the run again and which overlay comes or goes, and every effect it draws is one of
// them.
//
// Every element reference may outlive its element; each use checks that it still stands.
class GameScreen : public Screen {
    Q_OBJECT
public:
    // The words and the colours of the header, computed from the controller's state.
    struct HeaderTexts {
        QString score;
        QString daily_timer;
        QColor daily_timer_color;
        QString storm;
        bool storm_disabled = false;
        QString combo;
        QString word;
    };

    // A practice run's daily line starts with this, so that it never looks like a counted one.
    static constexpr const char* PRACTICE_MARK = "PRACTICE  •  ";

    explicit GameScreen(ScreenRouter& router);

    void build() override;
    bool press(const QPointF& canvas_point) override { return _tap_board(canvas_point); }
    bool key(QKeyEvent* event) override { return _press_key(event); }

    static HeaderTexts header_texts(const GameManager& game);
    // The run on show, read only: the screen changes it through the controller's inputs.
    const Run& run() const;

    // The header, then the whole board, drawn from the run (the tile `last_spawned_id` drops in).
    void render();
    // Every header text, from the run.
    void render_header();
    // The board's look for the run's level (or the aurora look).
    void apply_level_theme();
    // What the run told, oldest first, in one piece of a hand-out (a hand-out comes in pieces,
    // each ending at a sound cue): first the screen draws again what they say changed and opens
    // or closes the overlays they name, in order, then the effects they name start, in order,
    // so that a redraw never wipes an effect told before it in the same piece
    // (game_screen_effects.cpp).
    void show_run_events(const std::vector<RunEvent>& events);
    // The status line as the run left it.
    void status_changed();
    void reset_pause_button();
    // A press on a settled tile taps it. Returns false: the press always goes on to the controls.
    bool _tap_board(const QPointF& canvas_point);
    // Every key pressed on the window (game_screen_keys.cpp): letters pick tiles, Backspace,
    // Enter, Escape, Space and Tab stand for a tap or a button. True: the key was the game's.
    bool _press_key(QKeyEvent* event);
    void _toggle_music();

    // --- the run's overlays, one at a time over the screen ---
    // The tutorial at the run's `tutorial_step`, opened first if it is not on show.
    void render_tutorial_step();
    void show_pause_menu();
    void show_storm_flush_confirm();
    // RESUME on the pause menu: the menu goes and the run goes on.
    void _resume_from_pause_menu();
    void close_overlay();

    // --- effects, one for each event that names one (game_screen_effects.cpp) ---
    void show_status(const run_event::Status& status);
    void show_wait_taunt(const std::string& text);
    void shake_word_line();
    void play_column_clear_sequence(const TileList& targets);
    void play_bomb_blast(const std::vector<BombBlast>& blasts);
    void show_score_burst(const run_event::WordScored& scored);
    void show_level_burst(int64_t level);
    void show_achievement_burst(const std::string& title_text, const std::string& icon);

    // The screen's elements.
    QPointer<Label> score_label;
    QPointer<Button> storm_button;
    QPointer<Button> music_button;
    QPointer<Button> pause_button;
    QPointer<Label> daily_timer_label;
    QPointer<Label> combo_label;
    QPointer<BoardView> board_panel;
    QPointer<Label> word_label;
    QPointer<Label> status_label;
    QPointer<Button> submit_button;
    QPointer<Button> clear_button;
    // While a run plays back from its log: the REPLAY bar's buttons (replay_bar.cpp).
    QPointer<Label> replay_banner;
    QPointer<Button> replay_pause_button;
    QPointer<Button> replay_speed_buttons[3];
    QPointer<Button> replay_leave_button;
    // The overlay on show: the tutorial, the pause menu or the Board Flush question.
    QPointer<UiItem> overlay;

    static constexpr int TUTORIAL_LAYER = 55;
    static constexpr int FLUSH_CONFIRM_LAYER = 60;

private:
    void draw_board();
    void build_replay_bar(BoxLayout* column);
    void show_replay_state();
    void show_overlay(UiItem* next);

    bool redraw_pending_ = false;
};

}  // namespace glimdrop
