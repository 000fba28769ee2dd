#pragma once

// Real words on the board, for the bots that play whole runs: the words worth trying, the tiles
// a player can tap, where a word lies among them, and a word played as a player plays it. Each
// bot keeps its own dice: a random choice here is drawn through the `roll` the bot passes in
// (`roll(n)`: a number below n), one draw for each word tried and for each random tap.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "session/game_manager.h"

namespace glimdrop::testing {

// The words a bot tries to spell: every word of the list that a board can hold.
inline std::vector<std::string> spellable_words(const DictionaryService& dictionary, size_t longest = 7) {
    std::vector<std::string> words;
    for (const std::string_view word : dictionary.valid_words) {
        if (word.size() < 3 || word.size() > longest) continue;
        if (std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; })) {
            words.emplace_back(word);
        }
    }
    return words;
}

// The tiles a player can tap: settled, on the board, not a word spark.
inline std::vector<TileRef> tappable_tiles(const Run& run) {
    std::vector<TileRef> tiles;
    for (const TileRef& tile : run.board().all_tiles()) {
        if (!tile->falling && tile->special_type != TileType::WORD_SPARK) tiles.push_back(tile);
    }
    return tiles;
}

// The first word spark that has come to rest, or none.
inline TileRef settled_spark(const Run& run) {
    for (const TileRef& tile : run.board().all_tiles()) {
        if (tile->special_type == TileType::WORD_SPARK && !tile->falling) return tile;
    }
    return nullptr;
}

// The tiles that spell `word` (lower case) letter by letter, each tile once, the first free
// one of each letter; a "qu" takes one QU tile and a "q" without its "u" cannot be spelled.
// Empty when the tiles do not hold the word.
inline std::vector<TileRef> tiles_spelling(std::string_view word, const std::vector<TileRef>& tiles) {
    std::vector<TileRef> used;
    for (size_t i = 0; i < word.size(); ++i) {
        const bool qu = word[i] == 'q';
        if (qu && (i + 1 >= word.size() || word[i + 1] != 'u')) return {};
        const std::string token = qu ? std::string("QU") : std::string(1, static_cast<char>(word[i] - 'a' + 'A'));
        if (qu) ++i;
        const auto free_tile = std::find_if(tiles.begin(), tiles.end(), [&](const TileRef& tile) {
            return tile->letter == token && std::find(used.begin(), used.end(), tile) == used.end();
        });
        if (free_tile == tiles.end()) return {};
        used.push_back(*free_tile);
    }
    return used;
}

// A word played as the player plays it: CLEAR, a tap on each of its tiles in turn, SUBMIT.
// True when the run took the word.
inline bool play_word(GameManager& game, const std::vector<TileRef>& tiles) {
    game.apply(run_input::Clear{});
    for (const TileRef& tile : tiles) game.apply(run_input::Tap{tile->tile_id});
    const int64_t before = game.run().words_made();
    game.apply(run_input::Submit{});
    return game.run().words_made() == before + 1;
}

// Tries up to `attempts` words of `words`, drawn at random, and plays the first that lies among
// the tappable tiles. Nothing is tried while a word or a blast resolves or the run stands still.
// True when the run took a word.
template <class Roll>
bool spell_a_word(GameManager& game, const std::vector<std::string>& words, int attempts, Roll&& roll) {
    const Run& run = game.run();
    if (run.resolving_word() || run.bomb_animating() || !run.running() || words.empty()) return false;
    const std::vector<TileRef> tiles = tappable_tiles(run);
    for (int attempt = 0; attempt < attempts; ++attempt) {
        const std::vector<TileRef> used = tiles_spelling(words[roll(words.size())], tiles);
        if (!used.empty()) return play_word(game, used);
    }
    return false;
}

// `taps` taps on tappable tiles drawn at random (the same tile may come up again).
template <class Roll>
void tap_at_random(GameManager& game, uint64_t taps, Roll&& roll) {
    const std::vector<TileRef> tiles = tappable_tiles(game.run());
    for (uint64_t i = 0; i < taps && !tiles.empty(); ++i) game.apply(run_input::Tap{tiles[roll(tiles.size())]->tile_id});
}

}  // namespace glimdrop::testing
