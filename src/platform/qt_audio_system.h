#pragma once

#include <QtGlobal>

#include "platform/audio_system.h"

namespace glimdrop {

// The game's players on Qt Multimedia. While it lives, Qt's own complaint that there is no
// audio server is kept off the console: a machine without sound plays silently, without a word.
class QtAudioSystem : public AudioSystem {
public:
    QtAudioSystem();
    ~QtAudioSystem() override;
    QtAudioSystem(const QtAudioSystem&) = delete;
    QtAudioSystem& operator=(const QtAudioSystem&) = delete;

    std::unique_ptr<AudioOutput> make_player(int64_t frames_per_second, double buffer_seconds,
                                             double volume_db) override;

private:
    QtMessageHandler previous_ = nullptr;
};

}  // namespace glimdrop
