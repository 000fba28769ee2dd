#pragma once

// Players without a device: each keeps what was pushed since its last start, a buffer that
// empties only when the test says the device played, and a log of starts and stops.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "session/synthesiser.h"
#include "platform/audio_output.h"
#include "platform/audio_system.h"

namespace glimdrop::testing {

class FakeAudioOutput : public AudioOutput {
public:
    int64_t rate = 0;
    double buffer_seconds = 0.0;
    double volume_db = 0.0;
    int64_t capacity = 0;    // the buffer, in frames
    int64_t queued = 0;      // pushed and not yet played
    int64_t first_free = 0;  // > 0: right after a start the buffer takes only this many frames
    bool device = true;      // a start finds a device
    bool open = false;
    int starts = 0;
    int stops = 0;
    int over_pushes = 0;          // pushes of more frames than the buffer could take
    std::vector<float> pushed;    // every sample pushed since the last start (left, right...)
    std::vector<int64_t> pushes;  // the frames of each push since the last start
    std::vector<std::string>* log = nullptr;
    std::string name;
    std::function<void(const FakeAudioOutput&)> on_push;  // after every push that took frames

    bool start() override {
        ++starts;
        pushed.clear();
        pushes.clear();
        queued = 0;
        open = device;
        note(open ? "start" : "start:no device");
        return open;
    }
    void stop() override {
        ++stops;
        open = false;
        queued = 0;
        note("stop");
    }
    int64_t frames_free() const override {
        if (!open) return 0;
        const int64_t limit = (first_free > 0 && pushes.empty()) ? first_free : capacity;
        return std::max<int64_t>(0, limit - queued);
    }
    int64_t push(const float* stereo, int64_t frames) override {
        if (frames > frames_free()) ++over_pushes;
        const int64_t take = std::min(frames, frames_free());
        if (take <= 0) return 0;
        pushed.insert(pushed.end(), stereo, stereo + 2 * take);
        pushes.push_back(take);
        queued += take;
        if (on_push) on_push(*this);
        return take;
    }
    // The device plays `frames` frames of what the buffer holds.
    void play(int64_t frames) { queued = std::max<int64_t>(0, queued - frames); }
    int64_t pushed_frames() const { return static_cast<int64_t>(pushed.size() / 2); }

private:
    void note(const std::string& event) {
        if (log != nullptr) log->push_back(name + ":" + event);
    }
};

// Makes fake players and keeps them for the test to look at, in the order they were made.
class FakeAudioSystem : public AudioSystem {
public:
    std::vector<FakeAudioOutput*> players;
    std::vector<std::string> log;
    bool device = true;  // players made from now on find a device

    std::unique_ptr<AudioOutput> make_player(int64_t frames_per_second, double buffer_seconds,
                                             double volume_db) override {
        auto player = std::make_unique<FakeAudioOutput>();
        player->rate = frames_per_second;
        player->buffer_seconds = buffer_seconds;
        player->volume_db = volume_db;
        player->capacity = std::llround(static_cast<double>(frames_per_second) * buffer_seconds);
        player->device = device;
        player->log = &log;
        player->name = std::to_string(frames_per_second) + "/" + std::to_string(std::llround(buffer_seconds * 100));
        players.push_back(player.get());
        return player;
    }
};

}  // namespace glimdrop::testing
