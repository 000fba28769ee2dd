/*
 * Turns days, medals, rewards and saved history entries into the texts and colours the daily
 * screens show. The functions keep no state: what they return follows from their arguments and the
 * constants here and in Run and Palette. Saved history is read with a fallback for each field, and
 * elements that are not objects are skipped, so a damaged entry costs one card or tick and not the
 * whole list. Medals are matched by exact upper-case names, and an unknown name gets a neutral
 * look.
 */
#include "ui/screens/daily_texts.h"

#include "session/game_manager.h"
#include "run/run_rules.h"
#include "base/json_values.h"
#include "ui/palette.h"

namespace glimdrop {

namespace {

// In calendar order from index 0, so a calendar month from 1 to 12 needs 1 taken off before the
// lookup.
constexpr const char* MONTHS[] = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                                  "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};

const QColor CHIP_DONE{0x2f, 0x87, 0x5f};
const QColor CHIP_TODAY{0x55, 0x40, 0x8a};
const QColor CHIP_OTHER{0x18, 0x35, 0x54};
const QColor CHIP_EDGE{0x78, 0xa5, 0xd5};
const QColor LILAC{0xd7, 0xb8, 0xff};

// Pads with a zero to two places: 5 gives "05" and 12 stays "12". A longer number is not cut.
QString two_digits(int64_t n) { return QStringLiteral("%1").arg(n, 2, 10, QChar('0')); }

QString text_of(const nlohmann::json& entry, const char* key, const char* fallback) {
    return QString::fromStdString(JsonValues::text(entry, key, fallback));
}

}  // namespace

// The thresholds are display text, with a thousands comma and a plus sign; no score is compared
// with them here. Their order is the order of the array, lowest medal first.
const std::array<DailyTexts::MedalTarget, 3> DailyTexts::MEDAL_TARGETS = {{
    {"🥉", "BRONZE", "600+", QColor(0x9a, 0x6a, 0x44)},
    {"🥈", "SILVER", "1,300+", QColor(0x71, 0x80, 0x96)},
    {"🥇", "GOLD", "2,200+", QColor(0xa5, 0x7b, 0x16)},
}};

QString DailyTexts::date_text(int64_t day) {
    const CalendarDate date = date_for_day(day);
    return two_digits(date.day) + "/" + two_digits(date.month);
}

QString DailyTexts::month_title(int64_t day) {
    const CalendarDate date = date_for_day(day);
    return QStringLiteral("%1 %2").arg(QString::fromUtf8(MONTHS[date.month - 1])).arg(date.year);
}

QString DailyTexts::briefing_title(bool practice) {
    return practice ? QStringLiteral("🗓 PRACTICE CHALLENGE") : QStringLiteral("☀ DAILY CHALLENGE");
}

QString DailyTexts::briefing_subtitle(bool practice) {
    return practice ? QStringLiteral("PAST PUZZLE • PRACTICE ONLY")
                    : QStringLiteral("THE SAME PUZZLE FOR EVERYONE TODAY");
}

QString DailyTexts::briefing_rules(bool practice) {
    if (practice)
        return QStringLiteral(
            "This practice run ends when the 3:00 timer reaches 0:00\nOR when the board fills.\n\nIt is saved in your "
            "history but gives no medals, streak progress or rewards.");
    return QStringLiteral(
        "Your Daily Challenge ends when the 3:00 timer reaches 0:00\nOR when the board fills.\n\nYour final score "
        "awards a medal automatically.\nYou can finish without a medal if you score below 600.");
}

QString DailyTexts::featured_bonus_line() {
    return QStringLiteral("FEATURED WORD  •  +%1 POINTS").arg(Run::DAILY_FEATURED_BONUS);
}

// Scans until the first entry that matches the day and is not practice. A practice entry for the
// same day doesn't end the search, so a counted run stored after it is still found. An entry
// without a day reads as -1.
bool DailyTexts::day_done(const nlohmann::json& history, int64_t day) {
    if (!history.is_array()) return false;
    for (const nlohmann::json& entry : history) {
        if (!entry.is_object()) continue;
        if (JsonValues::whole(entry, "day", -1) == day && !JsonValues::flag(entry, "practice", false)) return true;
    }
    return false;
}

std::vector<DailyTexts::Chip> DailyTexts::week_strip(const nlohmann::json& history, int64_t today) {
    std::vector<Chip> chips;
    // Both ends are included, which makes seven chips: with today at 100 the days run from 94 to
    // 100.
    for (int64_t day = today - 6; day <= today; ++day) {
        const bool done = day_done(history, day);
        const bool is_today = day == today;
        Chip chip;
        const QString date = QString::number(date_for_day(day).day);
        chip.text = done ? QStringLiteral("✓\n") + date : date;
        // Done wins over today for the fill, so today's chip turns green once its run is counted.
        // The border is chosen apart from this and stays gold and 2 wide for today either way.
        chip.fill = done ? CHIP_DONE : is_today ? CHIP_TODAY : CHIP_OTHER;
        chip.border_width = is_today ? 2.0 : 1.0;
        chip.border = is_today ? Palette::GOLD : CHIP_EDGE;
        chips.push_back(chip);
    }
    return chips;
}

QString DailyTexts::empty_history_text() {
    return QStringLiteral(
        "NO DAILY RUNS YET\n\nComplete today's challenge and your score, medal and featured-word result will live "
        "here.");
}

// Any name not listed, "NONE" among them, falls through to the star on blue. Practice shares the
// star and differs by its violet colour.
DailyTexts::HistoryMedal DailyTexts::history_medal(const QString& medal) {
    if (medal == "GOLD") return {QStringLiteral("🥇"), QColor(0xb8, 0x79, 0x2a)};
    if (medal == "SILVER") return {QStringLiteral("🥈"), QColor(0x66, 0x7f, 0xa9)};
    if (medal == "BRONZE") return {QStringLiteral("🥉"), QColor(0x8e, 0x57, 0x40)};
    if (medal == "PRACTICE") return {QStringLiteral("✦"), QColor(0x5d, 0x3d, 0x91)};
    return {QStringLiteral("✦"), QColor(0x20, 0x47, 0x6d)};
}

DailyTexts::HistoryCard DailyTexts::history_card(const nlohmann::json& entry) {
    const int64_t day = JsonValues::whole(entry, "day", 0);
    const QString medal = text_of(entry, "medal", "NONE");
    const HistoryMedal look = history_medal(medal);
    HistoryCard card;
    card.month = month_title(day);
    card.color = look.color;
    // The three-argument form of arg fills all the places in one pass, so a percent sign inside
    // the stored medal text is not taken for a marker.
    card.first_line = QStringLiteral("%1  %2  •  %3").arg(look.icon, date_text(day), medal);
    // The dash means the entry has no featured_word at all, and then featured_found is not looked
    // at. With a word stored, the tick goes in front when it was found: "✓ " and then the word as
    // saved.
    QString featured = QStringLiteral("—");
    if (entry.contains("featured_word")) {
        featured = text_of(entry, "featured_word", "");
        if (JsonValues::flag(entry, "featured_found", false)) featured = QStringLiteral("✓ ") + featured;
    }
    card.second_line =
        QStringLiteral("%1 POINTS   •   FEATURED: %2").arg(JsonValues::whole(entry, "score", 0)).arg(featured);
    return card;
}

// Keeps the stored order and does no sorting, so newest first depends on how the history was
// saved. The heading test compares month and year with the last heading. Cards of March, March and
// February 2026 get headings on the first and third; a month that comes back after another gets
// its heading again.
std::vector<DailyTexts::HistoryRow> DailyTexts::history_rows(const nlohmann::json& history) {
    std::vector<HistoryRow> rows;
    if (!history.is_array()) return rows;
    QString last_heading;
    for (const nlohmann::json& entry : history) {
        if (!entry.is_object()) continue;
        HistoryRow row;
        row.card = history_card(entry);
        // Read apart from the card, with -1 for a missing day, whereas the card's own date falls
        // back to day 0.
        row.day = JsonValues::whole(entry, "day", -1);
        row.practice = JsonValues::flag(entry, "practice", false);
        if (rows.empty() || row.card.month != last_heading) {
            row.heading = QStringLiteral("✦  ") + row.card.month;
            last_heading = row.card.month;
        }
        rows.push_back(row);
    }
    return rows;
}

QString DailyTexts::archive_heading(int64_t days_ago, int64_t today) {
    const QString label = days_ago == 1 ? QStringLiteral("YESTERDAY") : QStringLiteral("%1 DAYS AGO").arg(days_ago);
    // With days_ago 3 and today 100, the label is "3 DAYS AGO" and the date is that of day 97.
    return QStringLiteral("%1  •  %2").arg(label, date_text(today - days_ago));
}

QColor DailyTexts::archive_color(int64_t days_ago) {
    // Red alone changes with age, from 0.21 for yesterday to 0.33 seven days back, so the cards
    // shade gradually.
    return Palette::rgba(0.19 + 0.02 * double(days_ago), 0.18, 0.53, 0.94);
}

DailyTexts::ResultMedal DailyTexts::result_medal(const QString& medal) {
    if (medal == "GOLD") return {QStringLiteral("GOLD MEDAL!"), QStringLiteral("🥇"), Palette::GOLD};
    if (medal == "SILVER") return {QStringLiteral("SILVER MEDAL!"), QStringLiteral("🥈"), QColor(0xd7, 0xe1, 0xef)};
    if (medal == "BRONZE") return {QStringLiteral("BRONZE MEDAL!"), QStringLiteral("🥉"), QColor(0xd9, 0x95, 0x5b)};
    if (medal == "PRACTICE") return {QStringLiteral("PRACTICE COMPLETE"), QStringLiteral("✦"), Palette::MUTED_TEXT};
    return {QStringLiteral("CHALLENGE COMPLETE"), QStringLiteral("✦"), Palette::MUTED_TEXT};
}

// Practice is tested first, so a reward passed along with it is not shown. Past that, the plural S
// is left off for exactly 1, and zero or less gives the hint about Bronze.
QString DailyTexts::reward_line(const QString& medal, int64_t storm_reward) {
    if (medal == "PRACTICE") return QStringLiteral("PRACTICE RUN • NO MEDALS OR REWARDS");
    if (storm_reward > 0)
        return QStringLiteral("⚡  +%1 STORM CHARGE%2")
            .arg(storm_reward)
            .arg(storm_reward == 1 ? QString() : QStringLiteral("S"));
    return QStringLiteral("REACH BRONZE TO EARN STORM CHARGES");
}

QColor DailyTexts::reward_color(const QString& medal, int64_t storm_reward) {
    // Uses the same test as the charge line in reward_line, so lilac goes with an earned reward
    // and the muted colour with the other two texts. Change both conditions together.
    return medal != "PRACTICE" && storm_reward > 0 ? LILAC : Palette::MUTED_TEXT;
}

QString DailyTexts::first_step_line(const QString& first_step) {
    if (first_step.isEmpty()) return QString();
    return QStringLiteral("⚡ FIRST STEP COMPLETE: %1  +1 CHARGE").arg(first_step);
}

QString DailyTexts::featured_line(bool found, const QString& word) {
    // An empty word shows as a dash, which keeps the sentence whole in both the found and the not
    // found text.
    const QString shown = word.isEmpty() ? QStringLiteral("—") : word.toUpper();
    if (found)
        return QStringLiteral("✓ FEATURED WORD %1  •  +%2 CLAIMED").arg(shown).arg(Run::DAILY_FEATURED_BONUS);
    return QStringLiteral("FEATURED WORD %1 NOT FOUND\nTry again with tomorrow's challenge.").arg(shown);
}

QColor DailyTexts::featured_color(bool found) { return found ? Palette::MINT : Palette::DETAIL_TEXT; }

QString DailyTexts::results_streak(int64_t streak) {
    // Only a streak of 1 drops the S; 0 reads "0 DAYS".
    return QStringLiteral("🔥  DAILY STREAK: %1 DAY%2").arg(streak).arg(streak == 1 ? QString() : QStringLiteral("S"));
}

}  // namespace glimdrop
