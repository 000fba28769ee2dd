#include "session/sound_director.h"

#include <algorithm>
#include <variant>

#include "session/synthesiser.h"

namespace glimdrop {

void SoundDirector::make_players(AudioSystem* audio) {
    if (audio == nullptr || music_audio_ != nullptr) return;
    success_audio_ = audio->make_player(Synthesiser::EFFECT_RATE, SUCCESS_BUFFER_SECONDS, SUCCESS_VOLUME_DB);
    select_audio_ = audio->make_player(Synthesiser::EFFECT_RATE, SELECT_BUFFER_SECONDS, SELECT_VOLUME_DB);
    music_audio_ = audio->make_player(Synthesiser::MUSIC_RATE, MUSIC_BUFFER_SECONDS, MUSIC_VOLUME_DB);
}

void SoundDirector::feed_music() {
    if (music_audio_ == nullptr) return;
    if (!saves_.settings().music_enabled) {
        if (music_started_) music_audio_->stop();
        music_started_ = false;
        music_playback_ = nullptr;
        return;
    }
    if (!music_started_) {
        // One start for each time the music comes on: a start that finds no device leaves the
        // music silent until it is next switched on, rather than knocking every frame.
        music_started_ = true;
        music_playback_ = music_audio_->start() ? music_audio_.get() : nullptr;
    }
    if (music_playback_ == nullptr) return;
    const int64_t frames = std::min(music_playback_->frames_free(), MUSIC_BUFFER_FRAMES);
    if (frames <= 0) return;
    music_frames_.clear();
    Synthesiser::append_music(music_sample_index_, frames, music_frames_);
    // Counted as the player took them, so a frame it refused is made again next time.
    music_sample_index_ += std::clamp<int64_t>(music_playback_->push(music_frames_.data(), frames), 0, frames);
}

void SoundDirector::feed_effects() {
    success_sound_.top_up();
    select_sound_.top_up();
}

void SoundDirector::hear(const RunEvent& event) {
    if (const auto* sound = std::get_if<run_event::Sound>(&event)) play(sound->cue);
}

void SoundDirector::play(run_event::SoundCue cue) {
    if (!saves_.settings().sound_enabled) return;
    if (cue == run_event::SoundCue::WORD_CHIME) {
        if (success_audio_ != nullptr) success_sound_.play(*success_audio_, Synthesiser::chime());
        return;
    }
    const bool selected_tile = cue == run_event::SoundCue::TILE_SELECTED;
    if (select_audio_ != nullptr) select_sound_.play(*select_audio_, Synthesiser::tap(selected_tile));
}

}  // namespace glimdrop
