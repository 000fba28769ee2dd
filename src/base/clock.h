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
