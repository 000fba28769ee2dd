// A run's start: the start-up screens, starting a run afresh and the tutorial that holds it.

#include "game_test_support.h"

#include "base/json_values.h"
#include "press_pause.h"

namespace glimdrop {
namespace {

using testing::Harness;
using testing::tile_count;

TEST(RunLifecycle, StartUpShowsSplashThenLoadsOneFrameLaterThenHomeAfterItsWait) {
    testing::TempDir dir;
    ManualClock clock;
    testing::RecordingView view;
    testing::RecordingSound sound;
    const auto list = dir.path() / "words.txt";
    {
        // The inner block closes the stream, so the words are on disk before the game reads the
        // list.
        std::ofstream out(list);
        out << "cat\nstones\n";
    }
    // Built by hand on files of the test's own, so that it can see when the list is read and when
    // the save first appears.
    GameManager gm((dir.path() / "save.json").string(), list.string(), &clock);
    gm.view = &view;
    gm.audio = &sound;

    gm.start_up();
    ASSERT_EQ(sound.players.size(), 3u);  // the players come first
    EXPECT_EQ(view.events, (std::vector<std::string>{"splash"}));
    // Showing the splash reads nothing: the word list is still empty and no save file has been
    // made. Both come with the first frame.
    EXPECT_TRUE(gm.run().dictionary().valid_words.empty());
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "save.json"));

    gm.frame_update(1.0 / 60.0);  // the splash's frame: then the word list and the save load
    EXPECT_EQ(gm.sound.music_sample_index(), SoundDirector::MUSIC_BUFFER_FRAMES);  // music on the splash
    EXPECT_TRUE(gm.run().dictionary().is_valid_word("cat"));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "save.json"));
    EXPECT_EQ(view.count("home"), 0);

    // Home has not come 1.14 s after the loading frame, and has come by 1.15 s.
    gm.frame_update(1.14);
    EXPECT_EQ(view.count("home"), 0);
    gm.frame_update(0.01);
    EXPECT_EQ(view.events.back(), "home");
    EXPECT_FALSE(gm.run().running());
    // The music is fed on every frame, with no run.
    sound.players[2]->play(300);
    // The music's player has used up 300 frames of its full buffer, so this update writes just
    // those 300 again.
    gm.frame_update(1.0 / 60.0);
    EXPECT_EQ(gm.sound.music_sample_index(), SoundDirector::MUSIC_BUFFER_FRAMES + 300);
}

TEST(RunLifecycle, AStartRequestIsTakenWhereStartUpWouldShowHomeAfterTheSameSteps) {
    using Request = GameManager::StartRequest;
    struct Case {
        const char* name;
        Request request;
        bool today_played;
        std::string first_screen;
        bool daily;
        bool declined;
    };
    // A daily already played is the one request turned down: it falls back to home and calls the
    // handler. The other cases must leave the handler uncalled.
    const Case cases[] = {
        {"none", Request::HOME, false, "home", false, false},
        {"normal", Request::NORMAL_RUN, false, "game_screen", false, false},
        {"daily", Request::DAILY_CHALLENGE, false, "game_screen", true, false},
        {"daily, already played", Request::DAILY_CHALLENGE, true, "home", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        GameManager& gm = *h.gm;
        gm.saves.complete_tutorial();
        // A result recorded under the game's own today is what makes the day count as played.
        if (c.today_played) gm.saves.record_daily(gm.today(), 700, "BRONZE", "", false);
        bool declined = false;
        gm.start_request = c.request;
        gm.on_start_request_declined = [&declined] { declined = true; };
        // Drops what the setting up may have recorded, so that the screens below are those of the
        // start-up alone.
        h.view.clear();
        h.sound.events.clear();

        gm.start_up();
        EXPECT_EQ(h.sound.players.size(), 3u);  // every launch has its three players, made once
        h.frame(1.0 / 60.0);
        // Still short of the wait, so a request does not cut the splash short; the 0.05 s after it
        // completes the wait.
        h.frame(1.1);
        EXPECT_EQ(h.view.only({"splash", "home", "game_screen"}), (std::vector<std::string>{"splash"}));
        h.frame(0.05);
        // The whole list is compared, so a requested run must follow the splash directly, with no
        // home screen between them.
        EXPECT_EQ(h.view.only({"splash", "home", "game_screen"}), (std::vector<std::string>{"splash", c.first_screen}));
        EXPECT_EQ(gm.run().run_in_progress(), c.first_screen == "game_screen");
        EXPECT_EQ(gm.run().daily_mode(), c.daily);
        EXPECT_EQ(declined, c.declined);
        // Taken once: the request is spent.
        EXPECT_EQ(gm.start_request, Request::HOME);
    }
}

TEST(RunLifecycle, StartingARunResetsEveryRunField) {
    Harness h;
    GameManager& gm = *h.gm;
    gm.saves.complete_tutorial();
    // Each value set here differs from the one a run starts with, so a field that start_run forgot
    // would show up below. The resolving and bomb flags matter most, since left on they would hold
    // up the new run.
    gm.run().arrange([&](RunSetup& s) {
        s.score = 5000;
        s.combo = 4;
        s.best_combo = 6;
        s.level = 7;
        s.words_made = 9;
        s.longest_word = "STONES";
        s.highest_word_score = 800;
        s.word_spark_pending = true;
        s.storm_flush_used = true;
        s.incoming_freeze_remaining = 2.0;
        s.wait_taunt_showing = true;
        s.next_wait_taunt = 7.0;
        s.selection_wait_elapsed = 3.0;
        s.resolving_word = true;
        s.bomb_animating = true;
        s.status_text = "NICE WORD!";
        s.status_color = "#ffd166";
        s.letter_queue = {"A", "B"};
    });

    gm.start_run();
    EXPECT_TRUE(gm.run().running());
    EXPECT_FALSE(gm.run().resolving_word());
    EXPECT_FALSE(gm.run().bomb_animating());
    EXPECT_EQ(gm.run().score(), 0);
    EXPECT_EQ(gm.run().combo(), 0);
    // The best combo starts at 1, while the running combo starts at 0.
    EXPECT_EQ(gm.run().best_combo(), 1);
    EXPECT_EQ(gm.run().level(), 1);
    EXPECT_EQ(gm.run().words_made(), 0);
    EXPECT_EQ(gm.run().longest_word(), "");
    EXPECT_EQ(gm.run().highest_word_score(), 0);
    EXPECT_FALSE(gm.run().word_spark_pending());
    EXPECT_FALSE(gm.run().storm_flush_used());
    EXPECT_EQ(gm.run().incoming_freeze_remaining(), 0.0);
    EXPECT_FALSE(gm.run().wait_taunt_showing());
    EXPECT_EQ(gm.run().next_wait_taunt(), 4.4);
    EXPECT_EQ(gm.run().selection_wait_elapsed(), 0.0);
    // The spawn timer starts 0.35 s short of level 1's interval of 2.8 s, which is why the first
    // tile falls so early. The difference is not exact in binary, hence the tolerance.
    EXPECT_NEAR(gm.run().spawn_elapsed(), 2.45, 1e-12);
    // The combo's time starts at the full window, so it counts as run out before any word is made.
    EXPECT_EQ(gm.run().combo_elapsed(), glimdrop::Run::COMBO_WINDOW);
    EXPECT_EQ(gm.run().game_started_at(), h.clock.msec);
    // The value -1 stands for no tile on its way down.
    EXPECT_EQ(gm.run().last_spawned_id(), -1);
    EXPECT_FALSE(gm.run().daily_mode());
    EXPECT_EQ(gm.run().daily_featured_word(), "");
    // The day is set for a normal run as well, though start_run was given none here.
    EXPECT_EQ(gm.run().daily_day(), 19877);
    EXPECT_EQ(gm.run().status_text(), "");
    EXPECT_EQ(gm.run().status_color(), "");

    // The opening board: ids 1 to 8, two tiles in columns 0 and 1, none falling, only the
    // kinds that level 1 deals.
    const TileList tiles = gm.run().board().all_tiles();
    ASSERT_EQ(tiles.size(), 8u);
    // Eight tiles dealt over six columns: one each, then a second for the first two.
    const std::vector<int64_t> heights = {2, 2, 1, 1, 1, 1};
    for (int64_t column = 0; column < 6; ++column) EXPECT_EQ(gm.run().board().height(column), heights[column]);
    std::vector<int64_t> ids;
    for (const TileRef& tile : tiles) {
        ids.push_back(tile->tile_id);
        EXPECT_FALSE(tile->falling);
        EXPECT_TRUE(tile->special_type == TileType::NORMAL || tile->special_type == TileType::DOUBLE_SCORE);
    }
    // Sorted first, because all_tiles need not list the tiles in the order of their ids.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int64_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    // The screen: built, themed, drawn; no tutorial once it is complete.
    EXPECT_EQ(h.view.only({"game_screen", "theme", "render", "tutorial"}),
              (std::vector<std::string>{"game_screen", "theme", "render"}));
}

TEST(RunLifecycle, ThePhaseOfTheRunFollowsItsStatesAndTheOverlaysComeFirst) {
    using Phase = GameManager::RunPhase;
    Harness h;
    GameManager& gm = *h.gm;
    EXPECT_EQ(gm.run().run_phase(), Phase::OUTSIDE);

    gm.start_run();  // the tutorial opens: tutorial_complete is not set
    EXPECT_EQ(gm.run().run_phase(), Phase::TUTORIAL);
    // Two steps turn the pages and the third starts the run.
    for (int page = 0; page < 3; ++page) gm.apply(run_input::TutorialNext{});
    EXPECT_EQ(gm.run().run_phase(), Phase::RUNNING);

    // The same helper pauses and resumes, so the calls to it must come in pairs.
    testing::press_pause(gm);
    EXPECT_EQ(gm.run().run_phase(), Phase::PAUSED);
    testing::press_pause(gm);
    EXPECT_EQ(gm.run().run_phase(), Phase::RUNNING);

    h.start_normal_on_empty_board();
    h.tap_all(h.put_word({"C", "A", "T"}, {0, 1, 2}));
    gm.apply(run_input::Submit{});
    EXPECT_EQ(gm.run().run_phase(), Phase::RESOLVING);
    // The pause lies over the resolving word and does not end it: the flag stays true while the
    // phase reads PAUSED. It must be lifted before the word can be played out.
    testing::press_pause(gm);  // paused while the word resolves: the menu comes first
    EXPECT_TRUE(gm.run().resolving_word());
    EXPECT_EQ(gm.run().run_phase(), Phase::PAUSED);
    testing::press_pause(gm);
    h.finish_resolution();
    EXPECT_EQ(gm.run().run_phase(), Phase::RUNNING);

    // The flush question opens only with a Storm Charge to spend, so one is written straight into
    // the save's record.
    gm.saves.record_for_fixtures()["storm_charges"] = 1;
    gm.apply(run_input::FlushAsked{});
    EXPECT_EQ(gm.run().run_phase(), Phase::FLUSH_QUESTION);
    gm.apply(run_input::FlushAnswered{true});
    EXPECT_EQ(gm.run().run_phase(), Phase::FLUSHING);
    // The same helper that plays out a word also carries the flush to its end.
    h.finish_resolution();
    EXPECT_EQ(gm.run().run_phase(), Phase::RUNNING);

    h.end_run();
    EXPECT_EQ(gm.run().run_phase(), Phase::OUTSIDE);
}

TEST(RunLifecycle, TutorialHoldsTheRunUntilStartRun) {
    Harness h;
    GameManager& gm = *h.gm;
    gm.start_run();
    // The screen is built and the eight opening tiles are dealt, yet the run does not count as
    // running while the tutorial is open.
    EXPECT_FALSE(gm.run().running());
    EXPECT_EQ(gm.run().tutorial_step(), 0);
    EXPECT_EQ(h.view.events.back(), "tutorial");

    // At level 1's pace a running game would have dropped four tiles by now, at 0.35, 3.15, 5.95
    // and 8.75 s.
    h.run_for(10.0);
    EXPECT_EQ(tile_count(gm.run().board()), 8);
    // Nothing but START RUN leaves it: the pause button is covered, focus loss does nothing.
    testing::press_pause(gm);
    gm.apply(run_input::FocusLost{});
    EXPECT_FALSE(gm.run().running());
    EXPECT_EQ(h.view.count("pause_menu"), 0);

    gm.apply(run_input::TutorialNext{});
    gm.apply(run_input::TutorialNext{});
    EXPECT_EQ(gm.run().tutorial_step(), 2);
    EXPECT_FALSE(gm.run().running());
    // The third step closes the tutorial, starts the run and marks the tutorial complete in the
    // save, all in one call.
    gm.apply(run_input::TutorialNext{});
    EXPECT_TRUE(gm.run().running());
    EXPECT_TRUE(JsonValues::flag(gm.saves.record(), "tutorial_complete", false));
    EXPECT_EQ(gm.run().status_text(), "BUILD YOUR FIRST WORD!");
    EXPECT_EQ(h.view.only({"tutorial"}),
              (std::vector<std::string>{"tutorial", "tutorial_step", "tutorial_step", "tutorial_closed"}));

    // The ten seconds spent in the tutorial were not counted: the first tile still takes its full
    // 0.35 s from here.
    h.frame(0.34);
    EXPECT_EQ(tile_count(gm.run().board()), 8);
    h.frame(0.01);
    EXPECT_EQ(tile_count(gm.run().board()), 9);

    // The next normal run has no tutorial; a Daily Challenge never has one.
    h.view.clear();
    gm.start_run();
    EXPECT_EQ(h.view.count("tutorial"), 0);
}

TEST(RunLifecycle, DailyChallengeNeverOpensTheTutorial) {
    Harness h;
    // The tutorial is not complete in this new save, so a normal run would have opened it; the
    // daily one goes straight to play.
    h.gm->start_run(true, 19877, false);
    EXPECT_TRUE(h.gm->run().running());
    EXPECT_EQ(h.view.count("tutorial"), 0);
}

}  // namespace
}  // namespace glimdrop
