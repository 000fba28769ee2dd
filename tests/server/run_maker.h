#pragma once

// Real runs for the server's tests and benchmarks: played on the game's own controller by a
// plain player (taps real words now and then, lets the tiles fall), recorded as the game
// records them, to the run's end.

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "../session/soak_bot.h"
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

    std::vector<TileRef> tappable() const {
        std::vector<TileRef> tiles;
        for (const TileRef& tile : game_.run().board().all_tiles()) {
            if (!tile->falling && tile->special_type != TileType::WORD_SPARK) tiles.push_back(tile);
        }
        return tiles;
    }

    void spell_a_word() {
        if (game_.run().resolving_word() || game_.run().bomb_animating() || !game_.run().running()) return;
        const std::vector<TileRef> tiles = tappable();
        for (int attempt = 0; attempt < 200; ++attempt) {
            const std::string& word = words_[rng_() % words_.size()];
            std::vector<TileRef> used;
            bool ok = true;
            for (size_t i = 0; i < word.size() && ok; ++i) {
                const bool qu = word[i] == 'q';
                if (qu && (i + 1 >= word.size() || word[i + 1] != 'u')) {
                    ok = false;
                    break;
                }
                const std::string token =
                    qu ? std::string("QU") : std::string(1, static_cast<char>(word[i] - 'a' + 'A'));
                if (qu) ++i;
                ok = false;
                for (const TileRef& tile : tiles) {
                    if (tile->letter == token && std::find(used.begin(), used.end(), tile) == used.end()) {
                        used.push_back(tile);
                        ok = true;
                        break;
                    }
                }
            }
            if (!ok || used.empty()) continue;
            game_.apply(run_input::Clear{});
            for (const TileRef& tile : used) game_.apply(run_input::Tap{tile->tile_id});
            game_.apply(run_input::Submit{});
            return;
        }
    }

    ManualClock wall_;
    FrameClock clock_;
    GameManager game_;
    std::vector<std::string> words_;
    std::mt19937_64 rng_;
};

}  // namespace glimdrop::testing
