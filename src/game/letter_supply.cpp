// The letter supply: the queue of letters waiting to fall, filled in batches with the letters
// of real long words and weighted filler, and kept in balance between vowels and consonants.

#include <algorithm>
#include <utility>

#include "dictionary/word_text.h"
#include "game/game_manager.h"
#include "game/run_time.h"
#include "persistence/save_values.h"

namespace glimdrop {

// Compares the whole string, so a "QU" tile does not match a single-letter vowel.
bool GameManager::_is_vowel(const std::string& letter) {
    return std::any_of(VOWELS.begin(), VOWELS.end(), [&letter](const char* vowel) { return letter == vowel; });
}

void GameManager::_shuffle_letter_queue() {
    // One draw per index from the last down to 1.
    for (int64_t i = static_cast<int64_t>(letter_queue.size()) - 1; i >= 1; --i) {
        // The range includes i itself, so an entry may stay where it is; leaving that out would
        // make some orders impossible.
        const int64_t j = random.rng.randi_range(0, i);
        std::swap(letter_queue[static_cast<size_t>(i)], letter_queue[static_cast<size_t>(j)]);
    }
}

void GameManager::_refill_letter_queue() {
    const auto append_letters = [this](const std::string& word) {
        // Each byte becomes its own entry, so a word with "qu" queues "Q" and "U" separately; the
        // "Q" turns into "QU" only when _tile_form hands it out.
        for (const char c : word) letter_queue.push_back(word_text::upper(std::string(1, c)));
    };
    for (const std::string& word : dictionary.sample_long_words(random.rng, OPPORTUNITY_WORDS_PER_BATCH)) {
        append_letters(word);
    }
    if (daily_mode) append_letters(daily_featured_word);
    for (int64_t i = 0; i < FILLER_LETTERS_PER_BATCH; ++i) letter_queue.push_back(random.next_letter());
    // Without this the sampled words would come out as unbroken runs, since letters are taken from
    // the back.
    _shuffle_letter_queue();
}

std::string GameManager::_tile_form(const std::string& letter) {
    std::string form = word_text::upper(SaveValues::trimmed(letter));
    // A blank letter is replaced by a fresh weighted draw before the Q check, so a drawn "Q" also
    // becomes "QU".
    if (form.empty()) form = random.next_letter();
    return form == "Q" ? std::string("QU") : form;
}

std::string GameManager::_take_queued_letter(bool want_vowel) {
    // Searches from the back, the end that is dealt next, so the other class keeps its order.
    for (auto it = letter_queue.rbegin(); it != letter_queue.rend(); ++it) {
        if (_is_vowel(*it) == want_vowel) {
            std::string letter = *it;
            // A reverse iterator's base() lies one past its element, so the next one's base() is
            // the element just copied.
            letter_queue.erase(std::next(it).base());
            return letter;
        }
    }
    // None of the wanted class is queued: a uniformly drawn one, the queue left as it was.
    if (want_vowel) return VOWELS[static_cast<size_t>(random.rng.randi_range(0, 4))];
    return CONSONANTS[static_cast<size_t>(random.rng.randi_range(0, 20))];
}

std::string GameManager::_next_game_letter() {
    if (letter_queue.empty()) _refill_letter_queue();

    int64_t vowels = 0;
    int64_t consonants = 0;
    for (const auto& column : board.columns) {
        for (const TileRef& tile : column) {
            if (_is_vowel(tile->letter)) {
                ++vowels;
            } else {
                ++consonants;
            }
        }
    }

    // Whole division: up to 5 consonants ask for no vowel, while 12 ask for 2, so a board with 1
    // vowel and 12 consonants gets a vowel.
    const int64_t minimum = consonants / 6;
    if (vowels < minimum) return _tile_form(_take_queued_letter(true));
    // The floor of 3 lets a single vowel stand on a nearly empty board; 2 vowels against 5
    // consonants give 6 > 5 and force a consonant.
    if (vowels * 3 > std::max<int64_t>(3, consonants)) return _tile_form(_take_queued_letter(false));
    if (letter_queue.empty()) return _tile_form("");  // a refill always holds filler letters
    std::string letter = std::move(letter_queue.back());
    letter_queue.pop_back();
    return _tile_form(letter);
}

void GameManager::_seed_opening_board() {
    for (int64_t i = 0; i < OPENING_TILES; ++i) {
        // Deals across the columns in turn. The letter is drawn before the placement, so it is
        // used up even when no tile results.
        const TileRef tile = board.place(_next_game_letter(), i % BoardManager::COLUMN_COUNT);
        if (!tile) continue;
        tile->special_type = random.next_special_type(level);
    }
}

void GameManager::_refill_minimum_tiles() {
    while (board.tile_count() < MINIMUM_BOARD_TILES) {
        const int64_t column = random.choose_next_column(board, level);
        // A negative column ends the refill below the minimum; without this exit the loop would
        // not finish.
        if (column < 0) return;
        const TileRef tile = board.place(_next_game_letter(), column);
        if (!tile) return;
        tile->special_type = random.next_special_type(level);
    }
}

}  // namespace glimdrop
