/*
 * Keeps one effect's samples and a read position: play resets both, then top_up moves the position
 * on until the samples are spent and cleared.
 */
#include "session/pending_sound.h"

#include <algorithm>
#include <utility>

namespace glimdrop {

bool PendingSound::play(AudioOutput& player, std::vector<float> frames) {
    player_ = nullptr;
    frames_.clear();
    next_ = 0;
    if (!player.start()) return false;
    player_ = &player;
    frames_ = std::move(frames);
    top_up();
    return true;
}

void PendingSound::top_up() {
    const int64_t left = frames_left();
    if (player_ == nullptr || left == 0) return;
    const int64_t take = std::min(left, player_->frames_free());
    if (take <= 0) return;
    // Clamped so that next_ can't move backwards or past the samples, whatever push returns.
    const int64_t taken = std::clamp<int64_t>(player_->push(frames_.data() + next_, take), 0, take);
    next_ += 2 * static_cast<size_t>(taken);
    if (frames_left() == 0) {
        frames_.clear();
        next_ = 0;
    }
}

// Two floats make a stereo frame: 10 floats with next_ at 4 leave 3.
int64_t PendingSound::frames_left() const { return static_cast<int64_t>((frames_.size() - next_) / 2); }

}  // namespace glimdrop
