#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "ui/screens/screen.h"

namespace glimdrop {

// The end of a Daily Challenge: its score, medal ("PRACTICE" for a practice run), the Storm
// Charges it earned and the first step it completed. A stand-in card.
class DailyResultsScreen : public Screen {
    Q_OBJECT
public:
    DailyResultsScreen(ScreenRouter& router, std::string medal, int64_t storm_reward, std::string first_step)
        : Screen(router), medal_(std::move(medal)), storm_reward_(storm_reward), first_step_(std::move(first_step)) {}
    void build() override;

private:
    std::string medal_;
    int64_t storm_reward_;
    std::string first_step_;
};

}  // namespace glimdrop
