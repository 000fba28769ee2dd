#pragma once

#include "ui/screens/screen.h"

namespace glimdrop {

// The splash while the word list and the save file load: the logo and the name.
class SplashScreen : public Screen {
    Q_OBJECT
public:
    explicit SplashScreen(ScreenRouter& router) : Screen(router) {}
    void build() override;
};

}  // namespace glimdrop
