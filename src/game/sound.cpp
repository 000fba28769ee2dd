// The game's sound: three players made at start-up, the music topped up first in every frame
// update and the two effects computed whole when they start. The music's position,
// `music_sample_index`, is the controller's alone: a player only takes frames.

#include <algorithm>

#include "game/game_manager.h"
#include "game/synthesiser.h"

namespace glimdrop {

void GameManager::_setup_success_audio() {
    if (audio == nullptr || music_audio != nullptr) return;
    success_audio = audio->make_player(Synthesiser::EFFECT_RATE, SUCCESS_BUFFER_SECONDS, SUCCESS_VOLUME_DB);
    select_audio = audio->make_player(Synthesiser::EFFECT_RATE, SELECT_BUFFER_SECONDS, SELECT_VOLUME_DB);
    music_audio = audio->make_player(Synthesiser::MUSIC_RATE, MUSIC_BUFFER_SECONDS, MUSIC_VOLUME_DB);
}

void GameManager::_feed_music() {
    if (music_audio == nullptr) return;
    if (!saves.settings().music_enabled) {
        if (music_started) music_audio->stop();
        music_started = false;
        music_playback = nullptr;
        return;
    }
    if (!music_started) {
        // One start for each time the music comes on: a start that finds no device leaves the
        // music silent until it is next switched on, rather than knocking every frame.
        music_started = true;
        music_playback = music_audio->start() ? music_audio.get() : nullptr;
    }
    if (music_playback == nullptr) return;
    const int64_t frames = std::min(music_playback->frames_free(), MUSIC_BUFFER_FRAMES);
    if (frames <= 0) return;
    music_frames_.clear();
    Synthesiser::append_music(music_sample_index, frames, music_frames_);
    // Counted as the player took them, so a frame it refused is made again next time.
    music_sample_index += std::clamp<int64_t>(music_playback->push(music_frames_.data(), frames), 0, frames);
}

void GameManager::_feed_effects() {
    success_sound_.top_up();
    select_sound_.top_up();
}

void GameManager::_play_success_sound() {
    _tell(run_event::Sound{run_event::SoundCue::WORD_CHIME});
    if (!saves.settings().sound_enabled) return;
    if (success_audio != nullptr) success_sound_.play(*success_audio, Synthesiser::chime());
}

void GameManager::_play_tile_tap(bool selected_tile) {
    _tell(run_event::Sound{selected_tile ? run_event::SoundCue::TILE_SELECTED : run_event::SoundCue::TILE_RELEASED});
    if (!saves.settings().sound_enabled) return;
    if (select_audio != nullptr) select_sound_.play(*select_audio, Synthesiser::tap(selected_tile));
}

}  // namespace glimdrop
