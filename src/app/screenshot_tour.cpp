/*
 * Drives one controller, on a throwaway save and a fixed clock, through a set sequence of states
 * and takes a picture of each. A state is made by laying a board from letters, writing into the
 * run with `arrange`, or handing the view an event as if the run had produced it; `pose` then
 * moves the animation on to the moment wanted. Controller, save and router are shared from shot to
 * shot and with ScreensTour, so a change left behind shows up later. The records and replay tours
 * get only the folder and the asset lookup, and run once this router is gone.
 */
#include "app/screenshot_tour.h"

#include <QTemporaryDir>

#include "app/records_tour.h"
#include "app/replay_tour.h"
#include "app/screens_tour.h"
#include "app/tour_camera.h"
#include "session/game_manager.h"
#include "ui/board_view.h"
#include "run/wait_taunts.h"
#include "run/bomb_draws.h"

namespace glimdrop {

namespace {

// One string for each column. A tile is named by column and place in the string, both from 0: {4,
// 2} is the T of "EHTR".
const std::initializer_list<const char*> MIDGAME = {"TSAE", "RONI", "LEDAM", "CPUS", "EHTR", "GAIN"};

}  // namespace

bool ScreenshotTour::run(const QString& directory, const std::function<QString(const QString&)>& asset_path) {
    // Declared before the camera, so the folder outlives the controller that saves into it; it is
    // deleted on return.
    QTemporaryDir data;
    if (!QDir().mkpath(directory) || !data.isValid()) return false;
    TourCamera t;
    t.out = QDir(directory);
    // Noon UTC of the tour's day, twelve hours from either change of date, so "today" is the same
    // day on every run of the tour.
    t.clock.unix_seconds = double(TourCamera::TOUR_DAY) * 86400.0 + 12 * 3600.0;
    t.game =
        std::make_unique<GameManager>(QDir(data.path()).filePath("glimdrop_save.json").toStdString(), "", &t.clock);
    t.screens = std::make_unique<ScreenRouter>(*t.game, t.scene, asset_path);
    t.game->view = t.screens.get();
    GameManager& g = *t.game;
    g.run().load_dictionary();
    g.saves.load_data();
    g.saves.complete_tutorial();

    // The opening board of a seeded run; the runs after it are seeded as the game seeds them.
    g.run().set_normal_run_seed(1905);
    g.start_run();
    g.run().set_normal_run_seed(0);
    t.shot("01_opening_board");
    t.shot("02_landscape_window", TourCamera::LANDSCAPE);

    t.board(MIDGAME);
    // The letters tapped are R, S, A, R, R: the same R three times, with two other tiles in
    // between.
    t.tap({{1, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 0}});
    t.tap({{4, 2}});
    t.shot("03_selection");

    // A new tile halfway down its drop: it falls in the frame in which it is due.
    g.run().arrange([&](RunSetup& s) { s.spawn_elapsed = 1e9; });
    // One microsecond is enough, since the drop is already long overdue; the pose below then shows
    // it 0.16 s into its fall.
    g.advance(1);
    t.pose(0.16);
    t.shot("04_falling_tile");

    t.settle();
    g.start_run(true, TourCamera::TOUR_DAY, false);
    // 30.4 here and 29.6 below lie on either side of thirty seconds, so the two pictures show the
    // header before and after that mark.
    g.run().arrange([&](RunSetup& s) { s.daily_time_remaining = 30.4; });
    t.redraw_header();
    t.shot("05_daily_at_00_30");
    g.run().arrange([&](RunSetup& s) {
        s.daily_time_remaining = 29.6;
        s.combo = 2;
        s.combo_elapsed = 1.3;
    });
    t.redraw_header();
    t.shot("06_daily_under_30_with_combo");
    // A past day's puzzle replayed as practice: its header says so.
    t.settle();
    // The last argument marks the run as practice; today's run above passes false.
    g.start_run(true, TourCamera::TOUR_DAY - 3, true);
    g.run().arrange([&](RunSetup& s) { s.daily_time_remaining = 142.2; });
    t.redraw_header();
    t.shot("06_practice_run");

    t.board({"TSAERONI", "RON", "LEDAM", "CPUSTAR", "EH", "GAINSTO"});
    g.run().arrange([&](RunSetup& s) { s.incoming_freeze_remaining = 2.4; });
    t.redraw_header();
    t.shot("07_column_in_danger_frozen");

    for (int64_t level : {1, 4, 7}) {
        t.board(MIDGAME, level);
        t.shot(QStringLiteral("08_band_level_%1").arg(level));
    }
    // Set before the board is laid, and taken back after the shot so that the later pictures don't
    // inherit the theme.
    g.saves.record_for_fixtures()["aurora_theme_unlocked"] = true;
    t.board(MIDGAME, 5);
    t.shot("09_aurora");
    g.saves.record_for_fixtures()["aurora_theme_unlocked"] = false;

    t.board({"ABCD", "EFGH", "IJ", "KQ", "OPRS", "TUVW"});
    const TileType kinds[] = {TileType::WILDCARD, TileType::DOUBLE_SCORE, TileType::TRIPLE_SCORE, TileType::FREEZE,
                              TileType::BOMB,     TileType::WORD_SPARK,   TileType::COLUMN_CLEAR};
    // The first six kinds go to row 1 of columns 0 to 5, and the seventh wraps to column 0, row 2:
    // WILDCARD lands on B, COLUMN_CLEAR on C. Every column therefore needs at least two letters,
    // and the first one three.
    for (int i = 0; i < 7; ++i) t.set_kind(i % 6, i / 6 + 1, kinds[i]);
    t.redraw();
    t.shot("10_power_kinds");
    // Taps F, P, J and A: a double score, a bomb, a triple score and one plain tile.
    t.tap({{1, 1}, {4, 1}, {2, 1}, {0, 0}});
    t.shot("11_selected_power_tiles");

    t.board(MIDGAME);
    t.set_kind(2, 3, TileType::WORD_SPARK);
    t.redraw();
    t.shot("12_word_spark");

    t.board(MIDGAME);
    t.tap({{0, 0}, {0, 2}, {1, 1}});
    // Sent straight to the view, so the shot needs no real waiting.
    g.view->show_run_events({run_event::WaitTaunt{WaitTaunts::TEXTS[13]}});
    t.pose(1.2);
    t.shot("13_wait_taunt");

    t.board(MIDGAME);
    t.tap({{3, 0}, {1, 0}, {5, 0}});
    g.run().apply(run_input::Submit{});  // "CRG": refused, with its message and the shake
    t.pose(0.12);
    t.shot("14_refused_word_shake");

    for (double moment : {0.30, 0.46}) {
        // Laid anew for each moment, so the second picture is not posed on from the first. The
        // moments are in seconds and the file names in milliseconds: 0.46 gives 460ms.
        t.board({"TSAERONI", "RONIEST", "LEDAM", "CPUSTARE", "EHT", "GAINSTO"});
        // The blast as the run draws it: its targets, then each target's draws.
        std::vector<BombBlast> blasts;
        g.run().arrange([&](RunSetup& s) {
            const std::vector<TileRef> targets = BombDraws::targets(s.board, s.random.rng);
            blasts = BombDraws::blasts(s.board, targets, s.random.rng);
        });
        g.view->show_run_events({run_event::BombBlasted{blasts}});
        t.pose(moment);
        t.shot(QStringLiteral("15_bomb_blast_%1ms").arg(int(moment * 1000)));
    }

    t.board(MIDGAME);
    std::vector<int64_t> lifted;
    // The event names tiles by id, so the ids of column 2, the five letters of "LEDAM", are
    // collected first.
    for (const TileRef& tile : g.run().board().columns[2]) lifted.push_back(tile->tile_id);
    g.view->show_run_events({run_event::ColumnCleared{lifted}});
    t.pose(0.26);
    t.shot("16_column_clear");

    struct Burst {
        const char* name;
        int64_t points;
        bool double_word, long_word, bomb;
        int64_t count;
    };
    const Burst bursts[] = {{"17_score_burst", 120, false, false, false, 0},
                            {"18_score_burst_long_word", 640, false, true, false, 0},
                            {"19_score_burst_boost", 880, true, false, false, 0},
                            {"20_score_burst_blast", 300, false, false, true, 5}};
    for (const Burst& b : bursts) {
        t.board(MIDGAME);
        run_event::WordScored scored;
        scored.points = b.points;
        scored.multiplier = b.double_word;
        scored.long_word = b.long_word;
        scored.bomb = b.bomb;
        scored.bomb_count = b.count;
        g.view->show_run_events({scored});
        t.pose(0.45);
        t.shot(b.name);
    }
    t.board(MIDGAME, 3);
    // The level is read back from the run, so the burst agrees with the run it is drawn over.
    g.view->show_run_events({run_event::LevelUp{g.run().level()}});
    t.pose(0.5);
    t.shot("21_level_burst");
    t.board(MIDGAME);
    g.view->show_run_events({run_event::Achievement{"WORDSMITH", "🏆"}});
    t.pose(0.6);
    t.shot("22_achievement_burst");

    // Every screen around the runs, and the run's overlays.
    ScreensTour::shoot(t);

    t.settle();
    // The controller outlives the router and holds a plain pointer to it, so the pointer is
    // cleared before the router is destroyed.
    g.view = nullptr;
    t.screens.reset();
    // A failure here is only noted: the replay tour still runs, and the result stays false.
    if (!RecordsTour::run(t.out, asset_path)) t.ok = false;
    if (!ReplayTour::run(t.out, asset_path)) t.ok = false;
    return t.ok;
}

}  // namespace glimdrop
