#pragma once

// A bot that plays whole runs only through the run's two doors, advance() and apply(), as the
// window does: uneven frames (a steady 60 a second with jitter, now and then a long one),
// taps, real words, sparks by tap and by key, CLEAR, pauses, the Board Flush asked and
// answered both ways, the focus lost and regained, the tutorial's pages. Every run is of a
// kind the player can finish: normal, today's Daily Challenge, a past day's practice.

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "../session/board_words.h"
#include "base/clock.h"
#include "session/game_manager.h"

namespace glimdrop::testing {

class InputBot {
public:
    // A normal run still going after this much game time is left for home (and not kept).
    static constexpr int64_t LONGEST_RUN_USEC = 900'000'000;

    InputBot(GameManager& game, FrameClock& clock, uint64_t seed, const std::vector<std::string>& words)
        : gm_(game), clock_(clock), rng_(seed), words_(words) {}

    // Called after every frame (the golden logs' writer watches the board through it).
    std::function<void()> after_frame;
    // Normal runs seeded from entropy, as the game seeds them; false: from the bot's own seed.
    bool entropy_seeds = true;
    // Word sparks set off, by a tap or by the key.
    int64_t sparks_set_off = 0;

    // Plays one run; true when it ended by the rules (its log is then gm.last_run_log).
    bool play_run() {
        start_run();
        int64_t played = 0;
        while (gm_.run().run_in_progress()) {
            act();
            if (!gm_.run().run_in_progress()) break;
            const int64_t delta = next_delta();
            clock_.advance(delta);
            gm_.advance(delta);
            if (after_frame) after_frame();
            played += delta;
            if (played > LONGEST_RUN_USEC && !gm_.run().daily_mode() && gm_.run().run_in_progress()) {
                gm_.show_home();
                return false;
            }
        }
        return gm_.last_run_log.has_value();
    }

private:
    uint64_t roll(uint64_t n) { return n == 0 ? 0 : rng_() % n; }
    bool chance(double p) { return static_cast<double>(rng_() % 1000000) < p * 1000000.0; }

    int64_t next_delta() {
        if (chance(0.002)) return 60'000 + static_cast<int64_t>(roll(200'000));  // a stall
        return 16'667 + static_cast<int64_t>(roll(2'001)) - 1'000;
    }

    void start_run() {
        const uint64_t kind = roll(100);
        const int64_t today = gm_.today();
        gm_.run().set_normal_run_seed(entropy_seeds ? 0 : static_cast<int64_t>(rng_() % 1000000000) + 1);
        if (kind < 25) {
            gm_.start_run(true, today, false);
        } else if (kind < 35) {
            gm_.start_run(true, today - 1 - static_cast<int64_t>(roll(30)), true);
        } else {
            gm_.start_run();
        }
        pace_ = 0.015 + static_cast<double>(roll(1000)) / 1000.0 * 0.04;
        words_left_ = 5 + static_cast<int64_t>(roll(50));
        pause_frames_ = 0;
    }

    void act() {
        if (gm_.run().tutorial_showing()) {
            if (chance(0.05)) gm_.apply(run_input::TutorialNext{});
            return;
        }
        if (gm_.run().storm_flush_confirm_showing()) {
            if (chance(0.1)) gm_.apply(run_input::FlushAnswered{roll(3) != 0});
            return;
        }
        if (gm_.run().pause_menu_showing()) {
            if (++pause_frames_ > 20 && chance(0.1)) {
                pause_frames_ = 0;
                if (chance(0.3)) gm_.apply(run_input::FocusRegained{});
                gm_.apply(run_input::Resume{});
            }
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
        } else if (action < 80) {
            tap_spark();
        } else if (action < 84) {
            if (settled_spark(gm_.run()) && gm_.run().running() && !gm_.run().resolving_word()) ++sparks_set_off;
            gm_.apply(run_input::WordSpark{});
        } else if (action < 85) {
            gm_.apply(run_input::Pause{});
        } else if (action < 91) {
            gm_.apply(run_input::FlushAsked{});
        } else if (action < 93) {
            gm_.apply(run_input::FocusLost{});
        } else {
            // Taps on tiles that are gone, or never were: stale presses do nothing, also again.
            gm_.apply(run_input::Tap{static_cast<int64_t>(roll(400))});
        }
    }

    void tap_random(uint64_t taps) { tap_at_random(gm_, taps, [this](uint64_t n) { return roll(n); }); }

    void tap_spark() {
        if (const TileRef spark = settled_spark(gm_.run())) {
            if (gm_.run().running() && !gm_.run().resolving_word()) ++sparks_set_off;
            gm_.apply(run_input::Tap{spark->tile_id});
        }
    }

    void spell_a_word() {
        if (testing::spell_a_word(gm_, words_, 150, [this](uint64_t n) { return roll(n); })) --words_left_;
    }

    GameManager& gm_;
    FrameClock& clock_;
    std::mt19937_64 rng_;
    const std::vector<std::string>& words_;
    double pace_ = 0.03;
    int64_t words_left_ = 0;
    int pause_frames_ = 0;
};

}  // namespace glimdrop::testing
