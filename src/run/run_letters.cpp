// The run's letters and the dealing of new tiles: the run's side of the letter supply
// (letter_supply.h), and the one loop that lays dealt tiles on the board.

#include "run/run.h"

namespace glimdrop {

namespace {

// Below this many tiles the board is topped up.
constexpr int64_t MINIMUM_BOARD_TILES = 10;

}  // namespace

LetterSupply Run::_letter_supply() {
    return LetterSupply(state_.letter_queue, random_, dictionary_, policy().has_featured_word() ? state_.daily_featured_word : std::string());
}

std::string Run::next_game_letter() { return _letter_supply().next(board_); }

void Run::refill_letter_queue() { _letter_supply().refill(); }

void Run::_shuffle_letter_queue() { _letter_supply().shuffle(); }

std::string Run::take_queued_letter(bool want_vowel) { return _letter_supply().take(want_vowel); }

std::string Run::tile_form(const std::string& letter) { return _letter_supply().tile_form(letter); }

int64_t Run::_deal_tiles(int64_t count, Placement placement) {
    // Each tile draws, in this order: its column (chosen placement only), its letter, its kind.
    int64_t dealt = 0;
    for (int64_t i = 0; i < count; ++i) {
        const int64_t column =
            placement == Placement::CHOSEN ? random_.choose_next_column(board_, state_.level) : i % BoardManager::COLUMN_COUNT;
        if (column < 0) break;
        const TileRef tile = board_.place(next_game_letter(), column);
        if (!tile) break;
        board_.edit(tile).special_type = random_.next_special_type(state_.level);
        ++dealt;
    }
    return dealt;
}

void Run::seed_opening_board() { _deal_tiles(OPENING_TILES, Placement::IN_TURN); }

void Run::refill_minimum_tiles() {
    _deal_tiles(std::max<int64_t>(0, MINIMUM_BOARD_TILES - board_.tile_count()), Placement::CHOSEN);
}

}  // namespace glimdrop
