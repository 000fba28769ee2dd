#pragma once

#include <QElapsedTimer>
#include <QObject>

namespace glimdrop {

class CanvasView;

// For measuring the launch: with GLIMDROP_FIRST_FRAME_EXIT set, the first time the window is
// painted the game prints "glimdrop: first frame after N ms" (N counted from the top of main)
// with the pictures that had to be decoded on the frame thread, and closes. Otherwise nothing.
class FirstFrameProbe : public QObject {
public:
    static constexpr const char* VARIABLE = "GLIMDROP_FIRST_FRAME_EXIT";

    // Starts the clock; called first thing in main.
    static void mark_start();
    explicit FirstFrameProbe(CanvasView* view);

private:
    static QElapsedTimer& clock();
    bool done_ = false;
};

}  // namespace glimdrop
