#pragma once

#include "ui/screens/screen.h"

namespace glimdrop {

// Home: PLAY, DAILY CHALLENGE (off once today's counts are in) and EXIT GAME. Still a plain
// column of action cards; the finished screen adds its rows here.
class HomeScreen : public Screen {
    Q_OBJECT
public:
    explicit HomeScreen(ScreenRouter& router) : Screen(router) {}
    void build() override;
};

}  // namespace glimdrop
