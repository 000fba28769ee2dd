// The Daily Challenge's rules: the local day number and its calendar date, the day's seed and
// featured word, and the medals.

#include <cmath>

#include "dictionary/word_text.h"
#include "game/game_manager.h"
#include "game/run_time.h"

namespace glimdrop {

int64_t GameManager::_today_number() const {
    // Read afresh at every call: the day turns at local midnight, daylight saving included.
    const double local_seconds = clock_->unix_time() + static_cast<double>(clock_->utc_offset_minutes()) * 60.0;
    return static_cast<int64_t>(std::floor(local_seconds / 86400.0));
}

GameManager::CalendarDate GameManager::_date_for_day(int64_t day) {
    // The proleptic Gregorian date of a count of days since 1970-01-01, by whole eras of
    // 400 years (146097 days), with March as the first month of the computing year.
    const int64_t shifted = day + 719468;
    const int64_t era = (shifted >= 0 ? shifted : shifted - 146096) / 146097;
    const int64_t day_of_era = shifted - era * 146097;
    const int64_t year_of_era = (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
    const int64_t day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
    const int64_t month_index = (5 * day_of_year + 2) / 153;  // 0 is March
    CalendarDate date;
    date.day = day_of_year - (153 * month_index + 2) / 5 + 1;
    date.month = month_index < 10 ? month_index + 3 : month_index - 9;
    date.year = year_of_era + era * 400 + (date.month <= 2 ? 1 : 0);
    return date;
}

int64_t GameManager::_daily_seed(int64_t day) { return day * 7919 + 41; }

std::string GameManager::_daily_featured_for_day(int64_t day) {
    // A throw-away source with the day's seed: its first pick is the run's first draw.
    RandomService source(_daily_seed(day));
    const std::vector<std::string> picks = dictionary.sample_long_words(source.rng, 1);
    return picks.empty() ? std::string() : word_text::upper(picks.front());
}

std::string GameManager::_medal_for_score(int64_t final_score) {
    if (final_score >= 2200) return "GOLD";
    if (final_score >= 1300) return "SILVER";
    if (final_score >= 600) return "BRONZE";
    return "NONE";
}

}  // namespace glimdrop
