#pragma once

#include "ui/screens/screen.h"

namespace glimdrop {

// The splash while the word list and the save file load: the drop mark, the name and a word
// that the game is loading, centred on the game's backdrop.
class SplashScreen : public Screen {
    Q_OBJECT
public:
    explicit SplashScreen(ScreenRouter& router) : Screen(router) {}
    void build() override;
};

}  // namespace glimdrop
