#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <utility>

#include "session/game_view.h"
#include "ui/notice_overlay.h"
#include "ui/screen_kit.h"
#include "ui/screens/screen.h"

class QGraphicsScene;
class QGraphicsView;

namespace glimdrop {

class GameManager;
class GameScreen;
class UiItem;

// Shows one screen at a time. `show<S>(...)` discards the screen on show (its items, overlays
// and floating cards go with it) and builds a new S; nothing else changes, so music plays on
// and the run state stays as it is. It is also what the controller talks to (GameView): the
// screens the controller opens come through `show_screen` and its table in screen_router.cpp,
// and the run's events go to the game screen while it is on show and nowhere otherwise.
//
// It watches the window's every press (the mouse's, and every finger's) and key before the
// controls and hands them to the screen on show.
class ScreenRouter : public QObject, public GameView {
    Q_OBJECT
public:
    ScreenRouter(GameManager& game, QGraphicsScene& scene, std::function<QString(const QString&)> asset_path);
    ~ScreenRouter() override;

    void attach(QGraphicsView* view);
    GameManager& game() const { return game_; }
    const ScreenKit& kit() const { return kit_; }
    UiItem* root() const { return root_; }
    // Called when the game asks to quit (EXIT GAME); without one, the application quits.
    std::function<void()> on_quit;

    // Discards the screen on show and builds `S(router, args...)` in its place.
    template <class S, class... Args>
    S* show(Args&&... args) {
        auto* next = new S(*this, std::forward<Args>(args)...);
        replace(next);
        next->build();
        return next;
    }
    // The screen on show, when it is an S; else null.
    template <class S>
    S* current() const {
        return dynamic_cast<S*>(current_.data());
    }
    Screen* current_screen() const { return current_.data(); }

    // --- GameView ---
    void show_screen(const ScreenRequest& request) override;
    void quit_game() override;
    // The leaderboard's answers, for the records screens that wait for them.
    void leaderboard_loaded(const std::vector<BoardEntry>& entries, const std::string& error) override;
    void player_name_saved(bool success, const std::string& error) override;
    void player_forgotten(bool success, const std::string& error) override;
    // The run's events, for the game screen on show.
    void show_run_events(const std::vector<RunEvent>& events) override;
    // The results screen on show brings its submission notice up to date.
    void score_submitted(bool success, bool accepted) override;
    // A card over every screen, kept across screen changes, until OK (or Enter, or Escape)
    // or the next save notice takes its place.
    void show_save_notice(const std::string& text, bool problem) override;
    NoticeOverlay* save_notice() const { return save_notice_.data(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A press on the canvas, the mouse's or a finger's: to the screen on show, before the controls.
    bool press(QPointF canvas_point);
    // The router's table: the screen that each of the controller's requests opens.
    void open(const screen_request::Splash&);
    void open(const screen_request::Home&);
    void open(const screen_request::Game&);
    void open(const screen_request::RunComplete& request);
    void open(const screen_request::DailyResults& request);
    void open(const screen_request::DailyBriefing& request);
    void open(const screen_request::NameWarning& request);
    void open(const screen_request::TopTen&);
    void open(const screen_request::Achievements&);
    void open(const screen_request::PlayerProfile&);
    void open(const screen_request::Leaderboard& request);

    void replace(Screen* next);
    GameScreen* game_screen() const;

    GameManager& game_;
    QGraphicsScene& scene_;
    UiItem* root_;
    ScreenKit kit_;
    QPointer<Screen> current_;
    QPointer<QGraphicsView> view_;
    // Outside `root_`, so that changing screens leaves it in place.
    QPointer<NoticeOverlay> save_notice_;
};

}  // namespace glimdrop
