#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>

namespace glimdrop {

// Calls `update` about 60 times a second with the time since the previous call in whole
// microseconds, read from a monotonic clock. The fractions of a microsecond are carried over to
// the next frame, so the deltas add up to the clock's reading.
class FrameLoop : public QObject {
    Q_OBJECT
public:
    explicit FrameLoop(std::function<void(int64_t)> update, QObject* parent = nullptr);
    void start();
    void stop();

private:
    void tick();
    std::function<void(int64_t)> update_;
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 last_ns_ = 0;
};

}  // namespace glimdrop
