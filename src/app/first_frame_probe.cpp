/*
 * Times the launch from mark_start to the view's first `painted` signal on one process-wide clock;
 * without the environment variable the constructor connects nothing.
 */
#include "app/first_frame_probe.h"

#include <QCoreApplication>
#include <QTimer>
#include <cstdio>

#include "ui/canvas_view.h"
#include "ui/texture_cache.h"

namespace glimdrop {

QElapsedTimer& FirstFrameProbe::clock() {
    static QElapsedTimer timer;
    return timer;
}

void FirstFrameProbe::mark_start() { clock().start(); }

FirstFrameProbe::FirstFrameProbe(CanvasView* view) : QObject(view) {
    if (!qEnvironmentVariableIsSet(VARIABLE)) return;
    connect(view, &CanvasView::painted, this, [this] {
        if (done_) return;
        done_ = true;
        // -1 marks a clock that was never started; otherwise 12,500,000 ns prints as 12.50.
        const double ms = clock().isValid() ? double(clock().nsecsElapsed()) / 1e6 : -1.0;
        std::printf("glimdrop: first frame after %.2f ms, %lld pictures decoded on the frame thread\n", ms,
                    static_cast<long long>(TextureCache::shared().decodes_on_caller()));
        std::fflush(stdout);
        // Quits from the event loop, once this paint has returned.
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    });
}

}  // namespace glimdrop
