/*
 * Deals the letter of the next tile from the run's queue, whose back is dealt first. next()
 * refills an empty queue, weighs the board's vowels against its consonants, then takes either the
 * nearest letter of the class it needs or simply the last one, and tile_form() gives it the shape
 * a tile carries. All draws go through one RandomService, so the order of the calls helps decide
 * the letters.
 */
#include "run/letter_supply.h"

#include <algorithm>
#include <utility>

#include "base/word_text.h"
#include "base/json_values.h"

namespace glimdrop {

const std::array<const char*, 5> LetterSupply::VOWELS = {"A", "E", "I", "O", "U"};
const std::array<const char*, 21> LetterSupply::CONSONANTS = {"B", "C", "D", "F", "G", "H", "J", "K", "L", "M", "N",
                                                              "P", "Q", "R", "S", "T", "V", "W", "X", "Y", "Z"};

// Matches the whole text in upper case only; anything else, a lower-case vowel included, counts as
// a consonant.
bool is_vowel(const std::string& letter) {
    return std::any_of(LetterSupply::VOWELS.begin(), LetterSupply::VOWELS.end(),
                       [&letter](const char* vowel) { return letter == vowel; });
}

// Queue, random source and dictionary are kept by reference and must outlive this object; the
// featured word is its own copy.
LetterSupply::LetterSupply(std::vector<std::string>& queue, RandomService& random, const DictionaryService& dictionary,
                           std::string featured_word)
    : queue_(queue), random_(random), dictionary_(dictionary), featured_word_(std::move(featured_word)) {}

void LetterSupply::shuffle() {
    for (int64_t i = static_cast<int64_t>(queue_.size()) - 1; i >= 1; --i) {
        const int64_t j = random_.rng.randi_range(0, i);
        std::swap(queue_[static_cast<size_t>(i)], queue_[static_cast<size_t>(j)]);
    }
}

void LetterSupply::append_word(const std::string& word) {
    for (const char c : word) queue_.push_back(word_text::upper(std::string(1, c)));
}

void LetterSupply::refill() {
    for (const std::string& word : dictionary_.sample_long_words(random_.rng, OPPORTUNITY_WORDS_PER_BATCH)) {
        append_word(word);
    }
    append_word(featured_word_);
    for (int64_t i = 0; i < FILLER_LETTERS_PER_BATCH; ++i) queue_.push_back(random_.next_letter());
    shuffle();
}

std::string LetterSupply::tile_form(const std::string& letter) {
    std::string form = word_text::upper(JsonValues::trimmed(letter));
    if (form.empty()) form = random_.next_letter();
    return form == "Q" ? std::string("QU") : form;
}

std::string LetterSupply::take(bool want_vowel) {
    for (auto it = queue_.rbegin(); it != queue_.rend(); ++it) {
        if (is_vowel(*it) == want_vowel) {
            std::string letter = *it;
            // A reverse iterator's base() lies one element after the letter it refers to, so the
            // base of the next one is the found letter itself.
            queue_.erase(std::next(it).base());
            return letter;
        }
    }
    if (want_vowel) return VOWELS[static_cast<size_t>(random_.rng.randi_range(0, 4))];
    return CONSONANTS[static_cast<size_t>(random_.rng.randi_range(0, 20))];
}

LetterSupply::Counts LetterSupply::counts(const BoardManager& board) {
    Counts c;
    for (const auto& column : board.columns) {
        for (const TileRef& tile : column) is_vowel(tile->letter) ? ++c.vowels : ++c.consonants;
    }
    return c;
}

std::string LetterSupply::next(const BoardManager& board) {
    if (queue_.empty()) refill();
    const Counts c = counts(board);
    // Integer division: 12 consonants give 2, so a board with 0 or 1 vowels gets a vowel. Below 6
    // consonants the quotient is 0 and this never applies.
    if (c.vowels < c.consonants / 6) return tile_form(take(true));
    // With 9 consonants a fourth vowel tips it (12 > 9) while three do not. The floor of 3 lets a
    // single vowel stand on a nearly empty board; with two, 6 > 3 calls for a consonant.
    if (c.vowels * 3 > std::max<int64_t>(3, c.consonants)) return tile_form(take(false));
    if (queue_.empty()) return tile_form("");  // a refill always holds filler letters
    std::string letter = std::move(queue_.back());
    queue_.pop_back();
    return tile_form(letter);
}

}  // namespace glimdrop
