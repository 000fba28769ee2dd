// Selection and words: taps build the selection, SUBMIT WORD checks it and plays out the word's
// resolution (its waits, the column clear and the bomb, the bonuses, progress and rewards).

#include <algorithm>
#include <cstdio>

#include "base/word_text.h"
#include "run/run.h"
#include "run/bomb_draws.h"
#include "run/run_time.h"
#include "base/json_values.h"

namespace glimdrop {

namespace {

// Paid for each column that held tiles when the word was submitted and stands empty once its
// powers are done. The perfect-clear bonus comes on top: emptying the board's last two columns
// pays 2 * 250 + 2500 = 3000.
constexpr int64_t COLUMN_CLEAR_BONUS = 250;
constexpr int64_t PERFECT_CLEAR_BONUS = 2500;
// The waits of a word's resolution, in seconds.
constexpr double RESOLVE_DELAY = 0.45;
constexpr double COLUMN_CLEAR_LIFT_TIME = 0.52;
constexpr double BOMB_FUSE_TIME = 0.35;
constexpr double BOMB_BLAST_TIME = 1.0;
// Letters of a valid word that earn a word spark.
constexpr int64_t WORD_SPARK_EARNED_AT = 6;
// Letters of a word that the status line and the score burst call long.
constexpr int64_t LONG_WORD_LETTERS = 7;

}  // namespace

namespace {

// `pattern` must hold exactly one integer conversion, %lld, to match the cast below. Text beyond
// 127 bytes is cut off.
std::string formatted(const char* pattern, int64_t value) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, pattern, static_cast<long long>(value));
    return buffer;
}

}  // namespace

// Letters follow the order of the taps, not the board. A "QU" tile adds two, so the tiles QU, I, T
// read "quit": four letters from three tiles.
std::string Run::selected_word() const {
    std::string word;
    for (const TileRef& tile : state_.selected) word += tile->letter;
    return word_text::lower(word);
}

void Run::_tap_tile(const TileRef& tile) {
    if (!state_.running || state_.bomb_animating || state_.resolving_word) return;
    // The board's hit test hands over settled tiles on the board only; anything else is stale.
    if (!tile || tile->falling || !board_.contains(tile)) return;

    // A word spark acts on the tap itself and doesn't join the selection here.
    if (tile->special_type == TileType::WORD_SPARK) {
        _trigger_word_spark(tile);
        return;
    }

    // A second tap takes the tile out and closes the gap: with C, A, R, T selected, tapping A
    // leaves C, R, T. The tile's flag and its place in the list must change together, since
    // clearing the selection finds the raised flags through the list.
    const auto found = std::find(state_.selected.begin(), state_.selected.end(), tile);
    const bool now_selected = found == state_.selected.end();
    if (now_selected) {
        board_.edit(tile).selected = true;
        state_.selected.push_back(tile);
    } else {
        board_.edit(tile).selected = false;
        state_.selected.erase(found);
    }
    _tell(run_event::Sound{now_selected ? run_event::SoundCue::TILE_SELECTED : run_event::SoundCue::TILE_RELEASED});
    state_.selection_wait_elapsed = 0.0;
    state_.next_wait_taunt = WAIT_TAUNT_FIRST;
    set_status("");
    render();
}

void Run::_clear_selection() {
    for (const TileRef& tile : state_.selected) board_.edit(tile).selected = false;
    state_.selected.clear();
    state_.selection_wait_elapsed = 0.0;
    state_.next_wait_taunt = WAIT_TAUNT_FIRST;
    set_status("");
    render();
}

// A refused word returns before the combo, score or board change and leaves the selection
// standing, so the player can amend it. An accepted word is scored and removed here at once; what
// needs waiting goes on in _resolve_word.
void Run::_submit_word() {
    if (state_.bomb_animating || state_.resolving_word) return;

    const std::string word = selected_word();
    state_.selection_wait_elapsed = 0.0;
    state_.next_wait_taunt = WAIT_TAUNT_FIRST;

    // Counts letters, not tiles: QU and A make three. Scoring goes by tiles instead.
    const auto length = static_cast<int64_t>(word.size());
    if (length < DictionaryService::MIN_WORD_LENGTH) {
        set_status(formatted("Choose at least %lld letters", DictionaryService::MIN_WORD_LENGTH));
        return;
    }
    if (!dictionary_.is_valid_word(word)) {
        set_status(word_text::upper(word) + " is not valid");
        _tell(run_event::WordRefused{word});
        return;
    }

    // A word 3.9 s after the last one raises combo 2 to 3; at 4.0 s it starts again at 1. A fresh
    // run's clock begins at the full window, so its first word gets 1.
    state_.combo = state_.combo_elapsed < COMBO_WINDOW - run_time::EPSILON ? state_.combo + 1 : 1;
    state_.combo_elapsed = 0.0;
    state_.best_combo = std::max(state_.best_combo, state_.combo);

    // Carries across the waits what can't be read later: the powers on the word's tiles and the
    // column heights, both taken before the tiles leave.
    Resolution resolution;
    resolution.token = run_token_;
    resolution.word = word;
    resolution.powers = WordPowers::scan(board_, state_.selected);
    resolution.unlock =
        progress().word_accepted(length, state_.combo, resolution.powers.bomb_count, resolution.powers.freeze_count);

    // The combo already counts this word, so the third in a row scores at 1.5. The featured bonus
    // is added afterwards and isn't multiplied; the found flag limits it to once a run.
    int64_t points = scoring_.score_word(state_.selected, scoring_.combo_multiplier(state_.combo));
    if (policy().has_featured_word() && !state_.daily_featured_found && !state_.daily_featured_word.empty() && word == state_.daily_featured_word) {
        points += DAILY_FEATURED_BONUS;
        state_.daily_featured_found = true;
        resolution.featured = true;
    }

    // Taken before the removal, so a column that the word alone empties still earns its bonus,
    // while one that was already empty doesn't.
    for (int64_t column = 0; column < BoardManager::COLUMN_COUNT; ++column) {
        resolution.heights[static_cast<size_t>(column)] = board_.height(column);
    }

    // Shuts out taps and further submits until _resolve_word has refilled the board.
    state_.resolving_word = true;
    board_.remove_tiles(state_.selected);
    _tell(run_event::TilesRemoved{_ids(state_.selected)});
    state_.score += points;
    state_.words_made += 1;

    // One first step is announced for each word, the last one found: a power step replaces the
    // word step here, and a score step may replace either later. The calls for the others are
    // still made.
    resolution.first_step = progress().first_step("word");
    if (resolution.powers.any_power()) {
        const std::string power_step = progress().first_step("power");
        if (!power_step.empty()) resolution.first_step = power_step;
    }

    // Recorded before the clear bonuses, which raise it again later if they come. A run left
    // during the waits keeps this figure.
    state_.highest_word_score = std::max(state_.highest_word_score, points);
    if (length > static_cast<int64_t>(state_.longest_word.size())) state_.longest_word = word_text::upper(word);
    if (length >= WORD_SPARK_EARNED_AT) state_.word_spark_pending = true;

    for (const TileRef& tile : state_.selected) board_.edit(tile).selected = false;
    state_.selected.clear();
    resolution.points = points;
    render();
    if (!_is_current(resolution.token)) return;

    _resolve_word(std::move(resolution));
}

// Control returns to _submit_word at the first wait. Cancelling the token destroys the frame while
// it is suspended, so no check follows a wait; render() hands control outside without one, so
// _is_current is asked after it.
Sequence Run::_resolve_word(Resolution r) {
    const uint64_t token = r.token;
    co_await scheduler_.wait(RESOLVE_DELAY, token);

    // The column clear: every other tile of each column-clear tile's column lifts away.
    const auto column_cleared = static_cast<int64_t>(r.powers.column_targets.size());
    // A column holding only the word's own tiles gives no targets, and the lift and its wait are
    // skipped.
    if (r.powers.column_clear && column_cleared > 0) {
        state_.bomb_animating = true;
        set_status("✖ COLUMN CLEAR!");
        render();
        if (!_is_current(token)) co_return;
        play_column_clear_sequence(r.powers.column_targets);
        co_await scheduler_.wait(COLUMN_CLEAR_LIFT_TIME, token);
        // The tiles stay on the board until the lift has played, then leave before the bomb draws
        // its targets, so the blast can't pick them.
        board_.remove_tiles(r.powers.column_targets);
        _tell(run_event::TilesRemoved{_ids(r.powers.column_targets)});
        state_.bomb_animating = false;
    }

    // The bomb, on what the column clear left.
    int64_t bombed = 0;
    // Two bombs in one word still make one blast; the count serves only the progress record.
    if (r.powers.bomb) {
        const std::vector<TileRef> targets = BombDraws::targets(board_, random_.rng);
        bombed = static_cast<int64_t>(targets.size());
        if (bombed > 0) {
            state_.bomb_animating = true;
            set_status("💣 FUSE LIT!");
            render();
            if (!_is_current(token)) co_return;
            co_await scheduler_.wait(BOMB_FUSE_TIME, token);
            play_bomb_sequence(targets);
            co_await scheduler_.wait(BOMB_BLAST_TIME, token);
            board_.remove_tiles(targets);
            _tell(run_event::TilesRemoved{_ids(targets)});
            state_.bomb_animating = false;
        }
    }

    // Clear bonuses: each column the word's resolution emptied, and the whole board.
    int64_t bonus = 0;
    // A height going from 3 to 0 pays; 0 to 0 doesn't. This must come before the refill, which
    // would hide the emptied columns.
    for (int64_t column = 0; column < BoardManager::COLUMN_COUNT; ++column) {
        if (r.heights[static_cast<size_t>(column)] > 0 && board_.height(column) == 0) bonus += COLUMN_CLEAR_BONUS;
    }
    if (board_.is_empty()) bonus += PERFECT_CLEAR_BONUS;
    if (bonus > 0) {
        r.points += bonus;
        state_.score += bonus;
        state_.highest_word_score = std::max(state_.highest_word_score, r.points);
    }

    // The level is worked out from the whole score, so one word can climb several levels; the old
    // one is kept to show a single burst at the end.
    const int64_t old_level = state_.level;
    state_.level = 1 + state_.score / POINTS_PER_LEVEL;

    if (state_.score >= 500) {
        const std::string score_step = progress().first_step("score");
        if (!score_step.empty()) r.first_step = score_step;
    }

    const bool weekly_completed =
        progress().weekly_word(static_cast<int64_t>(r.word.size()), r.powers.column_clear, r.powers.any_power());

    apply_level_theme();
    refill_minimum_tiles();
    state_.resolving_word = false;
    // Freezes don't stack: the time left is raised to FREEZE_TIME, and two freeze tiles in a word
    // give no more than one.
    if (r.powers.freeze) state_.incoming_freeze_remaining = std::max(state_.incoming_freeze_remaining, FREEZE_TIME);

    const bool long_word = static_cast<int64_t>(r.word.size()) >= LONG_WORD_LETTERS;
    std::string text;
    // Only the first match is named, though every power has taken effect: a word with a freeze and
    // a bomb reads as frozen.
    if (r.featured) {
        text = formatted("🌟 FEATURED WORD +%lld!", DAILY_FEATURED_BONUS);
    } else if (r.powers.column_clear) {
        text = formatted("✖ COLUMN CLEARED! %lld TILES", column_cleared);
    } else if (r.powers.freeze) {
        text = formatted("❄ FALL FROZEN FOR %lld SECONDS", static_cast<int64_t>(FREEZE_TIME));
    } else if (r.powers.bomb) {
        text = formatted("💣 BLAST! %lld TILES CLEARED", bombed);
    } else if (r.powers.multiplier) {
        text = "★ SCORE MULTIPLIER ★";
    } else if (long_word) {
        text = "AMAZING WORD!";
    } else {
        text = "NICE WORD!";
    }
    // The colour follows the powers alone, so a featured word with only a bomb shows the featured
    // text in the bomb's orange.
    std::string color = "#a8e6cf";
    if (r.powers.column_clear) {
        color = "#a8e6cf";
    } else if (r.powers.freeze) {
        color = "#7dd3fc";
    } else if (r.powers.bomb) {
        color = "#ff9f43";
    } else if (r.powers.multiplier) {
        color = "#ffd166";
    }
    set_status(text, color);
    render();
    if (!_is_current(token)) co_return;

    // r.points now includes the clear bonuses, so the burst shows the word's full worth.
    _tell(run_event::WordScored{r.word, r.points, r.powers.multiplier, long_word, r.powers.bomb, bombed, r.featured});
    if (r.unlock) show_achievement_burst(r.unlock->title, r.unlock->icon);
    if (!r.first_step.empty()) show_achievement_burst("FIRST STEP: " + r.first_step + "\n+1 STORM CHARGE", "⚡");
    if (weekly_completed) show_achievement_burst("WEEKLY COMPLETE!\nAURORA THEME UNLOCKED", "🌌");
    _tell(run_event::Sound{run_event::SoundCue::WORD_CHIME});
    if (state_.level > old_level) show_level_burst();
}

}  // namespace glimdrop
