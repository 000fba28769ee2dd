// The controller's sound: the three players, the music fed from the controller's own index on
// every frame, the effects gated by the save's settings, and what happens without a device.

#include "game_test_support.h"

#include "session/synthesiser.h"
#include "base/json_values.h"
#include "press_pause.h"

namespace glimdrop {
namespace {

using testing::FakeAudioOutput;
using testing::Harness;

struct Players {
    FakeAudioOutput& success;
    FakeAudioOutput& select;
    FakeAudioOutput& music;
};

Players players_of(Harness& h) { return {*h.sound.players.at(0), *h.sound.players.at(1), *h.sound.players.at(2)}; }

// The pushed frames hold, left and right alike, the music from `first` on.
void expect_music_from(const FakeAudioOutput& out, int64_t first) {
    ASSERT_FALSE(out.pushed.empty());
    for (int64_t i = 0; i < out.pushed_frames(); ++i) {
        const auto expected = static_cast<float>(Synthesiser::music_sample(first + i));
        ASSERT_EQ(out.pushed[static_cast<size_t>(2 * i)], expected) << "frame " << first + i;
        ASSERT_EQ(out.pushed[static_cast<size_t>(2 * i + 1)], expected) << "frame " << first + i;
    }
}

TEST(Sound, ThreePlayersAreMadeOnceAsTheTableSays) {
    Harness h;
    h.gm->sound.make_players(h.gm->audio);  // a second call changes nothing
    ASSERT_EQ(h.sound.players.size(), 3u);
    const Players p = players_of(h);
    EXPECT_EQ(p.success.rate, 44100);
    EXPECT_DOUBLE_EQ(p.success.buffer_seconds, 0.35);
    EXPECT_DOUBLE_EQ(p.success.volume_db, 0.0);
    EXPECT_EQ(p.select.rate, 44100);
    EXPECT_DOUBLE_EQ(p.select.buffer_seconds, 0.12);
    EXPECT_DOUBLE_EQ(p.select.volume_db, -12.0);
    EXPECT_EQ(p.music.rate, 22050);
    EXPECT_DOUBLE_EQ(p.music.buffer_seconds, 0.5);
    EXPECT_DOUBLE_EQ(p.music.volume_db, -8.0);
    EXPECT_EQ(p.music.capacity, SoundDirector::MUSIC_BUFFER_FRAMES);
}

TEST(Sound, MusicTopsUpWhatTheDevicePlayedAndNeverPushesMoreThanTheBufferTakes) {
    Harness h;
    FakeAudioOutput& music = players_of(h).music;
    h.frame();
    EXPECT_EQ(music.starts, 1);
    EXPECT_EQ(music.pushes, (std::vector<int64_t>{11025}));  // one buffer, at once
    h.frame();
    EXPECT_EQ(music.pushes.size(), 1u);  // nothing was played: nothing to add
    std::mt19937 random(7);
    int64_t played = 0;
    for (int i = 0; i < 300; ++i) {
        const int64_t amount = static_cast<int64_t>(random() % 900);
        music.play(amount);
        played += amount;
        h.frame();
        ASSERT_EQ(music.queued, music.capacity);
    }
    EXPECT_EQ(music.over_pushes, 0);
    EXPECT_EQ(h.gm->sound.music_sample_index(), 11025 + played);
    EXPECT_EQ(music.starts, 1);
    expect_music_from(music, 0);  // one seamless stream
}

TEST(Sound, AtMostOneBufferOfMusicInAFrameEvenWhenTheDeviceOffersMore) {
    Harness h;
    FakeAudioOutput& music = players_of(h).music;
    music.capacity = 100000;
    h.frame();
    EXPECT_EQ(h.gm->sound.music_sample_index(), 11025);
    h.frame();
    EXPECT_EQ(h.gm->sound.music_sample_index(), 22050);
    EXPECT_EQ(music.pushes, (std::vector<int64_t>{11025, 11025}));
}

TEST(Sound, MusicPlaysOnEveryScreenPausedOrNot) {
    Harness h;
    FakeAudioOutput& music = players_of(h).music;
    const auto grows = [&] {
        const int64_t before = h.gm->sound.music_sample_index();
        music.play(500);
        h.frame();
        return h.gm->sound.music_sample_index() - before;
    };
    EXPECT_EQ(grows(), 11025);  // home, no run
    h.start_normal_on_empty_board();
    EXPECT_EQ(grows(), 500);  // running
    testing::press_pause(*h.gm);
    EXPECT_FALSE(h.gm->run().running());
    EXPECT_EQ(grows(), 500);  // the pause menu
    h.gm->run().arrange([&](RunSetup& s) { s.resolving_word = true; });
    EXPECT_EQ(grows(), 500);
}

TEST(Sound, MusicOffStopsItAndHoldsTheIndexAndOnGoesOnFromThereInAFreshBuffer) {
    Harness h;
    FakeAudioOutput& music = players_of(h).music;
    h.frame();
    music.play(3000);
    h.frame();
    const int64_t held = h.gm->sound.music_sample_index();
    EXPECT_EQ(held, 14025);

    h.gm->saves.save_settings(false, true, true);
    h.frame();
    EXPECT_EQ(music.stops, 1);
    EXPECT_FALSE(music.open);
    for (int i = 0; i < 60; ++i) h.frame();
    EXPECT_EQ(h.gm->sound.music_sample_index(), held);  // nothing is generated while the music is off
    EXPECT_EQ(music.stops, 1);
    EXPECT_EQ(music.starts, 1);

    // A new run doesn't reset it either.
    h.start_normal_on_empty_board();
    EXPECT_EQ(h.gm->sound.music_sample_index(), held);

    h.gm->saves.save_settings(true, true, true);
    h.frame();
    EXPECT_EQ(music.starts, 2);
    EXPECT_EQ(music.pushes, (std::vector<int64_t>{11025}));  // the fresh start's empty buffer
    expect_music_from(music, held);
    EXPECT_EQ(h.gm->sound.music_sample_index(), held + 11025);
}

TEST(Sound, SoundEffectsSettingGatesTheChimeAndTheTapsButNotTheMusic) {
    struct Case {
        bool music;
        bool effects;
    };
    for (const Case c : {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
        Harness h;
        const Players p = players_of(h);
        h.gm->saves.save_settings(c.music, c.effects, true);
        h.frame();
        h.gm->sound.play(run_event::SoundCue::WORD_CHIME);
        h.gm->sound.play(run_event::SoundCue::TILE_SELECTED);
        EXPECT_EQ(p.success.starts, c.effects ? 1 : 0);
        EXPECT_EQ(p.select.starts, c.effects ? 1 : 0);
        EXPECT_EQ(p.music.starts, c.music ? 1 : 0);
        EXPECT_EQ(h.gm->sound.music_sample_index(), c.music ? 11025 : 0);
    }
}

TEST(Sound, EffectsAreComputedWholeAndPushedAsTheirBufferTakesThem) {
    Harness h;
    const Players p = players_of(h);
    // A player that takes less than the whole chime right after its start.
    p.success.first_free = 8600;
    h.gm->sound.play(run_event::SoundCue::WORD_CHIME);
    EXPECT_EQ(p.success.pushes, (std::vector<int64_t>{8600}));
    h.frame();  // the rest when the buffer has room, never more than it takes
    EXPECT_EQ(p.success.pushes, (std::vector<int64_t>{8600, 2425}));
    EXPECT_EQ(p.success.over_pushes, 0);
    const std::vector<float> chime = Synthesiser::chime();
    EXPECT_EQ(p.success.pushed, chime);

    h.gm->sound.play(run_event::SoundCue::TILE_RELEASED);
    EXPECT_EQ(p.select.pushes, (std::vector<int64_t>{2205}));
    EXPECT_EQ(p.select.pushed, Synthesiser::tap(false));
    h.gm->sound.play(run_event::SoundCue::TILE_SELECTED);
    EXPECT_EQ(p.select.pushed, Synthesiser::tap(true));
}

TEST(Sound, AChimeThatStillSoundsIsCutOffByTheNext) {
    Harness h;
    FakeAudioOutput& success = players_of(h).success;
    success.first_free = 4000;
    h.gm->sound.play(run_event::SoundCue::WORD_CHIME);
    success.play(2000);  // the first chime is still sounding
    h.gm->sound.play(run_event::SoundCue::WORD_CHIME);
    EXPECT_EQ(success.starts, 2);
    EXPECT_EQ(success.queued, 4000);  // the fresh start dropped what was left of the first
    for (int i = 0; i < 5; ++i) h.frame();
    // Nothing of the first one's tail follows: the player holds exactly one whole chime.
    EXPECT_EQ(success.pushed, Synthesiser::chime());
}

TEST(Sound, WithoutADeviceTheGameGoesOnSilentAndTriesAgainOnlyAtTheNextStart) {
    Harness h;
    const Players p = players_of(h);
    for (FakeAudioOutput* out : {&p.success, &p.select, &p.music}) out->device = false;
    h.start_normal_on_empty_board();
    for (int i = 0; i < 120; ++i) h.frame();
    EXPECT_EQ(p.music.starts, 1);  // not once a frame
    EXPECT_EQ(h.gm->sound.music_playback(), nullptr);
    EXPECT_EQ(h.gm->sound.music_sample_index(), 0);
    h.gm->sound.play(run_event::SoundCue::WORD_CHIME);
    h.gm->sound.play(run_event::SoundCue::TILE_SELECTED);
    h.frame();
    EXPECT_TRUE(p.success.pushed.empty() && p.select.pushed.empty());
    EXPECT_TRUE(h.gm->run().running());

    // A device turns up: the effects use it at their next start, the music when it next comes on.
    for (FakeAudioOutput* out : {&p.success, &p.select, &p.music}) out->device = true;
    h.gm->sound.play(run_event::SoundCue::TILE_SELECTED);
    EXPECT_EQ(p.select.pushed_frames(), 2205);
    h.frame();
    EXPECT_EQ(p.music.starts, 1);
    h.gm->saves.save_settings(false, true, true);
    h.frame();
    h.gm->saves.save_settings(true, true, true);
    h.frame();
    EXPECT_EQ(p.music.starts, 2);
    EXPECT_EQ(h.gm->sound.music_sample_index(), 11025);
    expect_music_from(p.music, 0);
}

TEST(Sound, TheRunsCuesPlayAsTheRunTellsThem) {
    Harness h;
    const Players p = players_of(h);
    h.start_normal_on_empty_board();
    h.hold_new_tiles();
    const auto cat = h.put_word({"C", "A", "T"}, {0, 1, 2});
    // Each frame hands the cues its inputs told to the sound.
    h.gm->apply(run_input::Tap{cat[0]->tile_id});
    h.view.pull();
    EXPECT_EQ(p.select.pushed, Synthesiser::tap(true));
    h.gm->apply(run_input::Tap{cat[0]->tile_id});
    h.view.pull();
    EXPECT_EQ(p.select.pushed, Synthesiser::tap(false));  // the release cuts the selection's tone off
    EXPECT_EQ(p.success.starts, 0);
    for (const TileRef& tile : cat) h.gm->apply(run_input::Tap{tile->tile_id});
    h.gm->apply(run_input::Submit{});
    h.finish_resolution();
    EXPECT_EQ(p.success.starts, 1);  // the chime with the word's figures
    // With the sound setting off the run still tells its cues, and nothing is heard.
    h.gm->saves.save_settings(true, false, true);
    const int64_t select_starts = p.select.starts;
    h.gm->apply(run_input::Tap{h.gm->run().board().all_tiles().front()->tile_id});
    h.view.pull();
    EXPECT_EQ(p.select.starts, select_starts);
}

TEST(Sound, WithoutAnAudioSystemNothingPlaysAndNothingBreaks) {
    Harness h(testing::fixture_words(), false);
    h.gm->sound.make_players(h.gm->audio);
    h.start_normal_on_empty_board();
    h.frame();
    h.gm->sound.play(run_event::SoundCue::WORD_CHIME);
    h.gm->sound.play(run_event::SoundCue::TILE_RELEASED);
    EXPECT_EQ(h.gm->sound.music_sample_index(), 0);
}

}  // namespace
}  // namespace glimdrop
