// The Daily Challenge's rules on the run: the local day number and the day's featured word
// (the calendar, the seed and the medals are in run_rules).

#include <cmath>

#include "base/word_text.h"
#include "game/game_manager.h"
#include "run/run_rules.h"
#include "run/run_time.h"

namespace glimdrop {

int64_t GameManager::_today_number() const {
    // Read afresh at every call: the day turns at local midnight, daylight saving included.
    const double local_seconds = clock_->unix_time() + static_cast<double>(clock_->utc_offset_minutes()) * 60.0;
    return static_cast<int64_t>(std::floor(local_seconds / 86400.0));
}

std::string GameManager::_daily_featured_for_day(int64_t day) {
    // A throw-away source with the day's seed: its first pick is the run's first draw.
    RandomService source(daily_seed(day));
    const std::vector<std::string> picks = dictionary.sample_long_words(source.rng, 1);
    return picks.empty() ? std::string() : word_text::upper(picks.front());
}

}  // namespace glimdrop
