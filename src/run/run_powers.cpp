// Power tiles: the word spark's search and its use, the bomb's targets and blast, the column
// clear's lift. What each power does inside a word's resolution is in run_words.cpp.

#include <algorithm>

#include "run/run.h"
#include "run/bomb_draws.h"
#include "run/word_spark_search.h"

namespace glimdrop {

namespace {

// How long the word spark's find stays lit, in seconds.
constexpr double WORD_SPARK_HIGHLIGHT_TIME = 1.15;

}  // namespace

std::vector<TileRef> Run::find_word_spark_tiles() {
    // The whole sample is drawn before the first candidate is tried.
    return WordSparkSearch::match(board_, dictionary_.sample_five_words(random_.rng, WordSparkSearch::CANDIDATES));
}

void Run::_trigger_word_spark(const TileRef& spark_tile) {
    // A fresh sample: what it finds may differ from the search that placed the spark.
    std::vector<TileRef> found = find_word_spark_tiles();
    if (found.empty()) {
        set_status("✦ WORD SPARK NEEDS A " + std::to_string(DictionaryService::SPARK_WORD_LENGTH) + "-LETTER WORD");
        return;
    }
    state_.resolving_word = true;
    board_.remove_tiles({spark_tile});
    _tell(run_event::TilesRemoved{{spark_tile->tile_id}});
    for (const TileRef& tile : state_.selected) board_.edit(tile).selected = false;
    state_.selected = std::move(found);
    for (const TileRef& tile : state_.selected) board_.edit(tile).selected = true;
    _tell(run_event::SparkFound{_ids(state_.selected)});
    set_status("✦ WORD SPARK FOUND A WORD!", "#f0a6ff");
    const uint64_t token = run_token_;
    render();
    if (!_is_current(token)) return;
    _word_spark_highlight(token);
}

Sequence Run::_word_spark_highlight(uint64_t token) {
    co_await scheduler_.wait(WORD_SPARK_HIGHLIGHT_TIME, token);
    // Paused during the highlight: the word stays highlighted behind the pause menu and is
    // submitted on the first frame after the run goes on.
    while (!state_.running && state_.run_in_progress) co_await scheduler_.wait(0.0, token);
    state_.resolving_word = false;
    if (!state_.running) co_return;
    _submit_word();
}

void Run::play_column_clear_sequence(const std::vector<TileRef>& targets) {
    // No draw: the lift is presentation only.
    _tell(run_event::ColumnCleared{_ids(targets)});
}

void Run::play_bomb_sequence(const std::vector<TileRef>& targets) {
    // 17 draws per target, the targets in board order (not in the order they were picked).
    const std::vector<BombBlast> blasts = BombDraws::blasts(board_, targets, random_.rng);
    _tell(run_event::BombBlasted{blasts});
}

}  // namespace glimdrop
