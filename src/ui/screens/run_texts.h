#pragma once

#include <QColor>
#include <QString>
#include <array>
#include <cstdint>

#include "session/game_manager.h"

namespace glimdrop {

// The words of the run's overlays (tutorial, Board Flush question) and of the run-complete
// screen, and the rules that choose them, apart from any window so that they can be checked by
// table. The run-complete texts read the finished run from the controller.
class RunTexts {
public:
    struct TutorialPage {
        const char* icon;
        const char* title;
        const char* text;
        QColor color;
    };
    static const std::array<TutorialPage, 3> TUTORIAL_PAGES;
    // "1 / 3" for page 0.
    static QString tutorial_counter(int64_t step);
    static QString tutorial_button(int64_t step);

    static constexpr const char* FLUSH_TITLE = "USE BOARD FLUSH?";
    static constexpr const char* FLUSH_TEXT =
        "Spend 1 Storm Charge\n\nALL current letters will be removed.\n18 fresh letters from incoming long "
        "words\nwill be placed on the board.";
    static constexpr const char* FLUSH_YES = "YES • USE 1 CHARGE";
    static constexpr const char* FLUSH_NO = "NO • KEEP BOARD";

    // --- the run-complete screen, for the run that just ended ---
    static QString trophy(const GameManager& game);
    static QString best_headline(const GameManager& game);
    static QColor best_headline_color(const GameManager& game);
    static QString best_line(const GameManager& game);
    static QString combo_value(const GameManager& game);
    // "%02d:%02d" of whole seconds.
    static QString duration_value(int64_t seconds);
    static QString longest_heading(const GameManager& game);
    static QColor longest_heading_color(const GameManager& game);
    static QString longest_line(const GameManager& game);
    // The text COPY SCORE CARD puts on the clipboard.
    static QString score_card(const GameManager& game, int64_t duration_seconds);
};

}  // namespace glimdrop
