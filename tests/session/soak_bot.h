#pragma once

// A bot that plays whole runs on a headless controller, 60 frames a second: it taps at random,
// spells real words it finds on the board, uses word sparks, pauses, flushes, plays daily runs
// and sometimes walks out of a run while a word still resolves. After every frame it checks
// what must always hold and keeps the first thing that didn't.

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "board_words.h"
#include "press_pause.h"
#include "session/game_manager.h"

namespace glimdrop::testing {

class SoakBot {
public:
    static constexpr double FRAME = 1.0 / 60.0;
    // A normal run still going after this much game time is left for home.
    static constexpr double LONGEST_RUN = 900.0;

    struct Totals {
        int64_t runs = 0;
        int64_t ended = 0;  // by the rules: board full or the daily clock
        int64_t left = 0;   // left from the pause menu or mid-resolution
        int64_t left_resolving = 0;
        int64_t daily = 0;
        int64_t words = 0;
        int64_t sparks_used = 0;
        int64_t flushes = 0;
        int64_t frames = 0;
    };

    SoakBot(GameManager& game, ManualClock& clock, uint64_t seed, const std::vector<std::string>& words)
        : gm_(game), clock_(clock), rng_(seed), words_(words) {}

    Totals totals;
    std::string failure;  // empty while every check held

    // Plays one run to its end (or walks out of it); false once a check failed.
    bool play_run() {
        gm_.run().set_time_microseconds(clock_.msec * 1000);  // the run's time is the bot's clock
        start_run();
        double game_time = 0.0;
        while (failure.empty()) {
            act();
            if (!gm_.run().run_in_progress() && !just_left_) break;
            if (just_left_) {
                just_left_ = false;
                break;
            }
            clock_.advance(FRAME);
            gm_.run().set_time_microseconds(clock_.msec * 1000 - whole_microseconds(FRAME));
            gm_.frame_update(FRAME);
            ++totals.frames;
            game_time += FRAME;
            check();
            if (!gm_.run().run_in_progress()) {
                ++totals.ended;
                break;
            }
            if (game_time > LONGEST_RUN && !gm_.run().daily_mode()) {
                leave(false);
                break;
            }
        }
        // A few frames after the end, for whatever the run left pending.
        for (int i = 0; i < 90 && failure.empty(); ++i) {
            clock_.advance(FRAME);
            gm_.run().set_time_microseconds(clock_.msec * 1000 - whole_microseconds(FRAME));
            gm_.frame_update(FRAME);
            ++totals.frames;
            check();
        }
        return failure.empty();
    }

private:
    uint64_t roll(uint64_t n) { return n == 0 ? 0 : rng_() % n; }
    bool chance(double p) { return static_cast<double>(rng_() % 1000000) < p * 1000000.0; }

    void start_run() {
        ++totals.runs;
        const uint64_t kind = roll(100);
        const int64_t today = gm_.today();
        gm_.run().set_normal_run_seed(static_cast<int64_t>(rng_() % 1000000000) + 1);
        if (kind < 22) {
            ++totals.daily;
            gm_.start_run(true, today - static_cast<int64_t>(roll(3)), false);
        } else if (kind < 35) {
            ++totals.daily;
            gm_.start_run(true, today - 1 - static_cast<int64_t>(roll(7)), true);
        } else {
            gm_.start_run();
        }
        pause_frames_ = 0;
        // Some players are quicker than others: from a move every second to three a second.
        pace_ = 0.015 + static_cast<double>(roll(1000)) / 1000.0 * 0.04;
        // and they tire: after so many words they only tap, and the board fills.
        words_left_ = 5 + static_cast<int64_t>(roll(50));
        check();
    }

    void leave(bool mid_resolution) {
        ++totals.left;
        if (mid_resolution) ++totals.left_resolving;
        if (roll(2) == 0) {
            gm_.show_home();
        } else {
            gm_.run().set_normal_run_seed(static_cast<int64_t>(rng_() % 1000000000) + 1);
            gm_.start_run();
            // Nothing of the left run may show in the new one.
            if (gm_.run().resolving_word() || gm_.run().bomb_animating()) fail("a new run started resolving");
            if (gm_.run().score() != 0) fail("a new run started with a score");
            gm_.show_home();
        }
        just_left_ = true;
    }

    void act() {
        if (!gm_.run().run_in_progress()) return;
        if (gm_.run().tutorial_showing()) {
            if (chance(0.05)) gm_.apply(run_input::TutorialNext{});
            return;
        }
        if (gm_.run().storm_flush_confirm_showing()) {
            if (chance(0.1)) {
                if (roll(3) == 0) {
                    gm_.apply(run_input::FlushAnswered{false});
                } else {
                    ++totals.flushes;
                    gm_.apply(run_input::FlushAnswered{true});
                }
            }
            return;
        }
        if (gm_.run().pause_menu_showing()) {
            if (++pause_frames_ > 20 && chance(0.1)) {
                pause_frames_ = 0;
                if (roll(25) == 0) {
                    leave(gm_.run().resolving_word());
                } else {
                    testing::press_pause(gm_);  // RESUME
                }
            }
            return;
        }
        if (gm_.run().resolving_word() && chance(0.00008)) {
            testing::press_pause(gm_);
            leave(true);
            return;
        }
        if (!chance(pace_)) return;

        const uint64_t action = roll(100);
        if (action < 45) {
            if (words_left_ > 0) spell_a_word();
        } else if (action < 65) {
            tap_random(1 + roll(3));
        } else if (action < 71) {
            gm_.apply(run_input::Submit{});
        } else if (action < 76) {
            gm_.apply(run_input::Clear{});
        } else if (action < 84) {
            tap_spark();
        } else if (action < 85) {
            testing::press_pause(gm_);
        } else if (action < 91) {
            gm_.apply(run_input::FlushAsked{});
        } else if (action < 93) {
            clock_.msec += 500;  // a moment away from the game
            gm_.run().set_time_microseconds(clock_.msec * 1000);
            gm_.apply(run_input::FocusLost{});
        } else {
            tap_random(1);
        }
    }

    void tap_random(uint64_t taps) { tap_at_random(gm_, taps, [this](uint64_t n) { return roll(n); }); }

    void tap_spark() {
        if (const TileRef spark = settled_spark(gm_.run())) {
            ++totals.sparks_used;
            gm_.apply(run_input::Tap{spark->tile_id});
        }
    }

    // Looks for a word of the list among the tappable tiles, taps it and submits it.
    void spell_a_word() {
        if (testing::spell_a_word(gm_, words_, 150, [this](uint64_t n) { return roll(n); })) {
            ++totals.words;
            --words_left_;
        }
    }

    void fail(const std::string& what) {
        if (!failure.empty()) return;
        std::ostringstream out;
        out << what << " (run " << totals.runs << ", frame " << totals.frames << ", score " << gm_.run().score() << ", level "
            << gm_.run().level() << ", daily " << gm_.run().daily_mode() << ")";
        failure = out.str();
    }

    void check() {
        const BoardManager& board = gm_.run().board();
        std::vector<int64_t> ids;
        int64_t falling = 0;
        for (int64_t column = 0; column < BoardManager::COLUMN_COUNT; ++column) {
            const auto& stack = board.columns[static_cast<size_t>(column)];
            if (stack.size() > static_cast<size_t>(BoardManager::ROW_COUNT)) fail("a column holds more than ten");
            for (size_t row = 0; row < stack.size(); ++row) {
                const TileRef& tile = stack[row];
                if (!tile) {
                    fail("a hole in a column");
                    return;
                }
                if (tile->column != column || tile->row != static_cast<int64_t>(row)) fail("a tile out of place");
                if (tile->letter.empty()) fail("a tile without a letter");
                ids.push_back(tile->tile_id);
                if (tile->falling) ++falling;
                const bool listed = std::find(gm_.run().selected().begin(), gm_.run().selected().end(), tile) != gm_.run().selected().end();
                if (tile->selected != listed) fail("a tile's selected flag differs from the selection");
            }
        }
        std::sort(ids.begin(), ids.end());
        if (std::adjacent_find(ids.begin(), ids.end()) != ids.end()) fail("two tiles share an id");
        if (falling > 1) fail("more than one tile falling");
        for (size_t i = 0; i < gm_.run().selected().size(); ++i) {
            if (!gm_.run().selected()[i] || !gm_.run().selected()[i]->selected) fail("a selected tile without its flag");
            for (size_t j = i + 1; j < gm_.run().selected().size(); ++j) {
                if (gm_.run().selected()[i] == gm_.run().selected()[j]) fail("a tile selected twice");
            }
        }
        const size_t pending = gm_.run().scheduler().pending(gm_.run().run_token());
        if (pending == 0 && (gm_.run().resolving_word() || gm_.run().bomb_animating())) fail("a flag set with no sequence to clear it");
        if (gm_.run().bomb_animating() && !gm_.run().resolving_word()) fail("a blast outside a resolution");
        if (!gm_.run().run_in_progress() && (gm_.run().resolving_word() || gm_.run().bomb_animating())) fail("a flag set outside a run");
        if (gm_.run().scheduler().pending() > 200) fail("waits pile up");
        // (A run left mid-word keeps the score its dropped resolution never levelled.)
        if (gm_.run().run_in_progress() && !gm_.run().resolving_word() && gm_.run().level() != 1 + gm_.run().score() / glimdrop::Run::POINTS_PER_LEVEL) {
            fail("the level does not follow the score");
        }
        if (gm_.run().daily_time_remaining() < 0.0 || gm_.run().daily_time_remaining() > glimdrop::Run::DAILY_DURATION) {
            fail("the daily clock out of range");
        }
        if (gm_.run().incoming_freeze_remaining() < 0.0 || gm_.run().incoming_freeze_remaining() > glimdrop::Run::FREEZE_TIME) {
            fail("the freeze out of range");
        }
        if (gm_.run().running() && (gm_.run().tutorial_showing() || gm_.run().pause_menu_showing() || gm_.run().storm_flush_confirm_showing())) {
            fail("running under an overlay");
        }
        if (gm_.run().best_combo() < gm_.run().combo() || gm_.run().best_combo() < 1) fail("the best combo below the combo");
    }

    GameManager& gm_;
    ManualClock& clock_;
    std::mt19937_64 rng_;
    const std::vector<std::string>& words_;
    int pause_frames_ = 0;
    double pace_ = 0.03;
    int64_t words_left_ = 0;
    bool just_left_ = false;
};

}  // namespace glimdrop::testing
