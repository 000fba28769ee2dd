#pragma once

#include <QColor>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

namespace glimdrop {

// The words and colours of the Daily Challenge's screens (briefing, history, archive, results),
// and the rules that choose them, apart from any window so that they can be checked by table.
class DailyTexts {
public:
    // --- dates ---
    // "05/03" for the fifth of March: day of the month, then the month.
    static QString date_text(int64_t day);
    // "MARCH 2026".
    static QString month_title(int64_t day);

    // --- briefing ---
    static QString briefing_title(bool practice);
    static QString briefing_subtitle(bool practice);
    static QString briefing_rules(bool practice);
    static QString featured_bonus_line();
    struct MedalTarget {
        const char* icon;
        const char* name;
        const char* threshold;
        QColor color;
    };
    static const std::array<MedalTarget, 3> MEDAL_TARGETS;

    // --- history ---
    // A counted run of `day` is recorded (practice entries don't count).
    static bool day_done(const nlohmann::json& history, int64_t day);
    struct Chip {
        QString text;
        QColor fill;
        double border_width = 1.0;
        QColor border;
    };
    // The week strip, six days ago first, today last.
    static std::vector<Chip> week_strip(const nlohmann::json& history, int64_t today);
    static QString empty_history_text();
    struct HistoryMedal {
        QString icon;
        QColor color;
    };
    static HistoryMedal history_medal(const QString& medal);
    // One entry of the results list: its month heading (without the star), its card's two
    // lines and its colour. Only for entries that are records.
    struct HistoryCard {
        QString month;
        QString first_line;
        QString second_line;
        QColor color;
    };
    static HistoryCard history_card(const nlohmann::json& entry);
    // The list in stored order: a heading before each card whose month differs from the last
    // heading shown; empty headings mean none. Elements that are not records are skipped.
    struct HistoryRow {
        QString heading;  // "" for no heading
        HistoryCard card;
        int64_t day = -1;       // the challenge's day
        bool practice = false;  // a past day played for practice (never counted, no log kept)
    };
    static std::vector<HistoryRow> history_rows(const nlohmann::json& history);

    // --- archive ---
    // The card heading for the day `days_ago` before today (1 to 7).
    static QString archive_heading(int64_t days_ago, int64_t today);
    static QColor archive_color(int64_t days_ago);

    // --- results ---
    struct ResultMedal {
        QString headline;
        QString icon;
        QColor color;
    };
    static ResultMedal result_medal(const QString& medal);
    static QString reward_line(const QString& medal, int64_t storm_reward);
    static QColor reward_color(const QString& medal, int64_t storm_reward);
    // "" when no first step was completed.
    static QString first_step_line(const QString& first_step);
    // `word` in any case; shown upper case.
    static QString featured_line(bool found, const QString& word);
    static QColor featured_color(bool found);
    static QString results_streak(int64_t streak);
};

}  // namespace glimdrop
