// Power tiles: the word spark's search and its use, the bomb's targets and blast, the column
// clear's lift. What each power does inside a word's resolution is in word_submission.cpp.

#include <algorithm>

#include "game/game_manager.h"

namespace glimdrop {

namespace {

// Tiles by letter, in board order: 26 letters, then the "QU" tile.
constexpr size_t QU_BUCKET = 26;
constexpr size_t BUCKETS = 27;
constexpr size_t NO_BUCKET = BUCKETS;

size_t tile_bucket(const std::string& letter) {
    if (letter.size() == 1 && letter[0] >= 'A' && letter[0] <= 'Z') return static_cast<size_t>(letter[0] - 'A');
    if (letter == "QU") return QU_BUCKET;
    return NO_BUCKET;
}

}  // namespace

std::vector<TileRef> GameManager::_find_word_spark_tiles() {
    // The whole sample is drawn before the first candidate is tried.
    return _match_word_spark(dictionary.sample_five_words(random.rng, WORD_SPARK_CANDIDATES));
}

std::vector<TileRef> GameManager::_match_word_spark(const std::vector<std::string>& candidates) const {
    // Each token takes the first free tile of its letter in board order, so the k-th use of a
    // letter in a candidate takes the k-th tile of that letter: the buckets answer at once.
    constexpr size_t MOST_TILES = static_cast<size_t>(BoardManager::COLUMN_COUNT * BoardManager::ROW_COUNT);
    std::array<std::array<const TileRef*, MOST_TILES>, BUCKETS> buckets{};
    std::array<size_t, BUCKETS> bucket_size{};
    for (const auto& column : board.columns) {
        for (const TileRef& tile : column) {
            const size_t bucket = tile_bucket(tile->letter);
            if (bucket == NO_BUCKET || bucket_size[bucket] >= MOST_TILES) continue;
            buckets[bucket][bucket_size[bucket]++] = &tile;
        }
    }

    std::array<const TileRef*, 8> matched{};
    for (const std::string& candidate : candidates) {
        std::array<size_t, BUCKETS> used{};
        size_t count = 0;
        bool failed = false;
        for (size_t i = 0; i < candidate.size() && !failed; ++i) {
            char c = candidate[i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            size_t bucket = NO_BUCKET;
            const char next = i + 1 < candidate.size() ? candidate[i + 1] : '\0';
            if (c == 'q' && (next == 'u' || next == 'U')) {
                bucket = QU_BUCKET;
                ++i;
            } else if (c >= 'a' && c <= 'z' && c != 'q') {
                bucket = static_cast<size_t>(c - 'a');
            }  // a bare q would need a "Q" tile, and no tile carries one
            if (bucket == NO_BUCKET || used[bucket] >= bucket_size[bucket] || count >= matched.size()) {
                failed = true;
                break;
            }
            matched[count++] = buckets[bucket][used[bucket]++];
        }
        if (failed || count < 4) continue;
        std::vector<TileRef> result;
        result.reserve(count);
        for (size_t i = 0; i < count; ++i) result.push_back(*matched[i]);
        return result;
    }
    return {};
}

void GameManager::_trigger_word_spark(const TileRef& spark_tile) {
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

Sequence GameManager::_word_spark_highlight(uint64_t token) {
    co_await scheduler.wait(WORD_SPARK_HIGHLIGHT_TIME, token);
    // Paused during the highlight: the word stays highlighted behind the pause menu and is
    // submitted on the first frame after the run goes on.
    while (!running && run_in_progress) co_await scheduler.wait(0.0, token);
    resolving_word = false;
    if (!running) co_return;
    _submit_word();
}

std::vector<TileRef> GameManager::_bomb_targets() {
    std::vector<TileRef> targets;
    const auto targeted = [&targets](const TileRef& tile) {
        return std::find(targets.begin(), targets.end(), tile) != targets.end();
    };
    const auto untargeted_in = [&](int64_t column) {
        std::vector<TileRef> free_tiles;
        for (const TileRef& tile : board.columns[static_cast<size_t>(column)]) {
            if (!targeted(tile)) free_tiles.push_back(tile);
        }
        return free_tiles;
    };

    for (int64_t pick = 0; pick < BOMB_TARGETS; ++pick) {
        // Heights count every tile, targeted ones included: a tall column keeps being chosen
        // until all its tiles are targeted.
        int64_t highest = 0;
        for (int64_t column = 0; column < BoardManager::COLUMN_COUNT; ++column) {
            if (!untargeted_in(column).empty()) highest = std::max(highest, board.height(column));
        }
        if (highest == 0) break;
        std::vector<int64_t> fullest;
        for (int64_t column = 0; column < BoardManager::COLUMN_COUNT; ++column) {
            if (board.height(column) == highest && !untargeted_in(column).empty()) fullest.push_back(column);
        }
        const int64_t i = random.rng.randi_range(0, static_cast<int64_t>(fullest.size()) - 1);
        const std::vector<TileRef> free_tiles = untargeted_in(fullest[static_cast<size_t>(i)]);
        const int64_t j = random.rng.randi_range(0, static_cast<int64_t>(free_tiles.size()) - 1);
        targets.push_back(free_tiles[static_cast<size_t>(j)]);
    }
    return targets;
}

void GameManager::_play_column_clear_sequence(const std::vector<TileRef>& targets) {
    // No draw: the lift is presentation only.
    _tell(run_event::ColumnCleared{_ids(targets)});
    if (view != nullptr) view->play_column_clear_sequence(targets);
}

void GameManager::_play_bomb_sequence(const std::vector<TileRef>& targets) {
    // 17 draws per target, the targets in board order (not in the order they were picked).
    std::vector<BombBlast> blasts;
    for (const TileRef& tile : board.all_tiles()) {
        if (std::find(targets.begin(), targets.end(), tile) == targets.end()) continue;
        BombBlast blast;
        blast.tile = tile;
        for (BombBlast::Spark& spark : blast.sparks) {
            spark.x = random.rng.randf_range(-98.0, 98.0);
            spark.y = random.rng.randf_range(-115.0, 76.0);
        }
        blast.blast_x = random.rng.randf_range(-72.0, 72.0);
        blast.blast_y = random.rng.randf_range(-88.0, 42.0);
        if (blast.blast_x * blast.blast_x + blast.blast_y * blast.blast_y < 32.0 * 32.0) {
            blast.blast_x = 52.0;
            blast.blast_y = -68.0;
        }
        for (double& offset : blast.shake) offset = random.rng.randf_range(-9.0, 9.0);
        blast.rotation = random.rng.randf_range(-1.8, 1.8);
        blasts.push_back(blast);
    }
    _tell(run_event::BombBlasted{blasts});
    if (view != nullptr) view->play_bomb_blast(blasts);
}

}  // namespace glimdrop
