#pragma once

namespace glimdrop {

class TourCamera;

// The tour's pictures of every screen around the runs, each in the states a player meets:
// the splash, home, help, settings, the name warning, the run's overlays, the run-complete
// screen and the Daily Challenge's screens. Each file is named after its screen.
class ScreensTour {
public:
    static void shoot(TourCamera& t);
};

}  // namespace glimdrop
