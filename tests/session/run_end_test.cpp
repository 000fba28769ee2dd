// Pausing and focus loss, the end of a run and its records, and leaving a run while its
// sequences still wait.

#include "base/word_text.h"
#include "game_test_support.h"

#include "base/json_values.h"
#include "press_pause.h"

namespace glimdrop {
namespace {

using testing::Harness;

// Losing focus pauses a run from 3001 ms after its start; at exactly 3000 ms it still goes on.
// Outside a run or during a pause the input has no effect. The view isn't cleared in between, so
// the menu count staying at 1 proves that no second menu was opened.
TEST(RunLifecycle, FocusLossPausesOnlyARunningRunAfterThreeSeconds) {
    Harness h;
    GameManager& gm = *h.gm;
    gm.saves.complete_tutorial();
    gm.apply(run_input::FocusLost{});  // outside a run
    EXPECT_EQ(h.view.count("pause_menu"), 0);

    gm.start_run();
    h.set_time_msec(gm.run().game_started_at() + 3000);
    gm.apply(run_input::FocusLost{});
    EXPECT_TRUE(gm.run().running());
    h.set_time_msec(gm.run().game_started_at() + 3001);
    gm.apply(run_input::FocusLost{});
    EXPECT_FALSE(gm.run().running());
    EXPECT_EQ(h.view.count("pause_menu"), 1);
    gm.apply(run_input::FocusLost{});  // while paused
    EXPECT_EQ(h.view.count("pause_menu"), 1);
    EXPECT_FALSE(gm.run().running());

    // RESUME: running again, the pause button's caption back, the status line emptied.
    gm.run().arrange([&](RunSetup& s) { s.status_text = "NICE WORD!"; });
    // The run stands still here, so the button sends Resume.
    testing::press_pause(gm);
    EXPECT_TRUE(gm.run().running());
    EXPECT_EQ(gm.run().status_text(), "");
    EXPECT_EQ(h.view.count("pause_button"), 1);
}

// Sixty tiles over six columns make ten in each, which fills the board. The run ends when the next
// tile falls due and finds no room, and the end then updates the records, submits the score and
// builds the result screen, in one frame.
TEST(RunLifecycle, FullBoardEndsANormalRunAndRecordsIt) {
    Harness h;
    h.start_normal_on_empty_board();
    GameManager& gm = *h.gm;
    h.gm->submitter = nullptr;  // no leaderboard: the submission fails at once
    for (int i = 0; i < 60; ++i) h.put("E", i % 6);
    gm.run().arrange([&](RunSetup& s) {
        s.score = 1200;
        s.words_made = 4;
        s.longest_word = "STONES";
        s.best_combo = 3;
        s.highest_word_score = 400;
    });
    // The best must be beaten, not matched. It is set before the end because the comparison
    // happens there, and the old value is kept for the screen in run_previous_high_score.
    gm.saves.record_for_fixtures()["high_score"] = 1200;  // equal is not a new best
    // 65,900 ms are recorded as 65 seconds: the duration is cut off, not rounded.
    h.set_time_msec(gm.run().game_started_at() + 65'900);
    h.make_tile_due();
    h.view.clear();
    // A frame of zero length is enough, since the tile is already due.
    gm.frame_update(0.0);

    EXPECT_FALSE(gm.run().running());
    EXPECT_EQ(gm.run().run_duration_seconds(), 65);
    EXPECT_FALSE(gm.run_new_high_score);
    EXPECT_EQ(gm.run_previous_high_score, 1200);
    EXPECT_TRUE(gm.run_new_longest_word);
    EXPECT_TRUE(gm.run_new_best_combo);
    const nlohmann::json& top = gm.saves.record_for_fixtures()["recent_scores"];
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(JsonValues::whole(top[0], "score", 0), 1200);
    EXPECT_EQ(JsonValues::whole(top[0], "duration", 0), 65);
    EXPECT_EQ(JsonValues::text(gm.saves.record(), "longest_word", ""), "STONES");
    // Sent (here: failed at once, with no leaderboard) before the screen is built.
    EXPECT_EQ(h.view.only({"submitted", "run_complete"}),
              (std::vector<std::string>{"submitted:0,0", "run_complete:65"}));
    EXPECT_EQ(gm.score_submission, GameManager::SubmissionOutcome::FAILED);
}

// A normal run goes to the board of the day on which it ends, unlike a daily run, which keeps the
// day it was started for.
TEST(RunLifecycle, NormalRunSendsItsScoreToTodaysBoard) {
    Harness h;
    h.start_normal_on_empty_board();
    GameManager& gm = *h.gm;
    gm.run().arrange([&](RunSetup& s) {
        s.score = 640;
        s.words_made = 3;
    });
    h.set_time_msec(gm.run().game_started_at() + 12'345);
    // Moves the calendar by one day, from 19877 to 19878, without touching the run's own time: the
    // duration sent is still 12, from 12,345 ms.
    h.clock.unix_seconds += 86400.0;  // the run crossed midnight: the new day's board
    h.end_run();
    // The size is asserted first because the next line would read past the end of an empty list.
    ASSERT_EQ(h.submitter.sent.size(), 1u);
    const auto& sent = h.submitter.sent[0];
    EXPECT_EQ(sent.board, "normal");
    EXPECT_EQ(sent.day, 19878);
    EXPECT_EQ(sent.payload["score"], 640);
    EXPECT_EQ(sent.payload["words"], 3);
    EXPECT_EQ(sent.payload["duration"], 12);
    EXPECT_EQ(sent.payload["player_id"], gm.saves.record()["player_id"]);
    EXPECT_EQ(sent.payload["name"], gm.saves.record()["player_name"]);
    EXPECT_FALSE(sent.payload.contains("featured_found"));
    EXPECT_EQ(gm.score_submission, GameManager::SubmissionOutcome::SENDING);

    // The outcome leaves SENDING with the first answer and is then settled.
    gm.on_score_submitted(true, false);
    EXPECT_EQ(gm.score_submission, GameManager::SubmissionOutcome::RECEIVED);
    // One send, one answer: a second changes nothing.
    gm.on_score_submitted(true, true);
    EXPECT_EQ(gm.score_submission, GameManager::SubmissionOutcome::RECEIVED);
}

// Every daily end is added to the history and to the achievement stats, but normal records stay as
// they were. A practice run is marked as such, sends nothing, earns no charges and leaves the day
// open.
TEST(RunLifecycle, DailyEndsRecordTheirKindAndLeaveNormalRecordsAlone) {
    struct Case {
        bool practice;
        int64_t score;
        std::string results;
        size_t sent;
    };
    // The expected text holds the medal, the charges paid for it and the milestones reached. 1300
    // points earn silver and 2 charges, 599 earn no medal, and practice earns none even with 2500.
    const std::vector<Case> cases = {
        {false, 1300, "daily_results:SILVER,2,DAILY STARTER", 1},
        {false, 599, "daily_results:NONE,0,DAILY STARTER", 1},
        {true, 2500, "daily_results:PRACTICE,0,", 0},
    };
    for (const Case& c : cases) {
        Harness h;
        GameManager& gm = *h.gm;
        const int64_t charges = JsonValues::whole(gm.saves.record(), "storm_charges", 0);
        gm.start_run(true, 19876, c.practice);
        gm.run().arrange([&](RunSetup& s) {
            s.score = c.score;
            s.longest_word = "GARDENS";
            s.best_combo = 4;
        });
        h.view.clear();
        h.end_run();
        EXPECT_EQ(h.view.only({"daily_results"}), (std::vector<std::string>{c.results}));
        EXPECT_EQ(h.submitter.sent.size(), c.sent);
        const nlohmann::json& history = gm.saves.record_for_fixtures()["daily_history"];
        ASSERT_EQ(history.size(), 1u);
        EXPECT_EQ(JsonValues::flag(history[0], "practice", false), c.practice);
        EXPECT_EQ(JsonValues::whole(history[0], "day", 0), 19876);
        EXPECT_EQ(JsonValues::text(history[0], "featured_word", ""), word_text::upper(gm.run().daily_featured_word()));
        // Achievement progress counts in every daily run.
        EXPECT_EQ(JsonValues::whole(gm.saves.achievement_stats(), "max_word_length", 0), 7);
        EXPECT_EQ(JsonValues::whole(gm.saves.achievement_stats(), "max_combo", 0), 4);
        // The fallback -1 differs from the expected 0, so a missing key fails the test instead of
        // passing for an untouched record. The fallback -2 for daily_last_day serves the same end,
        // as -1 is its real starting value.
        EXPECT_EQ(JsonValues::whole(gm.saves.record(), "high_score", -1), 0);
        EXPECT_TRUE(gm.saves.record()["recent_scores"].empty());
        EXPECT_EQ(JsonValues::whole(gm.saves.record(), "daily_last_day", -2), c.practice ? -1 : 19876);
        // Silver gives 2 + 1 = 3 charges, no medal gives 0 + 1 = 1, and practice gives 0.
        const int64_t reward = c.practice ? 0 : (c.score >= 1300 ? 2 : 0) + 1;  // medal + DAILY STARTER
        EXPECT_EQ(JsonValues::whole(gm.saves.record(), "storm_charges", 0), charges + reward);
        if (c.sent == 1) {
            EXPECT_EQ(h.submitter.sent[0].board, "daily");
            // The run was started for 19876 while the clock stands at 19877, and the score goes to
            // the run's day.
            EXPECT_EQ(h.submitter.sent[0].day, 19876);
            EXPECT_EQ(h.submitter.sent[0].payload["featured_found"], false);
        }
    }
}

// Going home drops the run without ending it: no history, no score sent, and today's attempt is
// still free.
TEST(RunLifecycle, RunLeftFromThePauseMenuRecordsNothing) {
    Harness h;
    GameManager& gm = *h.gm;
    gm.start_run(true, gm.today(), false);
    gm.run().arrange([&](RunSetup& s) { s.score = 3000; });
    testing::press_pause(gm);
    gm.show_home();
    EXPECT_FALSE(gm.run().running());
    EXPECT_EQ(h.view.events.back(), "home");
    // A daily run is over after 180 seconds, so 200 would let a run that secretly went on finish
    // and record itself.
    h.run_for(200.0, 0.5);
    EXPECT_TRUE(gm.saves.record()["daily_history"].empty());
    EXPECT_TRUE(gm.saves.can_play_daily(gm.today()));
    EXPECT_TRUE(h.submitter.sent.empty());
    // Pausing outside a run does nothing.
    testing::press_pause(gm);
    EXPECT_FALSE(gm.run().running());

    // RESTART from a paused Daily Challenge starts a normal run.
    gm.saves.set_player_name("Tester");
    gm.start_run(true, gm.today(), false);
    testing::press_pause(gm);
    gm.start_game();
    EXPECT_FALSE(gm.run().daily_mode());
    EXPECT_TRUE(gm.saves.record()["daily_history"].empty());
}

// A restart first drops the paused run and then asks about the name, so behind the warning there
// is no run at all. The bomb word is submitted just before, so that steps of its sequence are
// still waiting when the run is left.
TEST(RunLifecycle, RestartThatMeetsTheNameWarningLeavesThePausedRunBehind) {
    Harness h;
    ASSERT_TRUE(h.gm->saves.is_using_generated_name());
    h.start_normal_on_empty_board();
    GameManager& gm = *h.gm;
    for (int i = 0; i < 12; ++i) h.put("E", i % 6);
    const auto cat = h.put_word({"C", "A", "T"}, {0, 1, 2});
    h.set_kind(cat[0], TileType::BOMB);
    h.tap_all(cat);
    gm.apply(run_input::Submit{});
    // Score and token are read while the run is still current; later they show that no points were
    // added and that the scheduler holds nothing for that run.
    const int64_t score_then = gm.run().score();
    const uint64_t left_token = gm.run().run_token();
    // A short stretch of time, so that the pause falls within the word's sequence.
    h.run_for(0.2);
    testing::press_pause(gm);

    gm.start_game();  // RESTART, with the player's name still generated
    EXPECT_EQ(h.view.events.back(), "name_warning:normal");
    EXPECT_FALSE(gm.run().running());
    EXPECT_FALSE(gm.run().run_in_progress());
    EXPECT_FALSE(gm.run().resolving_word());
    EXPECT_FALSE(gm.run().bomb_animating());
    EXPECT_EQ(gm.run().scheduler().pending(left_token), 0u);

    // Nothing of the left run plays on behind the warning, and nothing brings it back.
    h.view.clear();
    // Time, a focus loss and the pause button are the three ways in which the left run could stir
    // again; none may change the score or reach the view.
    h.run_for(5.0);
    gm.apply(run_input::FocusLost{});
    testing::press_pause(gm);
    EXPECT_FALSE(gm.run().running());
    EXPECT_EQ(gm.run().score(), score_then);
    EXPECT_TRUE(
        h.view
            .only({"render", "header", "status", "score_burst", "bomb_blast", "achievement", "pause", "sound:success"})
            .empty());
    EXPECT_TRUE(gm.saves.record()["recent_scores"].empty());
}

// The name check sits in start_game and start_daily_challenge, not in start_run, which other tests
// call directly with a generated name. Once a name is set, the daily entry shows a briefing while
// the normal one goes straight to the game screen.
TEST(RunLifecycle, EntryPointsWarnAboutAGeneratedNameAndHonourACompletedDay) {
    Harness h;
    GameManager& gm = *h.gm;
    ASSERT_TRUE(gm.saves.is_using_generated_name());
    gm.start_game();
    gm.start_daily_challenge();
    EXPECT_EQ(h.view.only({"name_warning", "briefing", "game_screen"}),
              (std::vector<std::string>{"name_warning:normal", "name_warning:daily"}));
    EXPECT_FALSE(gm.run().run_in_progress());

    gm.saves.set_player_name("Tester");
    h.view.clear();
    gm.start_daily_challenge();
    gm.start_game();
    EXPECT_EQ(h.view.only({"name_warning", "briefing", "game_screen"}),
              (std::vector<std::string>{"briefing:19877", "game_screen"}));

    // Recording today's daily closes the day: asking for it again brings no briefing, even though
    // the name is now accepted.
    gm.saves.record_daily(19877, 100);
    h.view.clear();
    gm.start_daily_challenge();
    EXPECT_TRUE(h.view.only({"briefing"}).empty());
}

}  // namespace
}  // namespace glimdrop
