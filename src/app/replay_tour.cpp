#include "app/replay_tour.h"

#include <memory>

#include "app/tour_camera.h"
#include "session/game_manager.h"
#include "session/replay_session.h"
#include "ui/button.h"
#include "ui/screens/game_screen.h"

namespace glimdrop {

namespace {

constexpr int64_t FRAME = 16'667;

// A run of a few seconds, played and recorded by a controller of its own: tiles fall, two are
// tapped, the run pauses and resumes.
RunLog recorded_run(const Clock& wall) {
    FrameClock clock(&wall);
    GameManager game("", "", &clock);
    game.run().load_dictionary();
    game.saves.complete_tutorial();
    game.run().set_normal_run_seed(1905);
    game.start_run();
    auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            clock.advance(FRAME);
            game.advance(FRAME);
            game.hand_out_run_events();
        }
    };
    frames(240);
    int taps = 0;
    for (const TileRef& tile : game.run().board().all_tiles()) {
        if (taps++ == 2) break;
        game.apply(run_input::Tap{tile->tile_id});
        frames(20);
    }
    frames(60);
    game.apply(run_input::Pause{});
    frames(60);
    game.apply(run_input::Resume{});
    frames(120);
    return game.recorder.finish(RunLogResult{});
}

}  // namespace

bool ReplayTour::run(const QDir& out, const std::function<QString(const QString&)>& asset_path) {
    TourCamera t;
    t.out = out;
    t.clock.unix_seconds = double(TourCamera::TOUR_DAY) * 86400.0 + 12 * 3600.0;
    const RunLog log = recorded_run(t.clock);

    // The replay's controller, as the replay window makes it: nothing of it is kept.
    FrameClock clock(&t.clock);
    t.game = std::make_unique<GameManager>("", "", &clock);
    t.screens = std::make_unique<ScreenRouter>(*t.game, t.scene, asset_path);
    t.game->view = t.screens.get();
    GameManager& g = *t.game;
    g.run().load_dictionary();
    {
        ReplaySession session(g, clock, log, [] {});
        std::string error;
        if (!session.start(error)) return false;
        auto frames = [&](int count) {
            for (int i = 0; i < count; ++i) session.frame(FRAME);
        };
        // Past the two taps, before the pause.
        frames(320);
        t.settle();
        t.shot("replay_playing");
        // The pause the run held: its menu offers only leaving.
        frames(30);
        t.settle();
        t.shot("replay_pause_menu");
        // Resumed by the log, then paused on the bar at 2x.
        frames(60);
        GameScreen* screen = t.screens->current<GameScreen>();
        if (screen == nullptr || !screen->replay_pause_button || !screen->replay_speed_buttons[1]) return false;
        emit screen->replay_speed_buttons[1]->clicked();
        emit screen->replay_pause_button->clicked();
        t.settle();
        t.shot("replay_paused_2x");
        emit screen->replay_pause_button->clicked();
        while (!session.done()) session.frame(FRAME);
        // The run's end as the results screen shows it in a replay: the next tile finds no room.
        g.run().arrange([](RunSetup& s) {
            for (int64_t column = 0; column < BoardManager::COLUMN_COUNT; ++column) {
                while (s.board.place("E", column)) {
                }
            }
            s.spawn_elapsed = 1e9;
            s.incoming_freeze_remaining = 0.0;
        });
        g.advance(1);
        t.settle();
        t.shot("replay_results");
        t.settle();
        g.view = nullptr;
    }
    t.screens.reset();
    return t.ok;
}

}  // namespace glimdrop
