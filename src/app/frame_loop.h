#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>

namespace glimdrop {

// Calls `update` about 60 times a second with the time since the previous call, in seconds,
// read from a monotonic clock.
class FrameLoop : public QObject {
    Q_OBJECT
public:
    explicit FrameLoop(std::function<void(double)> update, QObject* parent = nullptr);
    void start();
    void stop();

private:
    void tick();
    std::function<void(double)> update_;
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 last_ns_ = 0;
};

}  // namespace glimdrop
