#pragma once

#include <QString>
#include <functional>

namespace glimdrop {

// Pictures of the game screen in fixed, seeded states, drawn without a display at 1080 x 2250
// (and one landscape window), for looking at what the screens show.
class ScreenshotTour {
public:
    static bool run(const QString& directory, const std::function<QString(const QString&)>& asset_path);
};

}  // namespace glimdrop
