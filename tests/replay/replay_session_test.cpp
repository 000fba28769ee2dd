// A run watched again in the window: its log's frames spent from the window's own frames at
// 1x, 2x or 4x, held while paused, the player's presses kept away from it; and nothing of it
// recorded (no save file, no log, no post).

#include <gtest/gtest.h>

#include "../session/fake_audio.h"
#include "session/replay_session.h"
#include "replay/run_log_reader.h"

namespace glimdrop {
namespace {

RunLog golden_daily() {
    RunLogReader::Reading reading =
        RunLogReader::read_file(std::string(GLIMDROP_SOURCE_DIR) + "/tests/replay/golden/daily_every_power.gdrl");
    EXPECT_TRUE(reading.log) << reading.error;
    return reading.log ? *reading.log : RunLog{};
}

struct Watch {
    ManualClock wall = [] { ManualClock c; c.unix_seconds = 20454.0 * 86400.0 + 43200.0; return c; }();
    FrameClock clock{&wall};
    GameManager game{"", std::string(GLIMDROP_SOURCE_ASSETS) + "/dictionaries/en_gb_game.txt", &clock};
    bool left = false;
    ReplaySession session{game, clock, golden_daily(), [this] { left = true; }};

    Watch() {
        game.run().load_dictionary();
        std::string error;
        EXPECT_TRUE(session.start(error)) << error;
    }
    // Players without a device, made as the replay window makes them.
    void hear(testing::FakeAudioSystem& audio) {
        game.audio = &audio;
        game.sound.make_players(game.audio);
    }
    // Window frames until the log's run is over; how many it took.
    int64_t play_out(int64_t window_frame = 16'667) {
        int64_t frames = 0;
        while (!session.done() && frames < 100'000) {
            session.frame(window_frame);
            ++frames;
        }
        return frames;
    }
};

TEST(ReplaySession, EachSpeedPlaysTheSameRunInItsShareOfTheTime) {
    const RunLog log = golden_daily();
    int64_t frames_at[5] = {};
    for (const int speed : {1, 2, 4}) {
        Watch watch;
        watch.session.set_speed(speed);
        watch.session.set_speed(3);  // no such speed: the last one stays
        EXPECT_EQ(watch.session.speed(), speed);
        frames_at[speed] = watch.play_out();
        EXPECT_FALSE(watch.game.run().run_in_progress());
        EXPECT_EQ(watch.game.run().score(), log.result.score) << speed;
        EXPECT_EQ(watch.game.run().longest_word(), log.result.longest_word) << speed;
        EXPECT_EQ(watch.game.run().run_duration_seconds(), log.result.duration_seconds) << speed;
    }
    // About as many window frames as the log has at 1x, a half and a quarter of them faster.
    EXPECT_NEAR(static_cast<double>(frames_at[1]), static_cast<double>(log.deltas.size()), log.deltas.size() * 0.05);
    EXPECT_NEAR(static_cast<double>(frames_at[2]) * 2.0, static_cast<double>(frames_at[1]), frames_at[1] * 0.05);
    EXPECT_NEAR(static_cast<double>(frames_at[4]) * 4.0, static_cast<double>(frames_at[1]), frames_at[1] * 0.05);
}

TEST(ReplaySession, PausedNothingPlaysAndThePlayersPressesReachNoRun) {
    const RunLog log = golden_daily();
    Watch watch;
    for (int i = 0; i < 600; ++i) watch.session.frame(16'667);
    const int64_t score = watch.game.run().score();
    const double clock_left = watch.game.run().daily_time_remaining();
    watch.session.toggle_pause();
    EXPECT_TRUE(watch.session.paused());
    for (int i = 0; i < 600; ++i) watch.session.frame(16'667);
    EXPECT_EQ(watch.game.run().score(), score);
    EXPECT_EQ(watch.game.run().daily_time_remaining(), clock_left);
    watch.session.toggle_pause();

    // Presses on the board and the buttons while it plays: none of them is the run's.
    const GameManager::RunPhase phase = watch.game.run().run_phase();
    const size_t selected = watch.game.run().selected().size();
    for (const TileRef& tile : watch.game.run().board().all_tiles()) watch.game.apply(run_input::Tap{tile->tile_id});
    watch.game.apply(run_input::Submit{});
    watch.game.apply(run_input::Pause{});
    watch.game.apply(run_input::FocusLost{});
    EXPECT_EQ(watch.game.run().selected().size(), selected);
    EXPECT_EQ(watch.game.run().run_phase(), phase);
    watch.play_out();
    EXPECT_EQ(watch.game.run().score(), log.result.score);
    EXPECT_EQ(watch.game.run().words_made(), log.result.words);

    EXPECT_FALSE(watch.left);
    watch.session.leave();
    EXPECT_TRUE(watch.left);
}

TEST(ReplaySession, AReplayRecordsNothing) {
    Watch watch;
    watch.play_out();
    // Its own run is not recorded again, and the end that the run's rules record stays in a
    // save record that never leaves memory.
    EXPECT_FALSE(watch.game.last_run_log);
    EXPECT_FALSE(watch.game.recorder.recording());
    EXPECT_TRUE(watch.game.saves.save_file().empty());
    EXPECT_EQ(watch.game.saves.record()["daily_history"].size(), 1u);
    // The real frames after the end only move the results screen's time on.
    for (int i = 0; i < 60; ++i) watch.session.frame(16'667);
    EXPECT_FALSE(watch.game.run().run_in_progress());
}

// Only the run goes faster: the music is fed at the window's pace at every speed and while
// paused, as much as its device played; the run's cues all play at 4x as at 1x.
TEST(ReplaySession, TheMusicKeepsItsOwnPaceAndTheCuesPlayAtEverySpeed) {
    int chimes_at[5] = {};
    for (const int speed : {1, 2, 4}) {
        testing::FakeAudioSystem audio;
        Watch watch;
        watch.hear(audio);
        ASSERT_EQ(audio.players.size(), 3u);
        testing::FakeAudioOutput& chime = *audio.players[0];
        testing::FakeAudioOutput& music = *audio.players[2];
        watch.session.set_speed(speed);
        // A window frame's worth of music at 22050 frames a second, about 16.7 ms.
        constexpr int64_t PLAYED = 368;
        int64_t played = 0;
        auto window_frames = [&](int count) {
            for (int i = 0; i < count; ++i) {
                const int64_t before = music.queued;
                music.play(PLAYED);
                played += before - music.queued;
                watch.session.frame(16'667);
            }
        };
        window_frames(300);
        EXPECT_EQ(music.starts, 1) << speed;
        EXPECT_EQ(music.pushed_frames(), music.capacity + played) << speed;
        EXPECT_EQ(music.queued, music.capacity) << speed;
        watch.session.toggle_pause();
        window_frames(300);
        EXPECT_EQ(music.pushed_frames(), music.capacity + played) << "paused at " << speed;
        EXPECT_EQ(music.queued, music.capacity) << "paused at " << speed;
        EXPECT_EQ(played, 599 * PLAYED) << speed;  // before the first frame the device held nothing
        watch.session.toggle_pause();
        // The whole run, the chime's device keeping up.
        while (!watch.session.done()) {
            chime.play(1'000'000);
            window_frames(1);
        }
        EXPECT_EQ(music.starts, 1) << speed;
        EXPECT_EQ(music.pushed_frames(), music.capacity + played) << speed;
        chimes_at[speed] = chime.starts;
    }
    EXPECT_GT(chimes_at[1], 0);
    EXPECT_EQ(chimes_at[2], chimes_at[1]);
    EXPECT_EQ(chimes_at[4], chimes_at[1]);
}

}  // namespace
}  // namespace glimdrop
