#pragma once

#include <cstdint>

#include "ui/screens/screen.h"

namespace glimdrop {

// The end of a normal run: its score, words, best combo, longest word and time. A stand-in card.
class RunCompleteScreen : public Screen {
    Q_OBJECT
public:
    RunCompleteScreen(ScreenRouter& router, int64_t duration_seconds)
        : Screen(router), duration_seconds_(duration_seconds) {}
    void build() override;

private:
    int64_t duration_seconds_;
};

}  // namespace glimdrop
