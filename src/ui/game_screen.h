#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

#include "game/game_view.h"
#include "ui/notice_overlay.h"
#include "ui/screen_kit.h"

class QGraphicsScene;
class QGraphicsView;

namespace glimdrop {

class BoardView;
class Button;
class GameManager;
class Label;
class UiItem;

// The screens of the game as the controller sees them: it builds the game screen with its
// header, board, word and status lines and the two action buttons, draws the board, reads
// presses on the board, and plays the in-run effects. Screens still without their finished
// look (home, the tutorial, the pause menu, the ends of runs) are plain notice cards.
//
// Every element reference may outlive its screen; each use checks that it still stands.
class GameScreen : public QObject, public GameView {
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

    GameScreen(GameManager& game, QGraphicsScene& scene, std::function<QString(const QString&)> asset_path);
    ~GameScreen() override;

    // The press handler watches this view's every pointer event before the controls do, and
    // the key handler its every key.
    void attach(QGraphicsView* view);
    UiItem* root() const { return root_; }
    const ScreenKit& kit() const { return kit_; }
    GameManager& game() const { return game_; }
    // Called when the platform asks the game to quit.
    std::function<void()> on_quit;

    static HeaderTexts header_texts(const GameManager& game);

    // --- GameView ---
    void show_splash() override;
    void show_home() override;
    void show_game_screen() override;
    void show_run_complete(int64_t duration_seconds) override;
    void show_daily_results(const std::string& medal, int64_t storm_reward, const std::string& first_step) override;
    void show_daily_briefing(int64_t challenge_day, bool archive_mode) override;
    void show_generated_name_warning(bool for_daily) override;
    void quit_game() override;
    void render() override { _render(); }
    void render_header() override { _render_header(); }
    void apply_level_theme() override { _apply_level_theme(); }
    void status_changed() override;
    void reset_pause_button() override;
    void show_first_run_tutorial() override;
    void render_tutorial_step() override;
    void close_tutorial() override;
    void show_pause_menu() override;
    void show_storm_flush_confirm() override;
    void show_wait_taunt(const std::string& text) override;
    void shake_word_line() override;
    void play_column_clear_sequence(const TileList& targets) override;
    void play_bomb_blast(const std::vector<BombBlast>& blasts) override;
    void show_score_burst(int64_t points, bool double_word, bool long_word, bool bomb, int64_t bomb_count) override;
    void show_level_burst() override;
    void show_achievement_burst(const std::string& title_text, const std::string& icon) override;

    // --- the game screen's own operations ---
    void _render();
    void _render_header();
    void _apply_level_theme();
    // Every pointer event of the view passes here first; a press on a settled tile taps it.
    // Returns false: the event always goes on to the controls.
    bool _tap_board(QEvent* event);
    // Every key pressed on the view passes here first (game_screen_keys.cpp): letters pick tiles,
    // Backspace, Enter, Escape, Space and Tab stand for a tap or a button. True: the key was
    // the game's and goes no further.
    bool _press_key(QEvent* event);
    // RESUME on the pause menu: the menu goes and the run goes on.
    void _resume_from_pause_menu();
    void _toggle_music();

    // The game screen's elements, absent when no game screen is on show.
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
    QPointer<NoticeOverlay> overlay;

    static constexpr int TUTORIAL_LAYER = 55;
    static constexpr int FLUSH_CONFIRM_LAYER = 60;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void clear_screen();
    void build_game_rows();
    void draw_board();
    void show_notice(int layer, const QString& title, const QString& text,
                     const std::vector<NoticeOverlay::Choice>& choices);
    void close_overlay();

    GameManager& game_;
    UiItem* root_;
    ScreenKit kit_;
    QPointer<QGraphicsView> view_;
    bool redraw_pending_ = false;
};

}  // namespace glimdrop
