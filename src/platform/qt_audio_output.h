#pragma once

#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <memory>

#include "platform/audio_output.h"

namespace glimdrop {

// A player on Qt Multimedia's QAudioSink in push mode: 32-bit float stereo at the player's
// rate, its buffer length set before every start, its volume applied by the sink. Each start
// opens a new sink on the default output device of that moment, so a device that appears
// later is used from the next start on. Without a device, start() fails quietly.
class QtAudioOutput : public AudioOutput {
public:
    QtAudioOutput(int64_t frames_per_second, double buffer_seconds, double volume_db);
    ~QtAudioOutput() override;

    bool start() override;
    void stop() override;
    int64_t frames_free() const override;
    int64_t push(const float* stereo, int64_t frames) override;

    // The buffer the sink was asked for, in frames.
    int64_t buffer_frames() const { return buffer_frames_; }

private:
    static constexpr int64_t BYTES_PER_FRAME = 2 * static_cast<int64_t>(sizeof(float));

    QAudioFormat format_;
    int64_t buffer_frames_ = 0;
    double volume_ = 1.0;  // linear
    std::unique_ptr<QAudioSink> sink_;
    QIODevice* stream_ = nullptr;  // owned by the sink; null when not started
};

}  // namespace glimdrop
