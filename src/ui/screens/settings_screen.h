#pragma once

#include <QPointer>
#include <array>

#include "ui/screens/screen.h"

namespace glimdrop {

class ToggleSwitch;

// Music, sound effects and vibration, each a switch that starts from the saved value. Flipping
// a switch changes its caption only; BACK TO HOME, the one way out, saves all three and goes
// home. Vibration is stored and saved; nothing vibrates on the desktop. Below them, reduced
// motion, which the same card keeps in the desktop's settings.
class SettingsScreen : public Screen {
    Q_OBJECT
public:
    explicit SettingsScreen(ScreenRouter& router) : Screen(router) {}
    void build() override;

    // Music, sound effects, vibration.
    std::array<QPointer<ToggleSwitch>, 3> switches;
    // Reduced motion: a preference of this desktop, kept with the window's state, not in the save.
    QPointer<ToggleSwitch> reduced_motion;
};

}  // namespace glimdrop
