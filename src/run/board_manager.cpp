/*
 * Keeps each column as a vector of shared tiles from the bottom up, so a tile's index in its
 * vector is its row. Placing appends and removing erases, after which collapse_columns makes the
 * stored rows agree with the indices again. A tile also stores its column, which tells removal and
 * lookup which vector to search. Tiles are compared by pointer there, so a copy with the same id
 * does not count as being on the board.
 */
#include "run/board_manager.h"

#include <algorithm>

#include "scoring/scoring_service.h"

namespace glimdrop {

namespace {

// Letters given to a tile placed without one, picked by the id it receives.
constexpr std::array<const char*, 9> FALLBACK_LETTERS = {"A", "E", "I", "O", "U", "T", "N", "R", "S"};

// Blanks alone give an empty string, which place() treats as no letter.
std::string trimmed(const std::string& text) {
    const auto is_space = [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && is_space(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && is_space(static_cast<unsigned char>(text[end - 1]))) --end;
    return text.substr(begin, end - begin);
}

}  // namespace

// The column is used as an index unchecked, so callers must pass 0 to 5; can_place and place
// inherit this rule.
int64_t BoardManager::height(int64_t column) const {
    return static_cast<int64_t>(columns[static_cast<size_t>(column)].size());
}

int64_t BoardManager::tile_count() const {
    int64_t count = 0;
    for (const auto& column : columns) count += static_cast<int64_t>(column.size());
    return count;
}

bool BoardManager::can_place(int64_t column) const { return height(column) < ROW_COUNT; }

TileRef BoardManager::place(const std::string& letter, int64_t column) {
    if (!can_place(column)) return nullptr;
    std::string resolved = trimmed(letter);
    // Needs no random draw: id 1 gives index 1, "E", and id 9 wraps round to index 0, "A".
    if (resolved.empty()) resolved = FALLBACK_LETTERS[static_cast<size_t>(next_tile_id % 9)];

    const auto tile = std::make_shared<WordTileData>();
    tile->tile_id = next_tile_id;
    tile->letter = resolved;
    tile->column = column;
    // Read before the push below: in a column that holds three tiles the new one gets row 3.
    tile->row = height(column);
    tile->score_value = ScoringService::letter_value(resolved);
    // Reached only when a tile was made, so a refused placement uses up no id.
    ++next_tile_id;
    columns[static_cast<size_t>(column)].push_back(tile);
    return tile;
}

std::vector<int64_t> BoardManager::remove_tiles(const std::vector<TileRef>& tiles) {
    std::vector<int64_t> affected;
    for (const TileRef& tile : tiles) {
        if (!tile) continue;
        // The column is noted before the range check and the search, so the returned list can name
        // a column from which nothing was erased.
        if (std::find(affected.begin(), affected.end(), tile->column) == affected.end()) {
            affected.push_back(tile->column);
        }
        if (tile->column < 0 || tile->column >= COLUMN_COUNT) continue;
        auto& stack = columns[static_cast<size_t>(tile->column)];
        auto found = std::find(stack.begin(), stack.end(), tile);
        if (found != stack.end()) stack.erase(found);
    }
    collapse_columns(affected);
    return affected;
}

void BoardManager::collapse_columns(const std::vector<int64_t>& column_numbers) {
    for (int64_t column : column_numbers) {
        if (column < 0 || column >= COLUMN_COUNT) continue;
        auto& stack = columns[static_cast<size_t>(column)];
        // Erasing row 1 of a stack of four leaves tiles with rows 0, 2 and 3, which become 0, 1
        // and 2.
        for (size_t i = 0; i < stack.size(); ++i) edit(stack[i]).row = static_cast<int64_t>(i);
    }
}

std::vector<TileRef> BoardManager::all_tiles() const {
    std::vector<TileRef> tiles;
    tiles.reserve(static_cast<size_t>(COLUMN_COUNT * ROW_COUNT));
    for (const auto& stack : columns) tiles.insert(tiles.end(), stack.begin(), stack.end());
    return tiles;
}

bool BoardManager::is_empty() const {
    return std::all_of(columns.begin(), columns.end(), [](const auto& stack) { return stack.empty(); });
}

// Leaves next_tile_id as it is, so tiles placed afterwards do not repeat the ids of those cleared.
void BoardManager::clear() {
    for (auto& stack : columns) stack.clear();
}

bool BoardManager::contains(const TileRef& tile) const {
    if (!tile || tile->column < 0 || tile->column >= COLUMN_COUNT) return false;
    const auto& stack = columns[static_cast<size_t>(tile->column)];
    return std::find(stack.begin(), stack.end(), tile) != stack.end();
}

WordTileData& BoardManager::edit(const TileRef& tile) {
    // A board made every tile itself (place), a changeable WordTileData handed out through a
    // read-only TileRef, so taking the const away is sound. A tile taken off the board (a
    // word's, still in the selection) is the same object and is changed the same way.
    return *std::const_pointer_cast<WordTileData>(tile);
}

TileRef BoardManager::tile_by_id(int64_t tile_id) const {
    for (const auto& column : columns) {
        for (const TileRef& tile : column) {
            if (tile->tile_id == tile_id) return tile;
        }
    }
    return nullptr;
}

}  // namespace glimdrop
