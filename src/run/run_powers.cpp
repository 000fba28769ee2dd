// Power tiles: the word spark's search and its use, the bomb's targets and blast, the column
// clear's lift. What each power does inside a word's resolution is in run_words.cpp.

#include <algorithm>

#include "run/run.h"
#include "run/bomb_draws.h"
#include "run/word_spark_search.h"

namespace glimdrop {

std::vector<TileRef> Run::_find_word_spark_tiles() {
    // The whole sample is drawn before the first candidate is tried.
    return WordSparkSearch::match(board, dictionary.sample_five_words(random.rng, WordSparkSearch::CANDIDATES));
}

void Run::_trigger_word_spark(const TileRef& spark_tile) {
    // A fresh sample: what it finds may differ from the search that placed the spark.
    std::vector<TileRef> found = _find_word_spark_tiles();
    if (found.empty()) {
        _set_status("✦ WORD SPARK NEEDS A " + std::to_string(DictionaryService::SPARK_WORD_LENGTH) + "-LETTER WORD");
        return;
    }
    resolving_word = true;
    board.remove_tiles({spark_tile});
    _tell(run_event::TilesRemoved{{spark_tile->tile_id}});
    for (const TileRef& tile : selected) tile->selected = false;
    selected = std::move(found);
    for (const TileRef& tile : selected) tile->selected = true;
    _tell(run_event::SparkFound{_ids(selected)});
    _set_status("✦ WORD SPARK FOUND A WORD!", "#f0a6ff");
    const uint64_t token = run_token;
    _render();
    if (!_is_current(token)) return;
    _word_spark_highlight(token);
}

Sequence Run::_word_spark_highlight(uint64_t token) {
    co_await scheduler.wait(WORD_SPARK_HIGHLIGHT_TIME, token);
    // Paused during the highlight: the word stays highlighted behind the pause menu and is
    // submitted on the first frame after the run goes on.
    while (!running && run_in_progress) co_await scheduler.wait(0.0, token);
    resolving_word = false;
    if (!running) co_return;
    _submit_word();
}

void Run::_play_column_clear_sequence(const std::vector<TileRef>& targets) {
    // No draw: the lift is presentation only.
    _tell(run_event::ColumnCleared{_ids(targets)});
}

void Run::_play_bomb_sequence(const std::vector<TileRef>& targets) {
    // 17 draws per target, the targets in board order (not in the order they were picked).
    const std::vector<BombBlast> blasts = BombDraws::blasts(board, targets, random.rng);
    _tell(run_event::BombBlasted{blasts});
}

}  // namespace glimdrop
