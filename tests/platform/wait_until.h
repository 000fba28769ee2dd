#pragma once

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <functional>

namespace glimdrop::testing {

// Runs the event loop until `done` holds or the deadline passes; true when it holds. It waits
// on sockets and processes, never on the clock alone.
inline bool wait_until(const std::function<bool()>& done, int deadline_msec = 20000) {
    bool expired = false;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, [&expired] { expired = true; });
    deadline.start(deadline_msec);
    while (!done() && !expired) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return done();
}

}  // namespace glimdrop::testing
