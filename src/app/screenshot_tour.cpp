#include "app/screenshot_tour.h"

#include <QCoreApplication>
#include <QDir>
#include <QGraphicsObject>
#include <QGraphicsScene>
#include <QTemporaryDir>
#include <QTextStream>
#include <set>

#include "game/game_manager.h"
#include "ui/board_view.h"
#include "ui/scene_shot.h"
#include "ui/screen_kit.h"
#include "ui/screens/screen_router.h"

namespace glimdrop {

namespace {

constexpr QSize PORTRAIT(1080, 2250);
constexpr QSize LANDSCAPE(1600, 900);
constexpr int64_t TOUR_DAY = 20615;  // a fixed calendar day for the Daily Challenge shots

struct Tour {
    QDir out;
    ManualClock clock;
    std::unique_ptr<GameManager> game;
    QGraphicsScene scene{0, 0, ScreenKit::CANVAS_WIDTH, ScreenKit::CANVAS_HEIGHT};
    std::unique_ptr<ScreenRouter> screens;
    std::set<QAbstractAnimation*> posed;
    bool ok = true;

    // Every animation started since the last pose is held `seconds` into its run.
    void pose(double seconds) {
        for (QGraphicsItem* item : scene.items()) {
            auto* object = dynamic_cast<QGraphicsObject*>(item);
            if (!object) continue;
            for (QAbstractAnimation* a : object->findChildren<QAbstractAnimation*>()) {
                if (a->group() || posed.count(a)) continue;
                a->pause();
                a->setCurrentTime(int(seconds * 1000.0 + 0.5));
                posed.insert(a);
            }
        }
    }
    // Finishes whatever still plays, so that a new shot starts clean.
    void settle() {
        for (QGraphicsItem* item : scene.items())
            if (auto* object = dynamic_cast<QGraphicsObject*>(item))
                for (QAbstractAnimation* a : object->findChildren<QAbstractAnimation*>())
                    if (!a->group() && a->state() != QAbstractAnimation::Stopped) a->stop();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        posed.clear();
    }
    void shot(const QString& name, QSize size = PORTRAIT) {
        const QString path = out.filePath(name + ".png");
        if (!SceneShot::save(scene, size, path)) {
            QTextStream(stderr) << "glimdrop: could not write " << path << "\n";
            ok = false;
        }
    }

    // A normal run on a board of our own: one text per column, bottom to top ("Q" is "QU").
    void board(std::initializer_list<const char*> columns, int64_t level = 1) {
        settle();
        game->_start_game();
        game->level = level;
        game->board = BoardManager();
        int64_t c = 0;
        for (const char* column : columns) {
            for (const char* p = column; *p; ++p) game->board.place(*p == 'Q' ? "QU" : std::string(1, *p), c);
            ++c;
        }
        game->_apply_level_theme();
        game->_render();
    }
    TileRef at(int64_t column, int64_t row) { return game->board.columns[size_t(column)][size_t(row)]; }
    void tap(std::initializer_list<std::pair<int, int>> tiles) {
        for (auto [c, r] : tiles) game->_tap_tile(at(c, r));
    }
};

const std::initializer_list<const char*> MIDGAME = {"TSAE", "RONI", "LEDAM", "CPUS", "EHTR", "GAIN"};

}  // namespace

bool ScreenshotTour::run(const QString& directory, const std::function<QString(const QString&)>& asset_path) {
    QTemporaryDir data;
    if (!QDir().mkpath(directory) || !data.isValid()) return false;
    Tour t;
    t.out = QDir(directory);
    t.clock.unix_seconds = double(TOUR_DAY) * 86400.0 + 12 * 3600.0;
    t.game =
        std::make_unique<GameManager>(QDir(data.path()).filePath("glimdrop_save.json").toStdString(), "", &t.clock);
    t.screens = std::make_unique<ScreenRouter>(*t.game, t.scene, asset_path);
    t.game->view = t.screens.get();
    GameManager& g = *t.game;
    g.dictionary.load_dictionary();
    g.saves.load_data();
    g.saves.complete_tutorial();

    // The opening board of a seeded run.
    g._start_game();
    g.letter_queue.clear();
    g.random = RandomService(1905);
    g.board = BoardManager();
    g._seed_opening_board();
    g._render();
    t.shot("01_opening_board");
    t.shot("02_landscape_window", LANDSCAPE);

    t.board(MIDGAME);
    t.tap({{1, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 0}});
    t.tap({{4, 2}});
    t.shot("03_selection");

    // A new tile halfway down its drop.
    t.game->_spawn_tile();
    t.pose(0.16);
    t.shot("04_falling_tile");

    t.settle();
    g._start_game(true, TOUR_DAY, false);
    g.daily_time_remaining = 30.4;
    g._render_header();
    t.shot("05_daily_at_00_30");
    g.daily_time_remaining = 29.6;
    g.combo = 2;
    g.combo_elapsed = 1.3;
    g._render_header();
    t.shot("06_daily_under_30_with_combo");

    t.board({"TSAERONI", "RON", "LEDAM", "CPUSTAR", "EH", "GAINSTO"});
    g.incoming_freeze_remaining = 2.4;
    g._render_header();
    t.shot("07_column_in_danger_frozen");

    for (int64_t level : {1, 4, 7}) {
        t.board(MIDGAME, level);
        t.shot(QStringLiteral("08_band_level_%1").arg(level));
    }
    g.saves.data["aurora_theme_unlocked"] = true;
    t.board(MIDGAME, 5);
    t.shot("09_aurora");
    g.saves.data["aurora_theme_unlocked"] = false;

    t.board({"ABCD", "EFGH", "IJ", "KQ", "OPRS", "TUVW"});
    const TileType kinds[] = {TileType::WILDCARD, TileType::DOUBLE_SCORE, TileType::TRIPLE_SCORE, TileType::FREEZE,
                              TileType::BOMB,     TileType::WORD_SPARK,   TileType::COLUMN_CLEAR};
    for (int i = 0; i < 7; ++i) t.at(i % 6, i / 6 + 1)->special_type = kinds[i];
    g._render();
    t.shot("10_power_kinds");
    t.tap({{1, 1}, {4, 1}, {2, 1}, {0, 0}});
    t.shot("11_selected_power_tiles");

    t.board(MIDGAME);
    t.at(2, 3)->special_type = TileType::WORD_SPARK;
    g._render();
    t.shot("12_word_spark");

    t.board(MIDGAME);
    t.tap({{0, 0}, {0, 2}, {1, 1}});
    g.view->show_wait_taunt(GameManager::WAIT_TAUNTS[13]);
    t.pose(1.2);
    t.shot("13_wait_taunt");

    t.board(MIDGAME);
    t.tap({{3, 0}, {1, 0}, {5, 0}});
    g._submit_word();  // "CRG": refused, with its message and the shake
    t.pose(0.12);
    t.shot("14_refused_word_shake");

    for (double moment : {0.30, 0.46}) {
        t.board({"TSAERONI", "RONIEST", "LEDAM", "CPUSTARE", "EHT", "GAINSTO"});
        const std::vector<TileRef> targets = g._bomb_targets();
        g._play_bomb_sequence(targets);
        t.pose(moment);
        t.shot(QStringLiteral("15_bomb_blast_%1ms").arg(int(moment * 1000)));
    }

    t.board(MIDGAME);
    g._play_column_clear_sequence(g.board.columns[2]);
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
        g._show_score_burst(b.points, b.double_word, b.long_word, b.bomb, b.count);
        t.pose(0.45);
        t.shot(b.name);
    }
    t.board(MIDGAME, 3);
    g._show_level_burst();
    t.pose(0.5);
    t.shot("21_level_burst");
    t.board(MIDGAME);
    g._show_achievement_burst("WORDSMITH", "🏆");
    t.pose(0.6);
    t.shot("22_achievement_burst");

    t.settle();
    g.saves.data["tutorial_complete"] = false;
    g._start_game();
    t.shot("23_first_run_tutorial");
    g.saves.complete_tutorial();
    t.board(MIDGAME);
    g._toggle_pause();
    t.shot("24_paused");
    t.settle();
    g._show_home();
    t.shot("25_home");

    t.settle();
    g.view = nullptr;
    t.screens.reset();
    return t.ok;
}

}  // namespace glimdrop
