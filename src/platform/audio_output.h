#pragma once

#include <cstdint>

namespace glimdrop {

// One player of generated sound: a stream of stereo frames (left, right) of 32-bit floats that
// the game pushes and the device consumes on its own. The game only asks how many frames the
// stream's buffer can take, pushes them, starts and stops; it never waits for the device.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Begins a fresh, empty stream on the device there is now, cutting off whatever still
    // sounds. False when there is no device: the player stays silent until its next start.
    virtual bool start() = 0;
    // Stops the stream at once; what it held is dropped.
    virtual void stop() = 0;
    // Frames the stream's buffer can take at this moment; 0 when it is not started.
    virtual int64_t frames_free() const = 0;
    // Pushes up to `frames` frames (2 × `frames` floats); returns how many the stream took.
    virtual int64_t push(const float* stereo, int64_t frames) = 0;
};

}  // namespace glimdrop
