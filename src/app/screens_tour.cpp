#include "app/screens_tour.h"

#include "app/tour_camera.h"
#include "session/game_manager.h"
#include "ui/screens/daily_archive_screen.h"
#include "ui/screens/daily_history_screen.h"
#include "ui/screens/help_screen.h"
#include "ui/screens/home_screen.h"
#include "ui/screens/run_complete_screen.h"
#include "ui/screens/screen_parts.h"
#include "ui/screens/settings_screen.h"
#include "ui/scroll_area.h"

namespace glimdrop {

namespace {

const std::initializer_list<const char*> MIDGAME = {"TSAE", "RONI", "LEDAM", "CPUS", "EHTR", "GAIN"};

// The scrolling screen on show, scrolled to its end.
void scroll_to_end(TourCamera& t) {
    for (QGraphicsItem* item : t.scene.items())
        if (auto* area = dynamic_cast<ScrollArea*>(item)) area->set_scroll(area->max_scroll());
}

// A finished normal run as the end of a run leaves it, then its screen.
struct FinishedRun {
    int64_t previous_best, score, words, combo, seconds;
    const char* longest;
    bool new_longest, new_combo;
};

void run_complete(TourCamera& t, const FinishedRun& run) {
    GameManager& g = *t.game;
    t.settle();
    g.show_home();
    g.saves.record_for_fixtures()["high_score"] = std::max(run.previous_best, run.score);
    g.run().arrange([&](RunSetup& s) {
        s.score = run.score;
        s.words_made = run.words;
        s.best_combo = run.combo;
        s.longest_word = run.longest;
    });
    g.run_previous_high_score = run.previous_best;
    g.run_new_high_score = run.score > run.previous_best;
    g.run_new_longest_word = run.new_longest;
    g.run_new_best_combo = run.new_combo;
    // No leaderboard in the tour: the notice says what the controller reports then.
    g.score_submission = GameManager::SubmissionOutcome::FAILED;
    g.view->show_screen(screen_request::RunComplete{run.seconds});
}

void daily_results(TourCamera& t, const char* medal, int64_t score, int64_t reward, const char* first_step,
                   bool found) {
    GameManager& g = *t.game;
    t.settle();
    g.show_home();
    g.run().arrange([&](RunSetup& s) {
        s.score = score;
        s.daily_featured_word = g.daily_featured_for_day(TourCamera::TOUR_DAY);
        s.daily_featured_found = found;
    });
    g.score_submission = GameManager::SubmissionOutcome::FAILED;
    g.view->show_screen(screen_request::DailyResults{medal, reward, first_step});
    // The medal's pulse at its largest.
    t.pose(0.3);
}

}  // namespace

void ScreensTour::shoot(TourCamera& t) {
    GameManager& g = *t.game;
    const int64_t today = TourCamera::TOUR_DAY;

    t.settle();
    g.view->show_screen(screen_request::Splash{});
    t.shot("splash_loading");

    // Home, today's challenge open, then done with a streak of one day, then two.
    t.settle();
    g.show_home();
    t.shot("home_daily_open");
    scroll_to_end(t);
    t.shot("home_daily_open_end");
    g.saves.record_daily(today, 1450, "SILVER", g.daily_featured_for_day(today), true);
    t.settle();
    g.show_home();
    t.shot("home_completed_streak_1");
    g.saves.record_for_fixtures()["daily_streak"] = 2;
    t.settle();
    g.show_home();
    scroll_to_end(t);
    t.shot("home_completed_streak_2_end");

    t.settle();
    t.screens->show<HelpScreen>();
    t.shot("help_top");
    scroll_to_end(t);
    t.shot("help_end");

    t.settle();
    t.screens->show<SettingsScreen>();
    t.shot("settings_from_the_save");

    // The longest name the game makes up for a player.
    t.settle();
    g.saves.record_for_fixtures()["player_name"] = "Clever Badger-DBDB";
    g.view->show_screen(screen_request::NameWarning{false});
    t.shot("name_warning_longest_generated_name");

    t.settle();
    g.saves.record_for_fixtures()["tutorial_complete"] = false;
    g.start_run();
    for (int page = 1; page <= 3; ++page) {
        t.shot(QStringLiteral("tutorial_page_%1").arg(page));
        if (page < 3) g.run().apply(run_input::TutorialNext{});
    }
    g.run().apply(run_input::TutorialNext{});

    t.board(MIDGAME);
    g.run().apply(run_input::Pause{});
    t.shot("pause_menu");

    t.board(MIDGAME);
    g.run().apply(run_input::FlushAsked{});
    t.shot("flush_question");

    run_complete(t, {1200, 12345, 128, 7, 3725, "CATERPILLARS", true, true});
    t.pose(0.3);
    t.shot("run_complete_new_best");
    run_complete(t, {950, 950, 9, 3, 141, "GARDENS", false, false});
    t.shot("run_complete_equal_best");
    run_complete(t, {950, 0, 0, 1, 23, "", false, false});
    t.shot("run_complete_no_words");
    run_complete(t, {950, 640, 5, 2, 96, "TRAINS", false, false});
    if (auto* screen = t.screens->current<RunCompleteScreen>()) screen->_copy_run_summary();
    scroll_to_end(t);
    t.shot("run_complete_card_copied");

    t.settle();
    g.view->show_screen(screen_request::DailyBriefing{today, false});
    t.shot("briefing_counted");
    t.settle();
    g.view->show_screen(screen_request::DailyBriefing{today - 3, true});
    t.shot("briefing_practice");

    // The history: a player's first visit (nothing recorded, nothing counted yet), then two
    // months of play recorded as the game records it, oldest first: counted days with every
    // medal and none, practice replays of past puzzles (one beside the counted run of its day),
    // and this week's done days in the strip, a missed day among them.
    nlohmann::json& record = g.saves.record_for_fixtures();
    record["daily_history"] = nlohmann::json::array();
    record["daily_last_day"] = -1;
    record["daily_streak"] = 0;
    t.settle();
    t.screens->show<DailyHistoryScreen>();
    t.shot("history_empty");
    struct Played {
        int64_t days_ago, score;
        const char* medal;  // nullptr: a practice run of that day's puzzle
        bool found;
    };
    const Played played[] = {
        {33, 880, nullptr, true},   {31, 700, "BRONZE", false}, {30, 2300, "GOLD", true},  {29, 410, "NONE", false},
        {26, 1450, "SILVER", true}, {20, 980, "BRONZE", false}, {9, 1520, "SILVER", true}, {8, 640, nullptr, false},
        {6, 760, "BRONZE", true},   {5, 300, "NONE", false},    {5, 1210, nullptr, true},  {3, 2250, "GOLD", true},
        {2, 1400, "SILVER", true},  {1, 620, "BRONZE", false},  {0, 2210, "GOLD", true},
    };
    for (const Played& p : played) {
        const int64_t day = today - p.days_ago;
        const std::string word = g.daily_featured_for_day(day);
        if (p.medal)
            g.saves.record_daily(day, p.score, p.medal, word, p.found);
        else
            g.saves.record_daily_practice(day, p.score, word, p.found);
    }
    t.settle();
    t.screens->show<DailyHistoryScreen>();
    t.shot("history_two_months");
    scroll_to_end(t);
    t.shot("history_two_months_end");

    t.settle();
    t.screens->show<DailyArchiveScreen>();
    t.shot("archive_seven_days");

    daily_results(t, "GOLD", 2480, 3, "DAILY STARTER", true);
    t.shot("daily_results_gold");
    daily_results(t, "SILVER", 1340, 2, "", false);
    t.shot("daily_results_silver");
    daily_results(t, "BRONZE", 612, 1, "", true);
    t.shot("daily_results_bronze");
    daily_results(t, "NONE", 240, 0, "", false);
    t.shot("daily_results_none");
    daily_results(t, "PRACTICE", 10480, 0, "", true);
    t.shot("daily_results_practice");
    t.settle();
}

}  // namespace glimdrop
