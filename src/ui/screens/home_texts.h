#pragma once

#include <QString>
#include <array>
#include <cstdint>

namespace glimdrop {

// The words of the home, help, settings and name warning screens, and the rules that choose
// them, apart from any window so that they can be checked by table.
class HomeTexts {
public:
    struct Card {
        const char* icon;
        const char* heading;
        const char* detail;
    };
    struct SettingRow {
        const char* title;
        const char* detail;
    };

    // The name shown and played under when the save holds none.
    static constexpr const char* DEFAULT_NAME = "Word Builder";

    // "" for exactly one day, "S" for any other count (0 DAYS, 1 DAY, 2 DAYS).
    static QString day_suffix(int64_t days);
    // Home's streak panel.
    static QString streak_panel(int64_t streak);
    // The DAILY CHALLENGE card's detail line, decided when home is built.
    static QString daily_card_detail(bool can_play_today);
    static QString playing_as(const QString& name);
    static QString personal_best(int64_t high_score);

    // The name warning's message and its play button, for the stored name ("" when absent).
    static QString name_warning_message(const QString& name);
    static QString play_as_caption(const QString& name);

    // The nine rule cards of the help screen, in order, then the desktop's keyboard card.
    static const std::array<Card, 9> HELP_CARDS;
    static const Card KEYBOARD_CARD;
    static const std::array<SettingRow, 3> SETTING_ROWS;
};

}  // namespace glimdrop
