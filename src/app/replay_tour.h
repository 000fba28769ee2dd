#pragma once

#include <QDir>
#include <QString>
#include <functional>

namespace glimdrop {

// The screenshot tour's replay shots: a short seeded run recorded as the game records every
// run, then watched again on the game screen under the REPLAY bar (playing, paused at 2x, the
// pause menu the run held, the results screen). False when a shot could not be written.
class ReplayTour {
public:
    static bool run(const QDir& out, const std::function<QString(const QString&)>& asset_path);
};

}  // namespace glimdrop
