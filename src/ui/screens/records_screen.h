#pragma once

#include <QString>
#include <array>

#include <nlohmann/json.hpp>

#include "ui/screens/screen.h"

namespace glimdrop {

// MY TOP 10: ten places, always, each a card with the run's score over its longest word, its
// words and its length; an empty place shows "—". Reached from home; BACK TO HOME leads back.
class RecordsScreen : public Screen {
    Q_OBJECT
public:
    static constexpr int PLACES = 10;

    // What one place shows: the score line and the detail line.
    struct Place {
        QString score;
        QString detail;
    };
    // The ten places for the save record's `recent_scores`: a full entry with its own values,
    // a bare number of the older form as a score alone, and elements that are neither (which
    // the next finished run drops from the list anyway) skipped.
    static std::array<Place, PLACES> places(const nlohmann::json& save);

    explicit RecordsScreen(ScreenRouter& router) : Screen(router) {}
    void build() override;
};

}  // namespace glimdrop
