#pragma once

// Real runs for the server's tests and benchmarks: played on the game's own controller by a
// plain player (taps real words now and then, lets the tiles fall), recorded as the game
// records them, to the run's end.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "../session/board_words.h"
#include "base/clock.h"
#include "session/game_manager.h"
#include "replay/run_log.h"

namespace glimdrop::testing {

inline std::string packaged_word_list() { return std::string(GLIMDROP_SOURCE_ASSETS) + "/dictionaries/en_gb_game.txt"; }

class RunMaker {
public:
    explicit RunMaker(const std::string& word_list = packaged_word_list())
        : clock_(&wall_), game_("", word_list, &clock_) {
        game_.run().load_dictionary();
        words_ = spellable_words(game_.run().dictionary());
    }

    // A Daily Challenge of `day`, played to its end; `seed` picks the player's moves.
    RunLog daily(int64_t day, uint64_t seed) { return play(day, seed, true); }
    // A normal run started on `day`, played to its end.
    RunLog normal(int64_t day, uint64_t seed) { return play(day, seed, false); }

private:
    // The player spells words for this long, then lets the tiles fill the board (a normal run
    // ends then; a daily's clock ends it first).
    static constexpr int64_t SPELLING_USEC = 200'000'000;

    RunLog play(int64_t day, uint64_t seed, bool daily) {
        rng_.seed(seed);
        wall_.unix_seconds = static_cast<double>(day) * 86400.0 + 36000.0;
        clock_.set_microseconds(5'000'000'000 + static_cast<int64_t>(seed % 1000));
        game_.run().set_time_microseconds(clock_.monotonic_usec());
        game_.run().set_normal_run_seed(static_cast<int64_t>(seed % 1'000'000'007 + 1));
        game_.last_run_log.reset();
        if (daily) {
            game_.start_run(true, day, false);
        } else {
            game_.start_run();
        }
        int64_t played = 0;
        while (game_.run().run_in_progress()) {
            if (game_.run().tutorial_showing()) {
                game_.apply(run_input::TutorialNext{});
            } else if (played < SPELLING_USEC && rng_() % 40 == 0) {
                spell_a_word();
            }
            const int64_t delta = 16'667 + static_cast<int64_t>(rng_() % 2001) - 1000;
            clock_.advance(delta);
            game_.advance(delta);
            played += delta;
        }
        return game_.last_run_log.value_or(RunLog{});
    }

    void spell_a_word() {
        testing::spell_a_word(game_, words_, 200, [this](uint64_t n) { return rng_() % n; });
    }

    ManualClock wall_;
    FrameClock clock_;
    GameManager game_;
    std::vector<std::string> words_;
    std::mt19937_64 rng_;
};

}  // namespace glimdrop::testing
