#include "run/word_spark_search.h"

#include <array>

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

std::vector<TileRef> WordSparkSearch::match(const BoardManager& board, const std::vector<std::string>& candidates) {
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

}  // namespace glimdrop
