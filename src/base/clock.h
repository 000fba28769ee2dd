#pragma once

#include <cstdint>

namespace glimdrop {

// The clocks a run reads: a monotonic millisecond clock for a run's start and duration, and the
// wall clock with the local zone's offset for the day number. Frame time never comes from here:
// the frame loop hands the controller each frame's delta.
class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds on a clock that never goes back; its zero is arbitrary.
    virtual int64_t monotonic_msec() const = 0;
    // The same clock in microseconds, where it has them (whole milliseconds otherwise).
    virtual int64_t monotonic_usec() const { return monotonic_msec() * 1000; }
    // Seconds since 1970-01-01 00:00 UTC, with the fraction.
    virtual double unix_time() const = 0;
    // The local time zone's current offset from UTC in minutes, positive east of UTC,
    // daylight saving included.
    virtual int64_t utc_offset_minutes() const = 0;
};

// The device's clocks (std::chrono and the C library's local time).
class SystemClock final : public Clock {
public:
    int64_t monotonic_msec() const override;
    double unix_time() const override;
    int64_t utc_offset_minutes() const override;
};

// The game's clock while it plays: its monotonic reading is the sum of the frames' deltas
// handed to the game, in whole microseconds, so that everything a run reads of the time comes
// from those deltas and its log can play it again to the millisecond. Wall time and the zone
// come from `wall` (the device's clocks when null).
class FrameClock final : public Clock {
public:
    explicit FrameClock(const Clock* wall = nullptr);

    void advance(int64_t delta_microseconds) { microseconds_ += delta_microseconds; }
    void set_microseconds(int64_t value) { microseconds_ = value; }

    int64_t monotonic_msec() const override { return microseconds_ / 1000; }
    int64_t monotonic_usec() const override { return microseconds_; }
    double unix_time() const override { return wall_->unix_time(); }
    int64_t utc_offset_minutes() const override { return wall_->utc_offset_minutes(); }

private:
    SystemClock system_;
    const Clock* wall_;
    int64_t microseconds_ = 0;
};

// A clock set by hand: tests, tools and fixed screenshots.
class ManualClock final : public Clock {
public:
    int64_t msec = 0;
    double unix_seconds = 0.0;
    int64_t offset_minutes = 0;

    int64_t monotonic_msec() const override { return msec; }
    double unix_time() const override { return unix_seconds; }
    int64_t utc_offset_minutes() const override { return offset_minutes; }

    // Moves both clocks on by the same time. The fraction of a millisecond is carried over,
    // so many small steps add up to the reading of one large one.
    void advance(double seconds);

private:
    double carried_msec_ = 0.0;
};

}  // namespace glimdrop
