#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "session/pending_sound.h"
#include "persistence/save_manager.h"
#include "platform/audio_output.h"
#include "platform/audio_system.h"
#include "run/run_event.h"

namespace glimdrop {

// The game's sound: the three players, made once at start-up, the music topped up first in
// every frame update and the two effects computed whole when their cue comes. It hears the
// run's sound cues once a frame, as the frame loop drains them, and plays them when the
// player's sound setting is on. The music's position is the director's alone: a player only takes frames.
class SoundDirector {
public:
    // The players: music at 22050 frames a second, chime and taps at 44100.
    static constexpr double SUCCESS_BUFFER_SECONDS = 0.35;
    static constexpr double SUCCESS_VOLUME_DB = 0.0;
    static constexpr double SELECT_BUFFER_SECONDS = 0.12;
    static constexpr double SELECT_VOLUME_DB = -12.0;
    static constexpr double MUSIC_BUFFER_SECONDS = 0.5;
    static constexpr double MUSIC_VOLUME_DB = -8.0;
    static constexpr int64_t MUSIC_BUFFER_FRAMES = 11025;  // 0.5 s: the most music one frame computes

    // `saves` gives the music and sound settings, read afresh at every use; it must outlive
    // the director.
    explicit SoundDirector(const SaveManager& saves) : saves_(saves) {}
    SoundDirector(const SoundDirector&) = delete;
    SoundDirector& operator=(const SoundDirector&) = delete;

    // Makes the three players, once; nothing without an audio system.
    void make_players(AudioSystem* audio);
    // With music on, top its stream up from `music_sample_index`; with music off, stop it.
    void feed_music();
    // The rest of a chime or a tap tone that its player's buffer did not take at once.
    void feed_effects();
    // One of the run's events: a sound cue plays (when the sound setting is on); every other
    // event is no sound's business.
    void hear(const RunEvent& event);
    void play(run_event::SoundCue cue);

    // Music frames generated so far; never reset.
    int64_t music_sample_index() const { return music_sample_index_; }
    // The music player while its stream is open; null while the music is off or its start
    // found no device.
    const AudioOutput* music_playback() const { return music_playback_; }
    // The music player was started and not stopped since (whether or not it found a device).
    bool music_started() const { return music_started_; }
    // The players, null without an audio system.
    AudioOutput* success_player() const { return success_audio_.get(); }
    AudioOutput* select_player() const { return select_audio_.get(); }
    AudioOutput* music_player() const { return music_audio_.get(); }

private:
    const SaveManager& saves_;
    std::unique_ptr<AudioOutput> success_audio_;
    std::unique_ptr<AudioOutput> select_audio_;
    std::unique_ptr<AudioOutput> music_audio_;
    AudioOutput* music_playback_ = nullptr;
    bool music_started_ = false;
    int64_t music_sample_index_ = 0;
    std::vector<float> music_frames_;  // reused by every feed_music
    PendingSound success_sound_;
    PendingSound select_sound_;
};

}  // namespace glimdrop
