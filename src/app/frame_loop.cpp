/*
 * Turns timer ticks into measured time steps; start resets clock and mark together, so time spent
 * stopped is not passed on.
 */
#include "app/frame_loop.h"

namespace glimdrop {

FrameLoop::FrameLoop(std::function<void(int64_t)> update, QObject* parent)
    : QObject(parent), update_(std::move(update)) {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(16);
    connect(&timer_, &QTimer::timeout, this, &FrameLoop::tick);
}

void FrameLoop::start() {
    clock_.start();
    last_ns_ = 0;
    timer_.start();
}

void FrameLoop::stop() { timer_.stop(); }

void FrameLoop::tick() {
    const qint64 now = clock_.nsecsElapsed();
    const int64_t delta_microseconds = (now - last_ns_) / 1000;
    // At 16,000,700 ns, 16,000 goes out and 700 ns wait for the next tick.
    last_ns_ += delta_microseconds * 1000;
    update_(delta_microseconds);
}

}  // namespace glimdrop
