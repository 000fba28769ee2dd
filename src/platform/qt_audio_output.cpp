/*
 * Plays pushed float stereo through a QAudioSink that is made anew at each start. stream_ is the
 * sink's own device and doubles as the started mark, so stop() clears it and frames_free() and
 * push() then give 0.
 */
#include "platform/qt_audio_output.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <algorithm>
#include <cmath>

namespace glimdrop {

// Decibels become a linear factor: -20 dB gives 0.1. At 48000 frames per second, 0.5 seconds make
// 24000 frames.
QtAudioOutput::QtAudioOutput(int64_t frames_per_second, double buffer_seconds, double volume_db)
    : buffer_frames_(std::llround(static_cast<double>(frames_per_second) * buffer_seconds)),
      volume_(std::pow(10.0, volume_db / 20.0)) {
    format_.setSampleRate(static_cast<int>(frames_per_second));
    format_.setChannelCount(2);
    format_.setSampleFormat(QAudioFormat::Float);
}

QtAudioOutput::~QtAudioOutput() { stop(); }

bool QtAudioOutput::start() {
    stop();
    sink_.reset();
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) return false;
    sink_ = std::make_unique<QAudioSink>(device, format_);
    // Before start(): otherwise the sink picks a buffer of its own.
    sink_->setBufferSize(static_cast<qsizetype>(buffer_frames_ * BYTES_PER_FRAME));
    sink_->setVolume(volume_);
    stream_ = sink_->start();
    if (stream_ == nullptr) {
        sink_.reset();
        return false;
    }
    return true;
}

void QtAudioOutput::stop() {
    if (sink_ != nullptr && stream_ != nullptr) sink_->stop();
    stream_ = nullptr;
}

int64_t QtAudioOutput::frames_free() const {
    if (sink_ == nullptr || stream_ == nullptr) return 0;
    // The sink can stop by itself, for example on a device error, while stream_ is still set.
    if (sink_->state() == QAudio::StoppedState) return 0;
    // Division drops a partial frame: with 8 bytes a frame, 100 free bytes count as 12.
    return std::max<int64_t>(0, sink_->bytesFree() / BYTES_PER_FRAME);
}

int64_t QtAudioOutput::push(const float* stereo, int64_t frames) {
    const int64_t take = std::min(frames, frames_free());
    if (take <= 0) return 0;
    const qint64 written = stream_->write(reinterpret_cast<const char*>(stereo), take * BYTES_PER_FRAME);
    // A write error is negative and is reported as nothing taken.
    return written <= 0 ? 0 : written / BYTES_PER_FRAME;
}

}  // namespace glimdrop
