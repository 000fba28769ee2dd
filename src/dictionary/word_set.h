#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace glimdrop {

// A set of words kept flat, for a word list that is loaded once and then only asked.
// The characters of every word sit in one buffer, the words in the order of insertion in one
// list, and an open-addressing table of indices into that list answers membership. Loading
// tens of thousands of words this way makes no allocation per word.
//
// It offers what the game asks of a set of texts: insert, contains, count, size, empty,
// clear and iteration (words as string views, in insertion order).
class WordSet {
public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::string_view;

        const_iterator() = default;
        std::string_view operator*() const { return set_->word_at(index_); }
        const_iterator& operator++() {
            ++index_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++index_;
            return before;
        }
        bool operator==(const const_iterator& other) const { return index_ == other.index_; }

    private:
        friend class WordSet;
        const_iterator(const WordSet* set, std::size_t index) : set_(set), index_(index) {}
        const WordSet* set_ = nullptr;
        std::size_t index_ = 0;
    };

    WordSet() = default;

    // Adds the word; false when it was there already, or when it is empty or would not fit
    // (the buffer holds at most 4 GiB of characters).
    bool insert(std::string_view word);
    bool contains(std::string_view word) const;
    std::size_t count(std::string_view word) const { return contains(word) ? 1 : 0; }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear();
    // Room for this many words of this many characters in all, so loading never regrows.
    void reserve(std::size_t words, std::size_t characters);

    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, entries_.size()}; }

    static uint32_t hash(std::string_view word);

private:
    // A word's place in the buffer; its hash lives in the table (a cold load touches fewer pages).
    struct Entry {
        uint32_t offset;
        uint32_t length;
    };

    std::string_view word_at(std::size_t index) const {
        const Entry& entry = entries_[index];
        return {characters_.data() + entry.offset, entry.length};
    }
    // The table slot holding the word, or the empty slot where it would go.
    std::size_t find_slot(std::string_view word, uint32_t word_hash) const;
    void grow_table(std::size_t words);

    std::string characters_;
    std::vector<Entry> entries_;
    struct Slot {
        uint32_t hash;
        uint32_t entry;  // entry index + 1; 0 marks an empty slot
    };
    std::vector<Slot> table_;  // the hash kept beside the index, so probing reads only the table
};

}  // namespace glimdrop
